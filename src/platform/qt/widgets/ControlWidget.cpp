#include "platform/qt/widgets/ControlWidget.h"

#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/ProgramIcon.h"
#include "platform/qt/widgets/WidgetLook.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace horvane {

ControlWidget::ControlWidget(Control& control, const Form& form, QWidget* widget)
    : m_control(control), m_form(form), m_widget(widget) {
    widget->setObjectName(QString::fromStdString(control.name()));
}

void ControlWidget::refresh() {
    if (!m_widget) {
        return;
    }
    const Control& c = m_control;
    m_widget->setGeometry(rectOf(placeOnParent()));
    m_widget->setToolTip(textOf(c.tooltip));
    m_widget->setEnabled(c.enabled());
    m_widget->setVisible(c.visible());
    const bool onClock = m_form.style == FormStyle::Borderless;
    m_widget->setFont(onClock ? fontOf(c.font()) : dialogFontOf(c.font()));
    // Qt tells a listening screen reader of every name it is given, even the same one again; a
    // refresh for another property must not make it read the clock's text once more.
    const QString name = accessibleText();
    if (m_widget->accessibleName() != name) {
        m_widget->setAccessibleName(name);
    }
    refreshOwn();
}

QString ControlWidget::accessibleText() const {
    return textOf(m_control.accessibleName());
}

namespace {

// The control and its widget in their own types, for the kinds' subclasses.
template <typename C, typename W> class KindWidget : public ControlWidget {
protected:
    KindWidget(C& control, const Form& form, W* widget)
        : ControlWidget(control, form, widget), m_c(control), m_w(widget) {}
    C& m_c;
    W* m_w;
};

// A label or picture that runs its control's click handler when the left button is released
// over it: in the dialogs some labels are buttons (the date and time order, the colours). There
// they are buttons for the keyboard and a screen reader too: Tab reaches them, a frame shows the
// focus, Space and Enter press them. On the clock the window takes every mouse event before its
// labels see one, and the keyboard's focus stays off them.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(Control& control, const Form& form, QWidget* parent)
        : QLabel(parent), m_control(control), m_inDialog(form.style != FormStyle::Borderless) {
        static const bool readAsButtons = [] {
            QAccessible::installFactory(&ClickableLabel::accessibleButton);
            return true;
        }();
        (void)readAsButtons;
    }

    bool isButton() const { return m_inDialog && m_control.onClick; }
    void press() {
        if (m_control.onClick) {
            m_control.onClick();
        }
    }
    // Takes the keyboard's focus by Tab while it is a button, never by a click: a mouse user who
    // picks a colour and presses Enter closes the dialog as before, and a label pressed by
    // accident with another button of the mouse catches no Enter meant for the dialog.
    void followControl() { setFocusPolicy(isButton() ? Qt::TabFocus : Qt::NoFocus); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_control.onClick &&
            rect().contains(event->position().toPoint())) {
            event->accept();
            m_control.onClick();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }

    // Pressed as the key goes down, and the key goes no further: Enter on a label is not also
    // the dialog's default button.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (isButton() && pressKey && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
            event->accept();
            press();
            return;
        }
        QLabel::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        update();
    }

    // The focus frame, drawn inside the label's own border, as the style draws a button's.
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus() || !isButton()) {
            return;
        }
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

private:
    // A screen reader reads a label that is a button as a button, and can press it.
    class AccessibleButton : public QAccessibleWidget {
    public:
        explicit AccessibleButton(ClickableLabel* label)
            : QAccessibleWidget(label, QAccessible::Button) {}
        QStringList actionNames() const override {
            return QAccessibleWidget::actionNames() << pressAction();
        }
        void doAction(const QString& action) override {
            if (action == pressAction()) {
                static_cast<ClickableLabel*>(widget())->press();
                return;
            }
            QAccessibleWidget::doAction(action);
        }
    };
    static QAccessibleInterface* accessibleButton(const QString&, QObject* object) {
        auto* label = dynamic_cast<ClickableLabel*>(object);
        return label && label->isButton() ? new AccessibleButton(label) : nullptr;
    }

    Control& m_control;
    const bool m_inDialog;
};

// What a screen reader reads for a label that is a button: its caption, after the name of the
// setting it changes when it has one ("Text Alignment: Center"), the caption's spacing as one
// space.
QString buttonName(const Control& control) {
    const QString caption = textOf(control.caption()).simplified();
    const QString name = textOf(control.accessibleName());
    if (name.isEmpty() || caption.isEmpty()) {
        return name.isEmpty() ? caption : name;
    }
    return name + QStringLiteral(": ") + caption;
}

class LabelWidget : public KindWidget<Label, QLabel> {
public:
    LabelWidget(Label& label, const Form& form, QWidget* parent)
        : KindWidget(label, form, new ClickableLabel(label, form, parent)) {
        m_w->setTextFormat(Qt::PlainText);
        m_w->setWordWrap(label.wordWrap);
    }

protected:
    QString accessibleText() const override {
        return static_cast<ClickableLabel*>(m_w)->isButton() ? buttonName(m_c)
                                                             : ControlWidget::accessibleText();
    }
    void refreshOwn() override {
        static_cast<ClickableLabel*>(m_w)->followControl();
        m_w->setText(textOf(m_c.caption()));
        // The clock's text starts at the top of its label; the dialogs centre theirs.
        const bool onClock = form().style == FormStyle::Borderless;
        m_w->setAlignment(alignmentOf(m_c.alignment()) |
                          (onClock ? Qt::AlignTop : Qt::AlignVCenter));
        m_w->setFrameShape(m_c.border == BorderStyle::Single ? QFrame::Box : QFrame::NoFrame);
        setColours(m_w, m_c.backColour(), m_c.foreColour(), !m_c.transparent());
    }
};

class TextBoxWidget : public KindWidget<TextBox, QLineEdit> {
public:
    TextBoxWidget(TextBox& box, const Form& form, QWidget* parent)
        : KindWidget(box, form, new QLineEdit(parent)) {
        m_w->setReadOnly(box.readOnly);
        if (box.readOnly) {
            m_w->setFrame(false);
        }
        m_w->setTextMargins(0, 0, 0, 0);
        m_w->setPlaceholderText(textOf(box.placeholder));
        QObject::connect(m_w, &QLineEdit::textEdited, m_w,
                         [this](const QString& text) { userEdited(text); });
    }

protected:
    void refreshOwn() override {
        if (!m_writingUserEdit && m_w->text() != textOf(m_c.text())) {
            m_w->setText(textOf(m_c.text()));
        }
        m_w->setAlignment(alignmentOf(m_c.alignment()) | Qt::AlignVCenter);
        if (m_c.readOnly) {
            setColours(m_w, form().backColour(), m_c.foreColour(), false);
        }
    }

private:
    void userEdited(const QString& text) {
        // The typing limit holds for the user only: QLineEdit's own maximum length would
        // also cut a longer value the program sets. Typing that goes past the limit (or
        // past a longer text the program set) is taken back; shortening is always allowed.
        const QString before = textOf(m_c.text());
        if (m_c.maxLength > 0 && text.size() > std::max<qsizetype>(m_c.maxLength, before.size())) {
            const qsizetype cursor = m_w->cursorPosition() - (text.size() - before.size());
            m_w->setText(before);
            m_w->setCursorPosition(static_cast<int>(std::max<qsizetype>(0, cursor)));
            return;
        }
        const std::string edited = text.toStdString();
        if (edited == m_c.text()) {
            return;
        }
        m_writingUserEdit = true;
        m_c.setText(edited);
        m_writingUserEdit = false;
        if (m_c.onChange) {
            m_c.onChange();
        }
    }
};

class CheckBoxWidget : public KindWidget<CheckBox, QCheckBox> {
public:
    CheckBoxWidget(CheckBox& box, const Form& form, QWidget* parent)
        : KindWidget(box, form, new QCheckBox(parent)) {
        if (box.boxOnRight) {
            m_w->setLayoutDirection(Qt::RightToLeft);
        }
        QObject::connect(m_w, &QCheckBox::clicked, m_w, [this](bool checked) {
            m_writingUserEdit = true;
            m_w->setTristate(false); // a click never greys a box, only the program does
            m_c.setValue(checked ? CheckState::checked : CheckState::unchecked);
            m_writingUserEdit = false;
            if (m_c.onClick) {
                m_c.onClick();
            }
        });
    }

protected:
    void refreshOwn() override {
        m_w->setText(textOf(m_c.caption()));
        if (!m_writingUserEdit) {
            const auto value = m_c.value();
            m_w->setTristate(value == CheckState::greyed);
            m_w->setCheckState(value == CheckState::unchecked ? Qt::Unchecked
                               : value == CheckState::checked ? Qt::Checked
                                                              : Qt::PartiallyChecked);
        }
        setColours(m_w, m_c.backColour(), m_c.foreColour(), false);
    }
};

class ButtonWidget : public KindWidget<Button, QPushButton> {
public:
    ButtonWidget(Button& button, const Form& form, QWidget* parent)
        : KindWidget(button, form, new QPushButton(parent)) {
        m_w->setDefault(button.isDefault);
        m_w->setAutoDefault(button.isDefault);
        QObject::connect(m_w, &QPushButton::clicked, m_w, [this] {
            if (m_c.onClick) {
                m_c.onClick();
            }
        });
    }

protected:
    void refreshOwn() override { m_w->setText(textOf(m_c.caption())); }
};

class FrameWidget : public KindWidget<Frame, QGroupBox> {
public:
    FrameWidget(Frame& frame, const Form& form, QWidget* parent)
        : KindWidget(frame, form, new QGroupBox(parent)) {}

protected:
    void refreshOwn() override {
        m_w->setTitle(textOf(m_c.caption()));
        setColours(m_w, form().backColour(), 0, false);
    }
};

class LineWidget : public KindWidget<Line, QFrame> {
public:
    LineWidget(Line& line, const Form& form, QWidget* parent)
        : KindWidget(line, form, new QFrame(parent)) {
        m_w->setFrameShape(QFrame::NoFrame);
        m_w->setAutoFillBackground(true);
    }

protected:
    // A line is one pixel thick along its longer extent.
    Rect placeOnParent() const override {
        Rect place = m_c.place();
        place.width = std::max(1.0, std::abs(place.width) + (place.height == 0 ? 1 : 0));
        place.height = std::max(1.0, std::abs(place.height) + (place.width == 1 ? 1 : 0));
        return place;
    }
    void refreshOwn() override { setColours(m_w, m_c.foreColour(), m_c.foreColour(), true); }
};

class ImageWidget : public KindWidget<Image, QLabel> {
public:
    ImageWidget(Image& image, const Form& form, QWidget* parent)
        : KindWidget(image, form, new ClickableLabel(image, form, parent)) {
        m_w->setScaledContents(true);
    }

protected:
    QString accessibleText() const override {
        return static_cast<ClickableLabel*>(m_w)->isButton() ? buttonName(m_c)
                                                             : ControlWidget::accessibleText();
    }
    void refreshOwn() override {
        static_cast<ClickableLabel*>(m_w)->followControl();
        m_w->setFrameShape(m_c.border == BorderStyle::Single ? QFrame::Box : QFrame::NoFrame);
        if (m_c.showsProgramIcon) {
            // Drawn at the screen's own pixels, so a HiDPI screen takes the larger drawing.
            m_w->setPixmap(ProgramIcon::builtIn().pixmap(rectOf(m_c.place()).size(),
                                                         m_w->devicePixelRatioF()));
            return;
        }
        const auto& picture = m_c.picture();
        const QImage* image = picture ? QtPictureLoader::imageOf(*picture) : nullptr;
        m_w->setPixmap(image ? QPixmap::fromImage(*image) : QPixmap());
    }
};

// A list whose Enter activates the selected item. The view's own Enter activates the current
// item, which may be unselected, and then passes the key on to the dialog, whose default button
// would act on it a second time.
class ActivatingList : public QListWidget {
public:
    ActivatingList(ListBox& list, QWidget* parent) : QListWidget(parent), m_list(list) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && m_list.selectedIndex() != ListBox::noSelection) {
            event->accept();
            if (m_list.onActivate) {
                m_list.onActivate();
            }
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    ListBox& m_list;
};

class ListBoxWidget : public KindWidget<ListBox, QListWidget> {
public:
    ListBoxWidget(ListBox& list, const Form& form, QWidget* parent)
        : KindWidget(list, form, new ActivatingList(list, parent)) {
        m_w->setSelectionMode(QAbstractItemView::SingleSelection);
        m_w->setUniformItemSizes(true); // thousands of items lay out at once
        QObject::connect(m_w, &QListWidget::itemSelectionChanged, m_w, [this] { userSelected(); });
        // Not itemActivated: some desktops' styles activate on a single click, which would
        // choose an item while the user only meant to look at it.
        QObject::connect(m_w, &QListWidget::itemDoubleClicked, m_w, [this] {
            if (m_c.selectedIndex() != ListBox::noSelection && m_c.onActivate) {
                m_c.onActivate();
            }
        });
    }

protected:
    void refreshOwn() override {
        if (m_writingUserEdit) {
            return;
        }
        // The program's writes are no user's pick: they reach the list without its signals.
        const QSignalBlocker quiet(m_w);
        if (!itemsShown()) {
            m_w->clear();
            QStringList texts;
            texts.reserve(static_cast<qsizetype>(m_c.items().size()));
            for (const std::string& item : m_c.items()) {
                texts.append(textOf(item));
            }
            m_w->addItems(texts);
        }
        const int selected = m_c.selectedIndex();
        if (selected == ListBox::noSelection) {
            m_w->clearSelection();
            m_w->setCurrentRow(-1);
        } else if (selectedRow() != selected) {
            m_w->setCurrentRow(selected);
            m_w->scrollToItem(m_w->item(selected));
        }
    }

private:
    bool itemsShown() const {
        const auto& items = m_c.items();
        if (static_cast<std::size_t>(m_w->count()) != items.size()) {
            return false;
        }
        for (int row = 0; row < m_w->count(); ++row) {
            if (m_w->item(row)->text() != textOf(items[static_cast<std::size_t>(row)])) {
                return false;
            }
        }
        return true;
    }

    int selectedRow() const {
        const QList<QListWidgetItem*> selected = m_w->selectedItems();
        return selected.isEmpty() ? ListBox::noSelection : m_w->row(selected.first());
    }

    void userSelected() {
        const int row = selectedRow();
        if (row == m_c.selectedIndex()) {
            return;
        }
        m_writingUserEdit = true;
        m_c.setSelectedIndex(row);
        m_writingUserEdit = false;
        if (m_c.onSelectionChange) {
            m_c.onSelectionChange();
        }
    }
};

} // namespace

std::unique_ptr<ControlWidget> ControlWidget::make(Control& control, const Form& form,
                                                   QWidget* parent) {
    switch (control.kind()) {
    case ControlKind::Label:
        return std::make_unique<LabelWidget>(static_cast<Label&>(control), form, parent);
    case ControlKind::TextBox:
        return std::make_unique<TextBoxWidget>(static_cast<TextBox&>(control), form, parent);
    case ControlKind::CheckBox:
        return std::make_unique<CheckBoxWidget>(static_cast<CheckBox&>(control), form, parent);
    case ControlKind::Button:
        return std::make_unique<ButtonWidget>(static_cast<Button&>(control), form, parent);
    case ControlKind::Frame:
        return std::make_unique<FrameWidget>(static_cast<Frame&>(control), form, parent);
    case ControlKind::Line:
        return std::make_unique<LineWidget>(static_cast<Line&>(control), form, parent);
    case ControlKind::Image:
        return std::make_unique<ImageWidget>(static_cast<Image&>(control), form, parent);
    case ControlKind::MenuItem:
        // The popup menu is made afresh each time it opens.
        return nullptr;
    case ControlKind::ListBox:
        return std::make_unique<ListBoxWidget>(static_cast<ListBox&>(control), form, parent);
    }
    return nullptr;
}

} // namespace horvane
