// The setup dialog's texts as a user reads them: none is drawn smaller than the captions beside
// it, and each has the room it needs in its control. The suite runs these at a scale of 1 and
// again at 2 (QT_SCALE_FACTOR), as a HiDPI desktop shows them.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/DialogWindow.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "setup/SetupControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace horvane {
namespace {

class DialogTextTest : public ::testing::Test {
protected:
    QWidget* widgetOf(const Control& control) const {
        return view.window()->findChild<QWidget*>(QString::fromStdString(control.name()));
    }
    int pixelsOf(const QWidget* w) const { return QFontInfo(w->font()).pixelSize(); }

    // The widest text the user may type into a box of numbers: its limit of the widest digit. A
    // box that takes a line of text scrolls it as it is typed, like any text box, but shows a
    // long city's name whole, the caption it is given most. A box without a limit is one the
    // program fills, and it shows what the program wrote.
    static QString widestTyped(const TextBox& box) {
        constexpr int longestNumber = 4;
        if (box.maxLength > longestNumber) {
            return QStringLiteral("Santo Domingo de los Colorados");
        }
        return box.maxLength > 0 ? QString(box.maxLength, QLatin1Char('8'))
                                 : QString::fromStdString(box.text());
    }

    // What the style draws beside a control's text across its width and down its height: a
    // frame, margins, the check box's square.
    QSize besideText(const QWidget* w) const {
        const QStyle* style = w->style();
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        if (qobject_cast<const QPushButton*>(w)) {
            const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
            return {margin + 2 * frame, 2 * frame};
        }
        if (qobject_cast<const QCheckBox*>(w)) {
            return {style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w),
                    0};
        }
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            const int around = edit->hasFrame() ? frame : 0;
            return {2 * (around + 2), 2 * (around + 1)}; // QLineEdit's own text margins
        }
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            return {2 * label->frameWidth(), 2 * label->frameWidth()};
        }
        return {0, 0};
    }

    // The text a control shows, as the user sees it: an access key's "&" is not drawn.
    static QStringList textsOf(const Control& control, const QWidget* w) {
        if (control.kind() == ControlKind::TextBox) {
            const auto& box = static_cast<const TextBox&>(control);
            return {widestTyped(box), QString::fromStdString(box.placeholder)};
        }
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text().remove(QLatin1Char('&'));
        }
        return {text};
    }

    static bool showsText(const Control& control) {
        switch (control.kind()) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::CheckBox:
        case ControlKind::Button:
            return true;
        default:
            return false;
        }
    }

    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket}; // knows the stand-ins for the Windows font names
    SetupControls setup;
    DialogWindow view{setup, nullptr};
};

TEST_F(DialogTextTest, NoTextIsSmallerThanTheCaptionsBesideIt) {
    // A caption in the dialog's own text, beside the first box of numbers.
    const QWidget* caption = view.window()->findChild<QLabel*>(QStringLiteral("labelClkWidth"));
    ASSERT_NE(caption, nullptr);
    const int captionPixels = pixelsOf(caption);
    // The scale this run was asked for is the one the dialog is drawn at.
    EXPECT_EQ(view.window()->devicePixelRatioF(),
              qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    for (const Control* control : setup.controls()) {
        if (!showsText(*control) || control == &setup.lblTextFont) {
            continue; // the font sample shows the clock's font at the clock's size
        }
        const QWidget* w = widgetOf(*control);
        ASSERT_NE(w, nullptr) << control->name();
        EXPECT_GE(pixelsOf(w), captionPixels) << control->name();
    }
}

TEST_F(DialogTextTest, EveryTextHasTheRoomItNeeds) {
    view.window()->show();
    for (const Control* control : setup.controls()) {
        if (!showsText(*control)) {
            continue;
        }
        const QWidget* w = widgetOf(*control);
        ASSERT_NE(w, nullptr) << control->name();
        const QFontMetrics metrics(w->font());
        const QSize beside = besideText(w);
        for (const QString& text : textsOf(*control, w)) {
            if (text.isEmpty()) {
                continue;
            }
            EXPECT_LE(metrics.size(Qt::TextShowMnemonic, text).width() + beside.width(), w->width())
                << control->name() << " \"" << text.toStdString() << "\"";
            EXPECT_LE(metrics.height() * (text.count(QLatin1Char('\n')) + 1) + beside.height(),
                      w->height())
                << control->name() << " \"" << text.toStdString() << "\"";
        }
    }
}

} // namespace
} // namespace horvane
