#include "platform/qt/widgets/QtPlatform.h"

#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/FontPicker.h"
#include "platform/qt/widgets/MessageBox.h"
#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/X11States.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>

namespace horvane {

namespace {

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Converts "Description|patterns|Description|patterns" into Qt's name filters. Qt reads the
// patterns from the last parentheses, which every filter gets here; the dialog hides them
// (HideNameFilterDetails), so that the list shows each description as it is written, including
// the patterns some descriptions name themselves.
QStringList nameFilters(const std::string& filter) {
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace

QtPlatform::QtPlatform(PictureLoader& pictures, TcpClient& socket)
    : m_pictures(pictures), m_socket(socket) {
    // The program's fonts carry Windows names; pick the nearest that a Linux
    // desktop has when they are missing.
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Copperplate Gothic Light"), serif);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Small Fonts"), sans);
}

QtPlatform::~QtPlatform() = default;

FormWindow* QtPlatform::view(const Form& form) const {
    const auto it = m_views.find(&form);
    return it == m_views.end() ? nullptr : it->second.get();
}

ClockDesktopWindow* QtPlatform::clockView(const Form& form) const {
    return dynamic_cast<ClockDesktopWindow*>(view(form));
}

DialogWindow* QtPlatform::dialogView(const Form& form) const {
    return dynamic_cast<DialogWindow*>(view(form));
}

QWidget* QtPlatform::widgetOf(const Form& form) const {
    FormWindow* v = view(form);
    return v ? v->window() : nullptr;
}

void QtPlatform::createWindow(Form& form) {
    if (view(form)) {
        return;
    }
    // A dialog starts out belonging to the clock in use and is handed to the clock it is shown
    // for each time it is shown.
    if (form.style == FormStyle::Borderless) {
        auto clock = std::make_unique<ClockDesktopWindow>(form);
        useClock(clock->window());
        m_views[&form] = std::move(clock);
    } else {
        m_views[&form] = std::make_unique<DialogWindow>(form, m_currentClock.data());
    }
}

void QtPlatform::destroyWindow(Form& form) {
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

void QtPlatform::showWindow(Form& form) {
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

void QtPlatform::hideWindow(Form& form) {
    FormWindow* v = view(form);
    if (!v) {
        return;
    }
    QWidget* w = v->window();
    w->hide();
    // A hidden clock is one being closed: a message box must not belong to it, or it would go
    // down with the clock while it is open.
    if (form.style == FormStyle::Borderless && w == m_currentClock) {
        m_currentClock = visibleClockOtherThan(w);
    }
}

void QtPlatform::useClock(QWidget* clock) {
    if (clock != m_currentClock) {
        m_previousClock = m_currentClock;
        m_currentClock = clock;
    }
}

QWidget* QtPlatform::visibleClockOtherThan(const QWidget* hidden) const {
    if (m_previousClock && m_previousClock != hidden && m_previousClock->isVisible()) {
        return m_previousClock;
    }
    for (const auto& [form, v] : m_views) {
        QWidget* w = v->window();
        if (form->style == FormStyle::Borderless && w != hidden && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

template <typename Run> auto QtPlatform::runModal(Run run) {
    ++m_modalLoops;
    struct Leave {
        int& loops;
        ~Leave() { --loops; }
    } leave{m_modalLoops};
    return run();
}

void QtPlatform::showModal(Form& dialog, Form& owner) {
    if (m_ending) {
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
        useClock(o);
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
    runModal([d] { return d->exec(); }); // a nested event loop: the clock's timer keeps firing
}

Rect QtPlatform::windowRect(const Form& form) const {
    FormWindow* v = view(form);
    return v ? v->rect() : Rect{};
}

void QtPlatform::setWindowRect(Form& form, const Rect& rect) {
    if (FormWindow* v = view(form)) {
        v->setRect(rect);
    }
}

std::vector<Rect> QtPlatform::monitors() const {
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

Size QtPlatform::measureText(const FontSpec& font, const std::string& text) const {
    const QFontMetricsF metrics(fontOf(font));
    QString s = qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = s.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return {std::ceil(width), std::ceil(metrics.lineSpacing() * lines.size())};
}

void QtPlatform::setStacking(Form& form, Stacking stacking) {
    FormWindow* v = view(form);
    if (!v) {
        return;
    }
    if (ClockDesktopWindow* clock = clockView(form)) {
        chooseClockKind(*clock, stacking);
    }
    v->setStacking(stacking);
}

void QtPlatform::setWindowLook(Form& form, const WindowLook& look) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setLook(look);
    }
}

void QtPlatform::chooseClockKind(ClockDesktopWindow& clock, Stacking stacking) {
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

void QtPlatform::paintPicture(Form& form, const Picture& picture) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setPicture(QtPictureLoader::imageOf(picture));
    }
}

void QtPlatform::clearDrawing(Form& form) {
    if (ClockDesktopWindow* v = clockView(form)) {
        v->setPicture(nullptr);
    }
}

void QtPlatform::showPopupMenu(Form& menuOwner, Form& at) {
    if (m_ending) {
        return;
    }
    useClock(widgetOf(at));
    QMenu menu(widgetOf(at));
    std::map<QAction*, MenuItem*> items;
    for (MenuItem* item : menuOwner.menu()) {
        if (item->isSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(qs(item->caption()));
        action->setCheckable(item->checkable);
        action->setChecked(item->checked());
        action->setEnabled(item->enabled());
        items[action] = item;
    }
    QAction* chosen = runModal([&menu] { return menu.exec(QCursor::pos()); });
    if (!chosen) {
        return;
    }
    MenuItem* item = items[chosen];
    if (item && item->onClick) {
        item->onClick();
    }
}

void QtPlatform::quit() {
    m_ending = true;
    for (auto& [form, v] : m_views) {
        v->programEnding();
    }
    closeModalWindows();
    m_clockTimer.stop();
    QCoreApplication::quit();
}

void QtPlatform::closeModalWindows() {
    // Hiding a dialog ends its event loop once control returns to it. Each round closes one
    // window; a window that refuses to go stops the loop rather than spinning on it.
    for (int round = 0; round < 16; ++round) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) {
            open = QApplication::activeModalWidget();
        }
        if (!open) {
            return;
        }
        open->hide();
        if (open->isVisible()) {
            return;
        }
    }
}

QWidget* QtPlatform::dialogOwner() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return m_currentClock;
}

void QtPlatform::messageBox(const std::string& text, MessageIcon icon, const std::string& title) {
    if (m_ending) {
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Error:
        qicon = QMessageBox::Critical;
        break;
    case MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::None:
        break;
    }
    const BoxRequest request{qicon, qs(title),
                             qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
    if (m_boxes.ask(request, m_modalLoops) != MessageBoxTurns::Turn::Show) {
        return;
    }
    showBox(request);
    // The boxes asked for while it was open waited for it; they show now, one after another,
    // from here rather than inside one another.
    while (!m_ending) {
        const std::optional<BoxRequest> next = m_boxes.nextWaiting();
        if (!next) {
            break;
        }
        showBox(*next);
    }
    m_boxes.dropWaiting();
}

void QtPlatform::showBox(const BoxRequest& request) {
    QWidget* owner = dialogOwner();
    MessageBox box(request.icon, request.title, request.text, owner);
    if (owner != nullptr && owner == m_currentClock) {
        box.keepClear = owner;
    }
    m_boxes.opened(box, request, m_modalLoops + 1);
    runModal([&box] { return box.exec(); });
    m_boxes.closed(box);
}

bool QtPlatform::chooseColour(Colour& colour) {
    if (m_ending) {
        return false;
    }
    const QColor start(redOf(colour), greenOf(colour), blueOf(colour));
    const QColor chosen =
        runModal([this, &start] { return QColorDialog::getColor(start, dialogOwner()); });
    if (!chosen.isValid()) {
        return false;
    }
    colour = rgb(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool QtPlatform::chooseFont(FontSpec& font) {
    if (m_ending) {
        return false;
    }
    return runModal([this, &font] { return FontPicker::choose(font, dialogOwner()); });
}

bool QtPlatform::chooseOpenFile(FileDialogRequest& request) {
    if (m_ending) {
        return false;
    }
    QFileDialog dialog(dialogOwner(), qs(request.title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    const int index = request.filterIndex > 0 ? request.filterIndex - 1 : 0;
    if (index < filters.size()) {
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(qs(request.fileName));
    }
    if (runModal([&dialog] { return dialog.exec(); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty()) {
        return false;
    }
    request.fileName = dialog.selectedFiles().first().toStdString();
    return true;
}

std::unique_ptr<PictureLoad> QtPlatform::loadPicture(const std::string& path, Size largest,
                                                     PictureLoaded loaded) {
    return m_pictures.loadPicture(path, largest, std::move(loaded));
}

bool QtPlatform::hasTrayHost() const {
    // Asked only of a clock that lets clicks through, so a clock that does not never looks for a
    // tray at all.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace horvane
