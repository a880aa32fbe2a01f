// Starting the desktop's date and time settings tool: found on PATH, started detached with its
// own arguments, and told apart from none installed and one that will not start.

#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace horvane {
namespace {

// An executable file in folder: a script that writes its arguments to "ran" in the same
// folder, or one whose interpreter does not exist, so that it cannot be started.
void installTool(const QString& folder, const QString& name, bool startable) {
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray ran = QFile::encodeName(QDir(folder).filePath(QStringLiteral("ran")));
    file.write(startable ? "#!/bin/sh\necho \"" + name.toUtf8() + " $*\" > '" + ran + "'\n"
                         : QByteArray("#!/nonexistent/interpreter\n"));
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(DateTimeToolTest, StartsTheFirstToolThatStartsAndSaysWhenThereIsNone) {
    const struct {
        const char* name;
        std::map<QString, bool> tools; // installed tools: startable or not
        ToolStart result;
        const char* ran; // what the started tool was asked, if one ran
    } cases[] = {
        {"nothing installed", {}, ToolStart::NotInstalled, nullptr},
        {"GNOME's",
         {{"gnome-control-center", true}},
         ToolStart::Started,
         "gnome-control-center datetime"},
        {"MATE's", {{"mate-time-admin", true}}, ToolStart::Started, "mate-time-admin "},
        {"one that will not start", {{"time-admin", false}}, ToolStart::Failed, nullptr},
        {"the next after one that will not start",
         {{"gnome-control-center", false}, {"xfce4-datetime-settings", true}},
         ToolStart::Started,
         "xfce4-datetime-settings "},
    };
    const QByteArray path = qgetenv("PATH");
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform(pictures, socket);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const auto& [name, startable] : c.tools) {
            installTool(folder.path(), name, startable);
        }
        qputenv("PATH", QFile::encodeName(folder.path()));
        const ToolStart result = platform.startDateTimeTool();
        qputenv("PATH", path);

        EXPECT_EQ(result, c.result);
        QFile ran(folder.filePath(QStringLiteral("ran")));
        if (c.ran) {
            // The tool runs detached: wait for what it writes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return ran.exists() && ran.size() > 0; }, 30000));
            ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
            EXPECT_EQ(ran.readAll().trimmed().toStdString(),
                      QByteArray(c.ran).trimmed().toStdString());
        } else {
            EXPECT_FALSE(ran.exists());
        }
    }
}

} // namespace
} // namespace horvane
