#include "platform/qt/FormView.h"

#include "platform/qt/QtPictureLoader.h"
#include "platform/qt/X11States.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace horvane {

namespace {

QColor colourOf(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

int px(double v) {
    return static_cast<int>(std::lround(v));
}

QRect rectOf(const Rect& r) {
    return QRect(px(r.left), px(r.top), px(r.width), px(r.height));
}

QString textOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
    case Alignment::Left:
        return Qt::AlignLeft;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// Gives a widget the program's colours. A disabled widget keeps the same background, so that it
// sits in the dialog's own colours, and draws its text halfway between text and background:
// greyed, as every desktop shows what cannot be used, whatever colours the program chose.
void setColours(QWidget* w, Colour back, Colour fore, bool fillBackground) {
    const QColor backColour = colourOf(back);
    const QColor foreColour = colourOf(fore);
    const QColor greyed((foreColour.red() + backColour.red()) / 2,
                        (foreColour.green() + backColour.green()) / 2,
                        (foreColour.blue() + backColour.blue()) / 2);
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) {
            p.setColor(group, role, backColour);
        }
        const QColor& text = group == QPalette::Disabled ? greyed : foreColour;
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            p.setColor(group, role, text);
        }
    }
    w->setPalette(p);
    w->setAutoFillBackground(fillBackground);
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

QFont FormView::fontOf(const FontSpec& wanted) {
    QFont font(QString::fromStdString(wanted.name));
    // Sizes are in points at 96 dots per inch, as the layout was drawn; pixel
    // sizes keep the layout independent of the screen's reported resolution.
    int pixels = px(wanted.size * 96.0 / 72.0);
    // The dialogs were laid out for narrow bitmap fonts; the outline fonts that
    // stand in for them on Linux run wider, and one pixel less keeps every
    // caption inside its control.
    if (wanted.name == "MS Sans Serif" || wanted.name == "Small Fonts") {
        pixels -= 1;
    }
    font.setPixelSize(std::max(1, pixels));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

FormView::FormView(Form& form, QWidget* owner) : m_form(form) {
    if (form.style == FormStyle::Borderless) {
        m_window = new ClockWidget(form);
    } else {
        m_window = new DialogWidget(form, owner);
    }
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    m_window->setWindowTitle(textOf(form.title()));
    m_window->installEventFilter(this);
    build();
    form.setObserver(this);
    formChanged(form);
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
        QWidget* parent = c->parent ? m_widgets.value(c->parent, m_window) : m_window.data();
        QWidget* w = create(*c, parent);
        if (!w) {
            continue;
        }
        m_widgets.insert(c, w);
        m_controlOf.insert(w, c);
        w->installEventFilter(this);
        c->setObserver(this);
        apply(*c, w);
        if (c->kind() == ControlKind::Button && dialog) {
            auto* b = static_cast<Button*>(c);
            if (b->isCancel) {
                static_cast<DialogWidget*>(m_window.data())->cancelButton = b;
            }
        }
    }
}

QWidget* FormView::create(Control& control, QWidget* parent) {
    switch (control.kind()) {
    case ControlKind::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(static_cast<Label&>(control).wordWrap);
        return l;
    }
    case ControlKind::TextBox: {
        auto& t = static_cast<TextBox&>(control);
        auto* e = new QLineEdit(parent);

        e->setReadOnly(t.readOnly);
        if (t.readOnly) {
            e->setFrame(false);
        }
        e->setTextMargins(0, 0, 0, 0);
        connect(e, &QLineEdit::textEdited, this, [this, &t, e](const QString& text) {
            // The typing limit holds for the user only: QLineEdit's own maximum length would
            // also cut a longer value the program sets. Typing that goes past the limit (or
            // past a longer text the program set) is taken back; shortening is always allowed.
            const QString before = textOf(t.text());
            if (t.maxLength > 0 && text.size() > std::max<qsizetype>(t.maxLength, before.size())) {
                const qsizetype cursor = e->cursorPosition() - (text.size() - before.size());
                e->setText(before);
                e->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, cursor)));
                return;
            }
            m_syncing = true;
            t.setText(text.toStdString());
            m_syncing = false;
        });
        return e;
    }
    case ControlKind::CheckBox: {
        auto& c = static_cast<CheckBox&>(control);
        auto* b = new QCheckBox(parent);
        if (c.boxOnRight) {
            b->setLayoutDirection(Qt::RightToLeft);
        }
        connect(b, &QCheckBox::clicked, this, [this, &c, b](bool checked) {
            m_syncing = true;
            b->setTristate(false);
            c.setValue(checked ? CheckState::checked : CheckState::unchecked);
            m_syncing = false;
            if (c.onClick) {
                c.onClick();
            }
        });
        return b;
    }
    case ControlKind::Button: {
        auto& c = static_cast<Button&>(control);
        auto* b = new QPushButton(parent);
        b->setDefault(c.isDefault);
        b->setAutoDefault(c.isDefault);
        connect(b, &QPushButton::clicked, this, [&c] {
            if (c.onClick) {
                c.onClick();
            }
        });
        return b;
    }
    case ControlKind::Frame:
        return new QGroupBox(parent);
    case ControlKind::Line: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        return f;
    }
    case ControlKind::Image: {
        auto* l = new QLabel(parent);
        l->setScaledContents(true);
        return l;
    }
    case ControlKind::MenuItem:
    case ControlKind::ListBox: // not rendered yet
        return nullptr;
    }
    return nullptr;
}

void FormView::apply(Control& c, QWidget* w) {
    const bool clock = m_form.style == FormStyle::Borderless;
    Rect place = c.place();
    if (c.kind() == ControlKind::Line) {
        // A line is one pixel thick along its longer extent.
        place.width = std::max(1.0, std::abs(place.width) + (place.height == 0 ? 1 : 0));
        place.height = std::max(1.0, std::abs(place.height) + (place.width == 1 ? 1 : 0));
    }
    w->setGeometry(rectOf(place));
    w->setToolTip(textOf(c.tooltip));
    w->setEnabled(c.enabled());
    w->setVisible(c.visible());
    w->setFont(fontOf(c.font()));
    switch (c.kind()) {
    case ControlKind::Label: {
        auto& l = static_cast<Label&>(c);
        auto* q = static_cast<QLabel*>(w);
        q->setText(textOf(c.caption()));
        q->setAlignment(alignmentOf(c.alignment()) | Qt::AlignVCenter);
        q->setFrameShape(c.border == BorderStyle::Single ? QFrame::Box : QFrame::NoFrame);
        setColours(w, c.backColour(), c.foreColour(), !l.transparent());
        if (clock) {
            q->setAlignment(alignmentOf(c.alignment()) | Qt::AlignTop);
        }
        break;
    }
    case ControlKind::TextBox: {
        auto& t = static_cast<TextBox&>(c);
        auto* e = static_cast<QLineEdit*>(w);
        if (!m_syncing && e->text() != textOf(t.text())) {
            e->setText(textOf(t.text()));
        }
        e->setAlignment(alignmentOf(c.alignment()) | Qt::AlignVCenter);
        if (t.readOnly) {
            setColours(w, m_form.backColour(), c.foreColour(), false);
        }
        break;
    }
    case ControlKind::CheckBox: {
        auto& k = static_cast<CheckBox&>(c);
        auto* b = static_cast<QCheckBox*>(w);
        b->setText(textOf(c.caption()));
        if (!m_syncing) {
            b->setTristate(k.value() == CheckState::greyed);
            b->setCheckState(k.value() == CheckState::unchecked ? Qt::Unchecked
                             : k.value() == CheckState::checked ? Qt::Checked
                                                                : Qt::PartiallyChecked);
        }
        setColours(w, c.backColour(), c.foreColour(), false);
        break;
    }
    case ControlKind::Button:
        static_cast<QPushButton*>(w)->setText(textOf(c.caption()));
        break;
    case ControlKind::Frame:
        static_cast<QGroupBox*>(w)->setTitle(textOf(c.caption()));
        setColours(w, m_form.backColour(), 0, false);
        break;
    case ControlKind::Line:
        setColours(w, c.foreColour(), c.foreColour(), true);
        break;
    case ControlKind::Image: {
        auto& i = static_cast<Image&>(c);
        auto* q = static_cast<QLabel*>(w);
        q->setFrameShape(c.border == BorderStyle::Single ? QFrame::Box : QFrame::NoFrame);
        const auto& picture = i.picture();
        const QImage* image = picture ? QtPictureLoader::imageOf(*picture) : nullptr;
        q->setPixmap(image ? QPixmap::fromImage(*image) : QPixmap());
        break;
    }
    case ControlKind::MenuItem:
    case ControlKind::ListBox:
        break;
    }
}

void FormView::controlChanged(Control& control) {
    if (QWidget* w = m_widgets.value(&control)) {
        apply(control, w);
    }
}

void FormView::formChanged(Form& form) {
    m_window->setWindowTitle(textOf(form.title()));
    setColours(m_window, form.backColour(), 0, true);
}

void FormView::setRect(const Rect& rect) {
    m_rect = rect;
    m_window->setGeometry(rectOf(rect));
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
}

void FormView::setStacking(Stacking stacking) {
    Qt::WindowFlags flags = m_window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, stacking == Stacking::OnTop);
    flags.setFlag(Qt::WindowStaysOnBottomHint, stacking == Stacking::OnBottom);
    if (QWindow* handle = m_window->windowHandle()) {
        // Changing the flags of the native window keeps it mapped: the window
        // manager only sees its state change, so nothing flickers.
        handle->setFlags(flags);
    } else {
        m_window->setWindowFlags(flags);
    }
    applyFixedDialogHints();
    if (stacking == Stacking::OnBottom) {
        m_window->lower();
    } else {
        m_window->raise();
    }
}

QPointF FormView::elementPoint(QObject* element, const QPointF& global) const {
    QPointF offset(0, 0);
    if (Control* c = m_controlOf.value(element)) {
        offset = QPointF(c->place().left, c->place().top);
    }
    // Measured from where the program put the window, not where the window
    // system says it is now: moves are applied late on X11, and a drag must
    // keep the grabbed point under the pointer all the same.
    return global - QPointF(m_rect.left, m_rect.top) - offset;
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
        m_window->windowHandle()->isExposed()) {
        skipTaskbar(m_window->windowHandle());
        if (m_form.style == FormStyle::Borderless) {
            // Some window managers (fluxbox) place a new window by their own
            // rules, whatever place it asks for; the clock is only ever moved
            // by the program, so it goes back to the program's place.
            keepPlace(m_window->windowHandle(), px(m_rect.left), px(m_rect.top));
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
        m_form.mouseDown(button, p.x(), p.y(), m_controlOf.value(watched));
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
        Control* c = m_controlOf.value(watched);
        if (c && me->button() == Qt::LeftButton && c->onClick &&
            (c->kind() == ControlKind::Label || c->kind() == ControlKind::Image) &&
            static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint())) {
            c->onClick();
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
