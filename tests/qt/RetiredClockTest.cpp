// A clock that is closed (by Close Clock, or because a new one could not be listed) while a
// message box is about to open or is open: the box belongs to a clock that stays, and the closed
// clock is freed only once no message box's event loop can still reach it. The program runs on
// the real platform here, with real nested event loops and the clocks' own timer.

#include "LoopbackServers.h"
#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"
#include "program/Application.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace horvane {
namespace {

namespace fs = std::filesystem;

class RetiredClockTest : public ::testing::Test {
protected:
    RetiredClockTest() : m_startDir(fs::current_path()) { fs::current_path(dir.path()); }
    ~RetiredClockTest() override {
        program.reset();
        fs::current_path(m_startDir);
    }

    void put(const std::string& name, const std::string& text) {
        writeTestFile(dir.path() / name, text);
    }

    // Runs open, which ends up showing a message box; while the box is up, the program's
    // clocks tick twice as the timer would, then the box is closed. Returns the box's owner.
    QWidget* ownerOfMessageWhile(const std::function<void()>& open) {
        QWidget* owner = nullptr;
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || seen) {
                return;
            }
            seen = true;
            owner = box->parentWidget();
            program->tick();
            program->tick();
            QApplication::processEvents();
            box->hide();
        });
        poll.start();
        open();
        // A reply that comes later shows its box from the event loop, not from open().
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 20'000)) << "no message box was shown";
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 20'000);
        return owner;
    }

    Clock& clockAt(std::size_t index) { return *program->clocks().at(index); }

    TempFolder dir;
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    std::unique_ptr<Application> program = std::make_unique<Application>(platform);

private:
    fs::path m_startDir;
};

TEST_F(RetiredClockTest, TheMessageAboutANewClockThatCannotBeListedOutlivesThatClock) {
    // A folder in the bootstrap file's place cannot be written, even by root.
    fs::create_directory(dir.path() / "horvane.ini");
    program->load();
    Clock& first = clockAt(0);

    QWidget* owner = ownerOfMessageWhile([&] { program->newClock(first.window); });

    EXPECT_EQ(owner, platform.widgetOf(first.window));
    EXPECT_EQ(program->clocks().size(), 1u);
    program->tick(); // the clock that could not be kept ends now, outside every message box
}

TEST_F(RetiredClockTest, AReplyArrivingAfterItsClockClosedShowsOverAClockThatStays) {
    ScriptedServer server({"Sun Dec 13 07:21:22 2026\r\n"});
    put("horvane.ini", "[Clocks]\nClock1=added.ini\n");
    // Only report the line: nothing here may set the clock.
    put("settings.ini", "[NTPSetup]\ntxtNTPServer=127.0.0.1\ntxtNTPPort=" +
                            std::to_string(server.port()) + "\nchkSetDate=0\nchkSetTime=0\n");
    program->load();
    ASSERT_EQ(program->clocks().size(), 2u);
    Clock& first = clockAt(0);
    Clock& added = clockAt(1);
    // The added clock is the one in use, as when its menu asked for the synchronisation.
    QTimer::singleShot(0, [&] { platform.hideWindow(added.setup); });
    platform.showModal(added.setup, added.window);

    QWidget* owner = ownerOfMessageWhile([&] {
        program->synchroniseTime();
        program->closeClock(added.window);
    });

    EXPECT_EQ(owner, platform.widgetOf(first.window));
    program->tick();
    EXPECT_EQ(program->clocks().size(), 1u);
}

} // namespace
} // namespace horvane
