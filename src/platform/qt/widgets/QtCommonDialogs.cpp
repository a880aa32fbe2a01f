/*
 * Runs the colour, font and open-file pickers over ClockInUse's dialogOwner. Each picker returns
 * false without opening once ModalWindows reports ending. Each dialog runs through
 * ModalWindows::run, so its nested loop is counted while it shows. The caller's value changes only
 * when the user accepts.
 */
#include "platform/qt/widgets/QtCommonDialogs.h"

#include "platform/qt/widgets/FontPicker.h"

#include <QColorDialog>
#include <QFileDialog>

namespace horvane {

namespace {

// Converts "Description|patterns|Description|patterns" into Qt's name filters. Qt reads the
// patterns from the last parentheses, which every filter gets here; the dialog hides them
// (HideNameFilterDetails), so that the list shows each description as it is written, including
// the patterns some descriptions name themselves.
QStringList nameFilters(const std::string& filter) {
    // For example, "Pictures|*.png;*.jpg|All|*.*" gives "Pictures (*.png *.jpg)" and "All (*.*)".
    // A trailing description with no patterns is dropped by the i + 1 bound.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace

QtCommonDialogs::QtCommonDialogs(ModalWindows& modal, const ClockInUse& clocks)
    : m_modal(modal), m_clocks(clocks) {}

bool QtCommonDialogs::chooseColour(Colour& colour) {
    if (m_modal.ending()) {
        return false;
    }
    const QColor start(redOf(colour), greenOf(colour), blueOf(colour));
    const QColor chosen = m_modal.run(
        [this, &start] { return QColorDialog::getColor(start, m_clocks.dialogOwner()); });
    // A cancelled QColorDialog returns an invalid colour, which leaves colour unchanged.
    if (!chosen.isValid()) {
        return false;
    }
    colour = rgb(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool QtCommonDialogs::chooseFont(FontSpec& font) {
    if (m_modal.ending()) {
        return false;
    }
    return m_modal.run([this, &font] { return FontPicker::choose(font, m_clocks.dialogOwner()); });
}

bool QtCommonDialogs::chooseOpenFile(FileDialogRequest& request) {
    if (m_modal.ending()) {
        return false;
    }
    QFileDialog dialog(m_clocks.dialogOwner(), QString::fromStdString(request.title));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1, so 2 selects filters[1], and 0 or less picks the first. An index
    // past the list selects nothing.
    const int index = request.filterIndex > 0 ? request.filterIndex - 1 : 0;
    if (index < filters.size()) {
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    // A rejected dialog or an empty selection leaves request.fileName as it was.
    if (m_modal.run([&dialog] { return dialog.exec(); }) != QDialog::Accepted ||
        dialog.selectedFiles().isEmpty()) {
        return false;
    }
    request.fileName = dialog.selectedFiles().first().toStdString();
    return true;
}

} // namespace horvane
