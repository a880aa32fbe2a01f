#include "platform/qt/system/FolderFilesWatcher.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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

// The folder that holds the files may go (deleted, moved away) and come back (a backup
// restored, the move undone): both are reported, and the files at the path are watched again.
TEST(FolderFilesWatcherTest, AFolderThatGoesAndComesBackIsReportedAndWatchedAgain) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const std::filesystem::path folder = base.path().toStdString() + "/clocks";
    const std::filesystem::path aside = base.path().toStdString() + "/aside";
    const std::string settings = (folder / "settings.ini").string();
    std::filesystem::create_directory(folder);
    write(settings, "[Layout]\n");
    std::vector<std::string> reported;
    FolderFilesWatcher watcher;
    watcher.watch({settings}, [&](const std::vector<std::string>& paths) {
        reported.insert(reported.end(), paths.begin(), paths.end());
    });
    const auto reportedOnce = [&](const char* what) {
        const bool seen = QTest::qWaitFor([&] { return !reported.empty(); }, deadlineMs);
        EXPECT_TRUE(seen) << what;
        EXPECT_EQ(reported, std::vector<std::string>{settings}) << what;
        reported.clear();
    };

    const struct {
        const char* what;
        void (*go)(const std::filesystem::path& folder, const std::filesystem::path& aside);
        void (*comeBack)(const std::filesystem::path& folder, const std::filesystem::path& aside);
    } cases[] = {
        {"deleted and made again",
         [](const auto& f, const auto&) { std::filesystem::remove_all(f); },
         [](const auto& f, const auto&) {
             std::filesystem::create_directory(f);
             write((f / "settings.ini").string(), "[Layout]\nx=1\n");
         }},
        {"moved away and back", [](const auto& f, const auto& a) { std::filesystem::rename(f, a); },
         [](const auto& f, const auto& a) { std::filesystem::rename(a, f); }},
    };
    for (const auto& c : cases) {
        c.go(folder, aside);
        reportedOnce(c.what);
        c.comeBack(folder, aside);
        reportedOnce(c.what);
        write(settings, "[Layout]\nx=2\n");
        reportedOnce(c.what);
    }
}

// A writer that rewrites the file many times a second never leaves the files quiet: the
// change is reported while it goes on, not once it stops.
TEST(FolderFilesWatcherTest, AFileRewrittenWithoutPauseIsReportedWhileTheWritesGoOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string settings = dir.path().toStdString() + "/settings.ini";
    write(settings, "[Layout]\n");
    int reports = 0;
    FolderFilesWatcher watcher;
    watcher.watch({settings}, [&](const std::vector<std::string>&) { ++reports; });

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int n = 0; !stop; ++n) {
            write(settings, "[Layout]\ntxtClkXPos=" + std::to_string(n) + "\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const bool reported = QTest::qWaitFor([&] { return reports > 0; }, deadlineMs);
    stop = true;
    writer.join();
    EXPECT_TRUE(reported) << "nothing was reported while the writes went on";
}

} // namespace
} // namespace horvane
