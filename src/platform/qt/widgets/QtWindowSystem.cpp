#include "platform/qt/widgets/QtWindowSystem.h"

#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/X11States.h"

#include <QCursor>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>
#include <cmath>

namespace horvane {

QtWindowSystem::QtWindowSystem(ModalWindows& modal, ClockInUse& clocks)
    : m_modal(modal), m_clocks(clocks) {}

QtWindowSystem::~QtWindowSystem() = default;

FormWindow* QtWindowSystem::view(const Form& form) const {
    const auto it = m_views.find(&form);
    return it == m_views.end() ? nullptr : it->second.get();
}

ClockDesktopWindow* QtWindowSystem::clockView(const Form& form) const {
    return dynamic_cast<ClockDesktopWindow*>(view(form));
}

DialogWindow* QtWindowSystem::dialogView(const Form& form) const {
    return dynamic_cast<DialogWindow*>(view(form));
}

QWidget* QtWindowSystem::widgetOf(const Form& form) const {
    FormWindow* v = view(form);
    return v ? v->window() : nullptr;
}

void QtWindowSystem::createWindow(Form& form) {
    if (view(form)) {
        return;
    }
    // A dialog starts out belonging to the clock in use and is handed to the clock it is shown
    // for each time it is shown.
    if (form.style == FormStyle::Borderless) {
        auto clock = std::make_unique<ClockDesktopWindow>(form);
        m_clocks.use(clock->window());
        m_views[&form] = std::move(clock);
    } else {
        m_views[&form] = std::make_unique<DialogWindow>(form, m_clocks.current());
    }
}

void QtWindowSystem::destroyWindow(Form& form) {
    const auto found = m_views.find(&form);
    if (found == m_views.end()) {
        return;
    }
    // Qt deletes a window's child windows with it, and a dialog the clocks share is a child of
    // the clock it was last shown for: it must stay for the other clocks when that one closes.
    const QWidget* window = found->second->window();
    for (const auto& [other, view] : m_views) {
        auto* dialog = dynamic_cast<DialogWindow*>(view.get());
        if (other != &form && dialog && dialog->window() &&
            dialog->window()->parentWidget() == window) {
            dialog->leaveOwner();
        }
    }
    m_views.erase(found);
}

void QtWindowSystem::showWindow(Form& form) {
    FormWindow* v = view(form);
    if (!v) {
        return;
    }
    QWidget* w = v->window();
    ClockDesktopWindow* clock = clockView(form);
    if (clock && !w->isVisible()) {
        w->winId(); // the native window, so that it can be prepared before it is mapped
        prepareDesktopWindow(w->windowHandle(), clock->onDesktop);
    }
    w->show();
}

void QtWindowSystem::hideWindow(Form& form) {
    FormWindow* v = view(form);
    if (!v) {
        return;
    }
    QWidget* w = v->window();
    w->hide();
    // A hidden clock is one being closed: what opens next belongs to another.
    if (form.style == FormStyle::Borderless) {
        std::vector<QWidget*> clocks;
        for (const auto& [other, window] : m_views) {
            if (other->style == FormStyle::Borderless) {
                clocks.push_back(window->window());
            }
        }
        m_clocks.hidden(w, clocks);
    }
}

void QtWindowSystem::showModal(Form& dialog, Form& owner) {
    if (m_modal.ending()) {
        return;
    }
    if (!view(dialog)) {
        createWindow(dialog);
    }
    DialogWindow* v = dialogView(dialog);
    if (!v) {
        return;
    }
    auto* d = qobject_cast<QDialog*>(v->window());
    if (!d) {
        return;
    }
    // Asked for again while it is open (from outside the program): it comes to the front.
    if (d->isVisible()) {
        d->raise();
        d->activateWindow();
        return;
    }
    QWidget* o = widgetOf(owner);
    if (o && owner.style == FormStyle::Borderless) {
        m_clocks.use(o);
    }
    v->setOwner(o);
    if (!v->shownBefore) {
        // Centred the first time on the monitor of the clock it is shown for, so that a clock
        // on a second monitor does not open its dialogs on the first; afterwards where the user
        // left it.
        const QScreen* monitor =
            o != nullptr && o->screen() != nullptr ? o->screen() : QGuiApplication::primaryScreen();
        const QRect screen = monitor->geometry();
        d->move(screen.center() - QPoint(d->width() / 2, d->height() / 2));
        v->shownBefore = true;
    }
    m_modal.run([d] { return d->exec(); }); // a nested event loop: the clock's timer keeps firing
}

Rect QtWindowSystem::windowRect(const Form& form) const {
    FormWindow* v = view(form);
    return v ? v->rect() : Rect{};
}

void QtWindowSystem::setWindowRect(Form& form, const Rect& rect) {
    if (FormWindow* v = view(form)) {
        v->setRect(rect);
    }
}

std::vector<Rect> QtWindowSystem::monitors() const {
    // Qt gives each monitor's place in device-independent pixels on the one
    // desktop, the units of window places, also on HiDPI screens.
    std::vector<Rect> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        const Rect r{static_cast<double>(g.x()), static_cast<double>(g.y()),
                     static_cast<double>(g.width()), static_cast<double>(g.height())};
        if (screen == primary) {
            result.insert(result.begin(), r);
        } else {
            result.push_back(r);
        }
    }
    return result;
}

Size QtWindowSystem::measureText(const FontSpec& font, const std::string& text) const {
    const QFontMetricsF metrics(fontOf(font));
    QString s = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = s.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return {std::ceil(width), std::ceil(metrics.lineSpacing() * lines.size())};
}

void QtWindowSystem::setStacking(Form& form, Stacking stacking) {
    FormWindow* v = view(form);
    if (!v) {
        return;
    }
    if (ClockDesktopWindow* clock = clockView(form)) {
        chooseClockKind(*clock, stacking);
    }
    v->setStacking(stacking);
}

void QtWindowSystem::setWindowLook(Form& form, const WindowLook& look) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setLook(look);
    }
}

void QtWindowSystem::chooseClockKind(ClockDesktopWindow& clock, Stacking stacking) {
    // On the bottom the clock is a widget of the desktop, which window managers
    // keep through "show desktop" and clicks on the desktop; otherwise it is an
    // ordinary tool window, which they stack above or among the others. Window
    // managers read the kind only when a window is mapped, so a change maps the
    // clock again; never while a button is held, so a drag that lifts a clock
    // from the bottom only changes its state and keeps the pointer grab.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    const bool onDesktop = stacking == Stacking::OnBottom;
    if (onDesktop == clock.onDesktop) {
        return;
    }
    clock.onDesktop = onDesktop;
    QWidget* w = clock.window();
    if (!w->isVisible() || !w->windowHandle()) {
        return; // showWindow prepares it before it is mapped
    }
    remapWindow(w->windowHandle(), onDesktop);
}

void QtWindowSystem::paintPicture(Form& form, const Picture& picture) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setPicture(QtPictureLoader::imageOf(picture));
    }
}

void QtWindowSystem::clearDrawing(Form& form) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setPicture(nullptr);
    }
}

void QtWindowSystem::showPopupMenu(Form& menuOwner, Form& at) {
    if (m_modal.ending()) {
        return;
    }
    m_clocks.use(widgetOf(at));
    QMenu menu(widgetOf(at));
    std::map<QAction*, MenuItem*> items;
    for (MenuItem* item : menuOwner.menu()) {
        if (item->isSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item->caption()));
        action->setCheckable(item->checkable);
        action->setChecked(item->checked());
        action->setEnabled(item->enabled());
        items[action] = item;
    }
    QAction* chosen = m_modal.run([&menu] { return menu.exec(QCursor::pos()); });
    if (!chosen) {
        return;
    }
    MenuItem* item = items[chosen];
    if (item && item->onClick) {
        item->onClick();
    }
}

void QtWindowSystem::programEnding() {
    for (auto& [form, v] : m_views) {
        v->programEnding();
    }
}

bool QtWindowSystem::hasTrayHost() const {
    // Asked only of a clock that lets clicks through, so a clock that does not never looks for a
    // tray at all.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace horvane
