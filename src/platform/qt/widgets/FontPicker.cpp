#include "platform/qt/widgets/FontPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cstdlib>

namespace horvane {

namespace {

// Hides a part of the dialog but keeps its room: the sample shares the dialog's rows with the
// effects and the writing system and takes only the height they give it, so without their room
// it shrinks to nothing.
void hideKeepingRoom(QWidget& part) {
    QSizePolicy policy = part.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    part.setSizePolicy(policy);
    part.hide();
}

// Qt's dialog has no option to leave these out, so they are hidden: the group of effects
// (underline, strikeout) and the writing system with its caption.
void hideWhatTheClockCannotUse(QFontDialog& dialog) {
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty()) {
            hideKeepingRoom(*group);
        }
    }
    for (QComboBox* writingSystem : dialog.findChildren<QComboBox*>()) {
        hideKeepingRoom(*writingSystem);
        for (QLabel* caption : dialog.findChildren<QLabel*>()) {
            if (caption->buddy() == writingSystem) {
                hideKeepingRoom(*caption);
            }
        }
    }
}

// Widens the sample to hold its whole text in the dialog's font. Qt's dialog gives the sample a
// fixed share of its width, in which the bold large sizes a clock is often given (24 or 28 pt)
// are cut at the right; a wider sample grows the dialog with it.
void fitSampleToText(QLineEdit& sample) {
    QStyleOptionFrame frame;
    frame.initFrom(&sample);
    frame.lineWidth = sample.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &sample);
    const QRect inside =
        sample.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &sample);
    const int around = sample.width() - inside.width();
    // QLineEdit's own margin of 2 pixels each side, and a pixel for the cursor.
    const int textRoom = QFontMetrics(sample.font()).horizontalAdvance(sample.text()) + 5;
    sample.setMinimumWidth(std::max(sample.minimumWidth(), around + textRoom));
}

void keepSampleWhole(QFontDialog& dialog) {
    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (sample == nullptr) {
        return;
    }
    // The dialog sets the sample's font before it tells of the new font.
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, sample,
                     [sample] { fitSampleToText(*sample); });
}

// The family's plain style for bold and italic ("Book", "Bold Oblique"). Qt's dialog matches a
// font without a style name loosely and can land on "Oblique" or "Condensed Italic" for a font
// that is neither; naming the style keeps it on what the clock shows.
QString plainStyle(const QString& family, bool bold, bool italic) {
    QString best;
    int bestDistance = 0;
    const int weight = bold ? QFont::Bold : QFont::Normal;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style) != italic) {
            continue;
        }
        // Nearest weight first, then the shortest name: "Bold" before "Condensed Bold".
        const int distance = std::abs(QFontDatabase::weight(family, style) - weight) * 100 +
                             static_cast<int>(style.size());
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

QFont FontPicker::startFont(const FontSpec& font) {
    QFont wanted(QString::fromStdString(font.name));
    wanted.setPointSizeF(font.size > 0 ? font.size : 8.25);
    wanted.setBold(font.bold);
    wanted.setItalic(font.italic);
    // The dialog lists the families that exist; a stored Windows name is found under the
    // family drawn in its place.
    QFont start(QFontInfo(wanted).family());
    start.setPointSizeF(wanted.pointSizeF());
    start.setBold(font.bold);
    start.setItalic(font.italic);
    const QString style = plainStyle(start.family(), font.bold, font.italic);
    if (!style.isEmpty()) {
        start.setStyleName(style);
    }
    return start;
}

bool FontPicker::choose(FontSpec& font, QWidget* owner) {
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    hideWhatTheClockCannotUse(dialog);
    keepSampleWhole(dialog);
    dialog.setCurrentFont(startFont(font));
    const QFont shown = dialog.currentFont(); // the start as the dialog took it up
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QFont chosen = dialog.selectedFont();
    if (chosen.family() != shown.family()) {
        font.name = chosen.family().toStdString();
    }
    if (chosen.pointSizeF() != shown.pointSizeF()) {
        font.size = chosen.pointSizeF();
    }
    if (chosen.bold() != shown.bold()) {
        font.bold = chosen.bold();
    }
    if (chosen.italic() != shown.italic()) {
        font.italic = chosen.italic();
    }
    return true;
}

} // namespace horvane
