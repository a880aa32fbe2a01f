#include "platform/qt/system/SystemZoneWatcher.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace horvane {
namespace {

// Long enough for what a loaded machine takes.
constexpr int deadlineMs = 10'000;

// The zone file changes the ways systems change it, each told once: a new file renamed over it
// (the link tools replace), a rewrite in place, and a rewrite of the file renamed in, which the
// watch must have followed. Other files in the folder tell nothing.
TEST(SystemZoneWatcherTest, EachWayTheZoneFileChangesIsToldOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    const std::string zone = folder + "localtime";
    writeTestFile(zone, "UTC");
    int told = 0;
    SystemZoneWatcher watcher(zone, [&] { ++told; });
    ASSERT_TRUE(watcher.watching());

    const struct {
        const char* what;
        void (*change)(const std::string& folder);
    } changes[] = {
        {"an unrelated file written beside it, then the zone rewritten in place",
         [](const std::string& f) {
             writeTestFile(f + "hostname", "clock");
             std::rename((f + "hostname").c_str(), (f + "hosts").c_str());
             writeTestFile(f + "localtime", "Asia/Kolkata");
         }},
        {"a new file renamed over it",
         [](const std::string& f) {
             writeTestFile(f + "localtime.new", "Europe/London");
             std::rename((f + "localtime.new").c_str(), (f + "localtime").c_str());
         }},
        {"the file renamed in, rewritten",
         [](const std::string& f) { writeTestFile(f + "localtime", "America/St_Johns"); }},
    };
    int expected = 0;
    for (const auto& change : changes) {
        change.change(folder);
        ++expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return told >= expected; }, deadlineMs)) << change.what;
        // Whatever else was on its way has come by the time one more event loop round is over.
        QCoreApplication::processEvents();
        EXPECT_EQ(told, expected) << change.what;
    }
}

} // namespace
} // namespace horvane
