// The file dialog's filters as the user reads them: each caption as the program writes it, once,
// while its patterns still choose the files listed.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace horvane {
namespace {

struct FilterCase {
    const char* filter;       // descriptions and patterns, alternating, "|" between them
    QStringList captions;     // what the dialog's list of file types shows
    QStringList firstPattern; // the patterns the first entry lists files by
};

TEST(FileDialogFilterTest, TheListShowsEachCaptionAsWrittenAndFiltersByItsPatterns) {
    const FilterCase cases[] = {
        {"Text Files (*.ini;*.txt)|*.ini;*.txt", {"Text Files (*.ini;*.txt)"}, {"*.ini", "*.txt"}},
        {"All File Formats|*.bmp;*.gif|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*",
         {"All File Formats", "GIF Images (*.gif)", "All Files (*.*)"},
         {"*.bmp", "*.gif"}},
    };
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        QStringList patterns;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i) {
                shown << types->itemText(i);
            }
            if (auto* files = dialog->findChild<QFileSystemModel*>()) {
                patterns = files->nameFilters();
            }
            dialog->reject();
        });
        FileDialogRequest request{"Browse for INI file...", c.filter, 0, ""};
        EXPECT_FALSE(platform.chooseOpenFile(request));
        EXPECT_EQ(shown.join(u'|').toStdString(), c.captions.join(u'|').toStdString());
        EXPECT_EQ(patterns.join(u' ').toStdString(), c.firstPattern.join(u' ').toStdString());
    }
}

} // namespace
} // namespace horvane
