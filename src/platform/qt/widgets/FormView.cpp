#include "platform/qt/widgets/FormView.h"

#include "platform/qt/widgets/ProgramIcon.h"
#include "platform/qt/widgets/TextOutline.h"
#include "platform/qt/widgets/TrayIcon.h"
#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/CompositorWatch.h"
#include "platform/qt/x11/X11Looks.h"
#include "platform/qt/x11/X11States.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace horvane {

namespace {

// What MAP holds for KEY, or nothing.
template <typename Map>
typename Map::mapped_type valueIn(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// The clock: a borderless window whose own colour shows as the frame around the
// label, with an optional picture painted over all of it.
class ClockWidget : public QWidget {
public:
    explicit ClockWidget(Form& form)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_form(form) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
    }
    QImage picture;
    bool programEnding = false;

    // Gives the widget a new native window, made with the widget's attributes as they are now:
    // whether a window has an alpha channel is fixed when it is made.
    void renewNativeWindow() {
        destroy();
        create();
    }

protected:
    // The window manager's close (Alt+F4, a taskbar's close) goes to the form, which ends the
    // program as Exit does; the window itself goes only with the program, when Qt closes every
    // window as it quits.
    void closeEvent(QCloseEvent* event) override {
        if (programEnding) {
            event->accept();
            return;
        }
        event->ignore();
        m_form.closeRequested();
    }

    void paintEvent(QPaintEvent*) override {
        if (picture.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture);
    }

private:
    Form& m_form;
};

// A fixed tool dialog. Escape only acts through a cancel button, and the close
// box, where the form has one, goes to the form.
class DialogWidget : public QDialog {
public:
    DialogWidget(Form& form, QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                             (form.hasCloseBox ? Qt::WindowCloseButtonHint : Qt::Widget)),
          m_form(form) {}
    Button* cancelButton = nullptr;
    bool programEnding = false;

protected:
    void reject() override {
        if (cancelButton && cancelButton->onClick) {
            cancelButton->onClick();
        }
    }
    void closeEvent(QCloseEvent* event) override {
        if (programEnding) {
            event->accept();
            return;
        }
        event->ignore();
        if (m_form.hasCloseBox) {
            m_form.closeBoxClicked();
        }
    }

private:
    Form& m_form;
};

} // namespace

FormView::FormView(Form& form, QWidget* owner) : m_form(form) {
    if (form.style == FormStyle::Borderless) {
        m_window = new ClockWidget(form);
    } else {
        m_window = new DialogWidget(form, owner);
    }
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    m_window->setObjectName(QString::fromStdString(form.name()));
    m_window->setWindowTitle(textOf(form.title()));
    m_window->installEventFilter(this);
    build();
    form.setObserver(this);
    formChanged(form);
    if (form.style == FormStyle::Borderless) {
        // A see-through clock changes its window as the compositor comes or goes: the alpha
        // channel needs one, and a shape is only a makeshift without.
        connect(&CompositorWatch::instance(), &CompositorWatch::changed, this, [this] {
            if (m_look.seeThrough) {
                setLook(m_look);
            }
        });
    }
}

FormView::~FormView() {
    m_form.setObserver(nullptr);
    for (Control* c : m_form.controls()) {
        c->setObserver(nullptr);
    }
    delete m_window.data();
}

void FormView::build() {
    const bool dialog = m_form.style != FormStyle::Borderless;
    if (dialog) {
        m_window->setFixedSize(px(m_form.innerSize.width), px(m_form.innerSize.height));
    }
    for (Control* c : m_form.controls()) {
        const ControlWidget* holder = c->parent ? valueIn(m_controlWidgets, c->parent) : nullptr;
        QWidget* parent = holder ? holder->widget() : m_window.data();
        std::unique_ptr<ControlWidget> shown = ControlWidget::make(*c, m_form, parent);
        if (!shown) {
            continue;
        }
        m_controlWidgets.emplace(c, shown.get());
        m_controlOf.emplace(shown->widget(), c);
        shown->widget()->installEventFilter(this);
        c->setObserver(this);
        shown->refresh();
        m_shown.push_back(std::move(shown));
        if (c->kind() == ControlKind::Button && dialog) {
            auto* b = static_cast<Button*>(c);
            if (b->isCancel) {
                static_cast<DialogWidget*>(m_window.data())->cancelButton = b;
            }
        }
    }
}

void FormView::controlChanged(Control& control) {
    if (ControlWidget* shown = valueIn(m_controlWidgets, &control)) {
        shown->refresh();
        if (m_shaped) {
            paintWindowColour();
            shapeToContent();
        }
    }
}

void FormView::formChanged(Form& form) {
    m_window->setWindowTitle(textOf(form.title()));
    if (m_trayIcon) {
        m_trayIcon->name(m_look.caption);
    }
    paintWindowColour();
}

void FormView::paintWindowColour() {
    if (!m_look.seeThrough) {
        setColours(m_window, m_form.backColour(), 0, true);
        return;
    }
    if (!m_shaped) {
        // The alpha channel shows the desktop wherever nothing is drawn: no colour at all.
        setColours(m_window, m_form.backColour(), 0, false);
        return;
    }
    // A shaped window shows its own colour wherever the shape reaches beyond the text: the
    // outline's colour makes the outline, and without one the text's own colour makes the text's
    // edges whole pixels of it, never a fringe of another colour.
    Colour under = m_form.backColour();
    if (m_look.shadow) {
        under = *m_look.shadow;
    } else {
        for (const Control* c : m_form.controls()) {
            if (c->kind() == ControlKind::Label) {
                under = c->foreColour();
                break;
            }
        }
    }
    setColours(m_window, under, 0, true);
}

void FormView::outlineText() {
    const auto* clock = dynamic_cast<const ClockWidget*>(m_window.data());
    // A shaped window draws its outline as the edge of its shape, as nothing can blend a soft one
    // with the desktop; but where a picture fills the shape its edge is the picture's, and the
    // text over the picture keeps the outline drawn next to it, blended with the picture.
    const bool edgeOutlines = m_shaped && (clock == nullptr || clock->picture.isNull());
    for (const auto& shown : m_shown) {
        QWidget* widget = shown->widget();
        if (!m_look.shadow || edgeOutlines) {
            widget->setGraphicsEffect(nullptr);
            continue;
        }
        // An outline all round rather than a cast shadow: the text reads on any background
        // whichever way the light falls.
        widget->setGraphicsEffect(
            new TextOutline(colourOf(*m_look.shadow), outlineReach(widget->font())));
    }
}

void FormView::setRect(const Rect& rect) {
    m_rect = rect;
    m_window->setGeometry(rectOf(rect));
    shapeToContent();
}

void FormView::programEnding() {
    if (auto* clock = dynamic_cast<ClockWidget*>(m_window.data())) {
        clock->programEnding = true;
    } else if (auto* dialog = dynamic_cast<DialogWidget*>(m_window.data())) {
        dialog->programEnding = true;
    }
}

void FormView::setPicture(const QImage* picture) {
    auto* clock = dynamic_cast<ClockWidget*>(m_window.data());
    if (!clock) {
        return;
    }
    clock->picture = picture ? *picture : QImage();
    clock->update();
    outlineText();
    shapeToContent();
}

void FormView::setStacking(Stacking stacking) {
    m_stacking = stacking;
    applyFlags();
    if (stacking == Stacking::OnBottom) {
        m_window->lower();
    } else {
        m_window->raise();
    }
}

void FormView::applyFlags() {
    Qt::WindowFlags flags = m_window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_stacking == Stacking::OnTop);
    flags.setFlag(Qt::WindowStaysOnBottomHint, m_stacking == Stacking::OnBottom);
    // Qt empties the window's input shape for this flag, on a mapped window too: the X server
    // then hands every click to the window below.
    flags.setFlag(Qt::WindowTransparentForInput, m_look.clickThrough);
    if (QWindow* handle = m_window->windowHandle()) {
        // Changing the flags of the native window keeps it mapped: the window
        // manager only sees its state change, so nothing flickers.
        handle->setFlags(flags);
    } else {
        m_window->setWindowFlags(flags);
    }
    applyFixedDialogHints();
}

void FormView::setLook(const WindowLook& look) {
    if (m_form.style != FormStyle::Borderless) {
        return;
    }
    const WindowLook before = m_look;
    m_look = look;
    const bool alpha = look.seeThrough && CompositorWatch::instance().running();
    if (alpha != m_window->testAttribute(Qt::WA_TranslucentBackground)) {
        renewNativeWindow(alpha);
    } else if (look.clickThrough != before.clickThrough) {
        applyFlags();
    }
    m_shaped = look.seeThrough && !alpha;
    paintWindowColour();
    outlineText();
    setOpacityHint(m_window->windowHandle(), look.opacity);
    if (!look.clickThrough) {
        m_trayIcon.reset();
    } else if (!m_trayIcon) {
        m_trayIcon = std::make_unique<TrayIcon>(m_form, ProgramIcon::icon(), this);
    }
    if (m_trayIcon) {
        m_trayIcon->name(look.caption);
    }
    if (!m_shaped) {
        m_window->clearMask();
    }
    shapeToContent();
    m_window->update();
}

void FormView::renewNativeWindow(bool alpha) {
    auto* clock = static_cast<ClockWidget*>(m_window.data());
    const bool visible = m_window->isVisible();
    m_window->hide();
    m_window->setAttribute(Qt::WA_TranslucentBackground, alpha);
    m_window->setAttribute(Qt::WA_NoSystemBackground, alpha);
    clock->renewNativeWindow();
    m_settledOnScreen = false;
    m_window->windowHandle()->installEventFilter(this);
    m_window->setGeometry(rectOf(m_rect));
    applyFlags();
    if (visible) {
        prepareDesktopWindow(m_window->windowHandle(), onDesktop);
        m_window->show();
        if (m_stacking == Stacking::OnBottom) {
            m_window->lower();
        }
        // Qt makes the native window once more as it maps it, since its stacking changed while
        // it was unmapped, and believes the new one lets clicks through as the old one did: it
        // does not, until Qt is told again.
        retellClickThrough();
    }
}

void FormView::retellClickThrough() {
    if (!m_look.clickThrough) {
        return;
    }
    QWindow* handle = m_window->windowHandle();
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags & ~Qt::WindowTransparentForInput);
    handle->setFlags(flags);
}

void FormView::shapeToContent() {
    if (!m_shaped) {
        return;
    }
    QList<QWidget*> drawings;
    for (const auto& shown : m_shown) {
        if (shown->widget()->parentWidget() == m_window) {
            drawings.append(shown->widget());
        }
    }
    // The outline as wide as it is drawn where a compositor blends it, for the largest text.
    int outline = 0;
    if (m_look.shadow) {
        for (const QWidget* drawing : drawings) {
            outline = std::max(outline, outlineReach(drawing->font()));
        }
    }
    // The size the program gave the window: the window system may apply it late.
    const QSize size =
        m_rect.width > 0 && m_rect.height > 0 ? rectOf(m_rect).size() : m_window->size();
    const auto* clock = static_cast<const ClockWidget*>(m_window.data());
    m_window->setMask(
        m_shape.of(size, m_window->devicePixelRatioF(), clock->picture, drawings, outline));
}

QPointF FormView::elementPoint(QObject* element, const QPointF& global) const {
    QPointF offset(0, 0);
    if (Control* c = valueIn(m_controlOf, element)) {
        offset = QPointF(c->place().left, c->place().top);
    }
    // Measured from where the program put the window, not where the window
    // system says it is now: moves are applied late on X11, and a drag must
    // keep the grabbed point under the pointer all the same.
    return global - QPointF(m_rect.left, m_rect.top) - offset;
}

void FormView::setOwner(QWidget* owner) {
    if (owner == nullptr || m_window->parentWidget() == owner) {
        return;
    }
    reparent(owner);
}

void FormView::leaveOwner() {
    if (m_window->parentWidget() != nullptr) {
        reparent(nullptr);
    }
}

void FormView::reparent(QWidget* parent) {
    // The stacking lives in the native window's flags; a new parent makes a new native window,
    // which must keep them, and the watch on it.
    const Qt::WindowFlags flags =
        m_window->windowHandle() ? m_window->windowHandle()->flags() : m_window->windowFlags();
    m_window->setParent(parent, flags);
    m_settledOnScreen = false;
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    applyFixedDialogHints();
}

void FormView::applyFixedDialogHints() {
    if (m_form.style == FormStyle::FixedToolDialog && m_window->windowHandle()) {
        setFixedDialogHints(m_window->windowHandle(),
                            m_form.hasCloseBox ? CloseBox::Offered : CloseBox::None);
    }
}

void FormView::restoreIfMinimised() {
    // Nothing the window manager does to a dialog may hide the clock. Minimising a dialog that
    // belongs to the clock minimises the clock with it on some window managers, and neither has
    // a taskbar entry to bring it back; so every window of the program comes back at once.
    if (!(m_window->windowState() & Qt::WindowMinimized)) {
        return;
    }
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window && (window->windowState() & Qt::WindowMinimized)) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    });
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == m_window->windowHandle() &&
        !m_window->windowHandle()->isExposed()) {
        m_settledOnScreen = false;
    }
    // Once each time the window comes on the screen: a shaped window is exposed again at every
    // change of its shape, and each of these messages wakes the window manager.
    if (event->type() == QEvent::Expose && watched == m_window->windowHandle() &&
        m_window->windowHandle()->isExposed() && !m_settledOnScreen) {
        m_settledOnScreen = true;
        skipTaskbar(m_window->windowHandle());
        if (m_form.style == FormStyle::Borderless) {
            // Some window managers (fluxbox) place a new window by their own
            // rules, whatever place it asks for; the clock is only ever moved
            // by the program, so it goes back to the program's place.
            keepPlace(m_window->windowHandle(), px(m_rect.left), px(m_rect.top));
            // A window manager gives its frame the window's input shape as it takes the window
            // in, and may have done so before the window made anew was told to let clicks
            // through: told once more, now that it is managed, the frame follows.
            retellClickThrough();
        }
    }
    if (watched == m_window && event->type() == QEvent::Show) {
        applyFixedDialogHints();
    }
    if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        restoreIfMinimised();
    }
    const bool clock = m_form.style == FormStyle::Borderless;
    const bool onClock = clock && (watched == m_window || m_controlOf.contains(watched));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!onClock) {
            break;
        }
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF p = elementPoint(watched, me->globalPosition());
        MouseButton button = MouseButton::Left;
        if (me->button() == Qt::RightButton) {
            button = MouseButton::Right;
        } else if (me->button() == Qt::MiddleButton) {
            button = MouseButton::Middle;
        }
        m_form.mouseDown(button, p.x(), p.y(), valueIn(m_controlOf, watched));
        return true;
    }
    case QEvent::MouseMove: {
        if (!onClock) {
            break;
        }
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF p = elementPoint(watched, me->globalPosition());
        m_form.mouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (onClock) {
            const QPointF p = elementPoint(watched, me->globalPosition());
            m_form.mouseUp(p.x(), p.y());
            m_form.click();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace horvane
