#include "platform/qt/FolderFilesWatcher.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

// Long enough for what a loaded machine takes.
constexpr int deadlineMs = 10'000;

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A watched file changes the ways editors and tools change it, each reported with its path: a
// rewrite in place, and a new file renamed over it. A burst of writes is one report; other files
// in the folder report nothing.
TEST(FolderFilesWatcherTest, EachWayAWatchedFileChangesIsReportedOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/";
    const std::string settings = folder + "settings.ini";
    const std::string bootstrap = folder + "horvane.ini";
    write(settings, "[Layout]\n");
    std::vector<std::vector<std::string>> reports;
    FolderFilesWatcher watcher;
    watcher.watch({settings, bootstrap},
                  [&](const std::vector<std::string>& paths) { reports.push_back(paths); });

    const struct {
        const char* what;
        void (*change)(const std::string& folder);
        std::vector<std::string> names;
    } changes[] = {
        {"rewritten in place, three times at once",
         [](const std::string& f) {
             for (const char* text : {"[Layout]\nx=1\n", "[Layout]\nx=2\n", "[Layout]\nx=3\n"}) {
                 write(f + "settings.ini", text);
             }
         },
         {"settings.ini"}},
        {"a new file renamed over it, an unrelated file written beside it",
         [](const std::string& f) {
             write(f + "notes.txt", "not watched");
             write(f + "horvane.ini.new", "[Clocks]\n");
             std::rename((f + "horvane.ini.new").c_str(), (f + "horvane.ini").c_str());
         },
         {"horvane.ini"}},
    };
    for (const auto& change : changes) {
        reports.clear();
        change.change(folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, deadlineMs)) << change.what;
        QTest::qWait(400); // a second report of the same burst would come within this
        ASSERT_EQ(reports.size(), 1u) << change.what;
        std::vector<std::string> expected;
        for (const std::string& name : change.names) {
            expected.push_back(folder + name);
        }
        EXPECT_EQ(reports.front(), expected) << change.what;
    }
}

} // namespace
} // namespace horvane
