// The bus name of a folder's program follows the folder as its lock sees it: every path that
// reaches the folder names the one program that holds the lock, and another folder another.

#include "files/FolderBusName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horvane {
namespace {

namespace fs = std::filesystem;

TEST(FolderBusNameTest, EveryPathToAFolderNamesItsOneProgram) {
    const TempFolder dir;
    const fs::path menu = dir.path() / "config";
    const fs::path clocks = dir.path() / "clocks";
    fs::create_directory(menu);
    fs::create_directory(clocks);
    fs::create_directory_symlink(clocks, dir.path() / "clocks-link");
    const auto name = [&](const fs::path& folder) {
        return FolderBusName::of(folder.string(), menu.string());
    };
    EXPECT_EQ(name(menu), "io.github.horvane.horvane");
    EXPECT_EQ(name(dir.path() / "config" / "." / ""), "io.github.horvane.horvane");
    EXPECT_EQ(name(dir.path() / "clocks-link"), name(clocks));
    EXPECT_EQ(name(clocks).rfind("io.github.horvane.horvane.Folder_", 0), 0u);
    EXPECT_NE(name(clocks), name(menu));
    EXPECT_NE(name(clocks), name(dir.path()));
    // Not there yet: named by its spelling, still a valid bus name.
    EXPECT_EQ(name(dir.path() / "later").rfind("io.github.horvane.horvane.Path_", 0), 0u);
    EXPECT_NE(name(dir.path() / "later"), name(dir.path() / "other"));
}

// A bind mount shows the folder at a second path whose real path is another: it names the same
// program all the same. The mount is made in a private mount namespace of a child process, so
// nothing of it is seen outside.
TEST(FolderBusNameTest, ABindMountOfTheFolderNamesTheSameProgram) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a bind mount needs root";
    }
    const TempFolder dir;
    const fs::path clocks = dir.path() / "clocks";
    const fs::path mounted = dir.path() / "mounted";
    fs::create_directory(clocks);
    fs::create_directory(mounted);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(clocks.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            ::_exit(2);
        }
        const bool same =
            FolderBusName::of(mounted, "/nowhere") == FolderBusName::of(clocks, "/nowhere");
        ::_exit(same ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no private mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the mount names another program";
}

} // namespace
} // namespace horvane
