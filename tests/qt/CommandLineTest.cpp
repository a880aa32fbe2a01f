/*
 * Tests how the command line is read and how the settings folder is found and entered. Every line
 * goes through CommandLine::read with the program's name put first and a fixed account folder, and
 * each table row is checked for the action, the folder, the commands or the message text it should
 * give. SettingsHome::accountFolder is checked for how it builds the account folder from a config
 * base and a home folder. SettingsHome::enter is checked against a real temporary folder, and each
 * of those tests sets the working folder back at its end.
 */
#include "app/CommandLine.h"
#include "app/SettingsHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace horvane {
namespace {

using Action = CommandLineChoice::Action;

// The account folder handed to every read, so that "--config-home" can be checked to choose
// exactly this path.
const std::string kHome = "/home/ann/.config/horvane";

using Arguments = std::vector<std::string>;

// read expects the program's name in front, as in argv. The vector is taken by value, so inserting
// it leaves the caller's table untouched.
CommandLineChoice readLine(Arguments arguments) {
    arguments.insert(arguments.begin(), "horvane");
    return CommandLine::read(arguments, kHome);
}

// Builds a readable form of a failing case for the test output: {"--dir", "a"} gives "--dir a",
// and no arguments give "".
std::string joined(const Arguments& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        line += (line.empty() ? "" : " ") + argument;
    }
    return line;
}

struct RunCase {
    Arguments arguments;
    std::string folder;
};

// When "--dir" is given twice, the last one counts, so {"--dir", "a", "--dir", "b"} runs in "b".
// No folder option gives an empty folder.
TEST(CommandLineTest, ChoosesTheFolderToRunIn) {
    const RunCase cases[] = {
        {{}, ""},
        {{"--dir", "/tmp/clock"}, "/tmp/clock"},
        {{"--dir=relative/clock"}, "relative/clock"},
        {{"--dir", "a", "--dir", "b"}, "b"},
        {{"--dir", "with space"}, "with space"},
        {{"--config-home"}, kHome},
        // A name is bytes: one that is not UTF-8 (Latin-1, a stray continuation byte, an
        // overlong slash) comes back byte for byte, never as U+FFFD; UTF-8 stays as it is.
        {{"--dir", "/tmp/caf\xE9"}, "/tmp/caf\xE9"},
        {{"--dir=caf\xE9/\x80\xC0\xAF"}, "caf\xE9/\x80\xC0\xAF"},
        {{"--dir", "/tmp/caf\xC3\xA9 \xE2\x8F\xB0"}, "/tmp/caf\xC3\xA9 \xE2\x8F\xB0"},
    };
    for (const RunCase& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Run) << joined(c.arguments);
        EXPECT_EQ(choice.folder, c.folder) << joined(c.arguments);
    }
    // The account's folder, whatever bytes its name holds.
    const CommandLineChoice home = CommandLine::read({"horvane", "--config-home"}, "/h\xE9/x");
    EXPECT_EQ(home.folder, "/h\xE9/x");
}

// Commands are kept as a list, repeats included, and folder options mixed in among them do not
// change their order.
TEST(CommandLineTest, CommandsAreKeptInTheOrderGiven) {
    const struct {
        Arguments arguments;
        std::vector<ProgramCommand> commands;
        std::string folder;
    } cases[] = {
        {{}, {}, ""},
        {{"--new-clock"}, {ProgramCommand::NewClock}, ""},
        {{"--settings", "--config-home"}, {ProgramCommand::Settings}, kHome},
        {{"--quit", "--dir", "/tmp/clock"}, {ProgramCommand::Quit}, "/tmp/clock"},
        {{"--reload", "--new-clock"}, {ProgramCommand::Reload, ProgramCommand::NewClock}, ""},
        {{"--settings", "--new-clock", "--settings"},
         {ProgramCommand::Settings, ProgramCommand::NewClock, ProgramCommand::Settings},
         ""},
    };
    for (const auto& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Run) << joined(c.arguments);
        EXPECT_EQ(choice.commands, c.commands) << joined(c.arguments);
        EXPECT_EQ(choice.folder, c.folder) << joined(c.arguments);
    }
}

TEST(CommandLineTest, HelpAndVersionAreTexts) {
    const CommandLineChoice help = readLine({"--help"});
    EXPECT_EQ(help.action, Action::ShowHelp);
    EXPECT_TRUE(help.text.startsWith(QLatin1String("Usage: horvane [options]\n")))
        << help.text.toStdString();
    // Each option must be named in the help text, so adding an option without documenting it fails
    // here.
    for (const char* option : {"--dir <folder>", "--config-home", "--version", "--help",
                               "--new-clock", "--settings", "--reload", "--quit"}) {
        EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
    }
    EXPECT_EQ(readLine({"-h"}).action, Action::ShowHelp);
    const CommandLineChoice version = readLine({"--version"});
    EXPECT_EQ(version.action, Action::ShowVersion);
    // The version text must be exactly the name, a two-part number and a newline, for example
    // "horvane 1.2\n".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^horvane [0-9]+\\.[0-9]+\n$"))
                    .match(version.text)
                    .hasMatch())
        << version.text.toStdString();
    // Help wins over a mistake elsewhere on the line only when the line parses.
    EXPECT_EQ(readLine({"--dir", "x", "--help"}).action, Action::ShowHelp);
}

struct FailCase {
    Arguments arguments;
    std::string named; // what the message must name, in UTF-8
};

TEST(CommandLineTest, MistakesAreNamed) {
    const FailCase cases[] = {
        // An unknown option is named as it was typed.
        {{"--frobnicate"}, "Unknown option '--frobnicate'."},
        {{"--frobnicate=3"}, "Unknown option '--frobnicate'."},
        {{"-x"}, "Unknown option '-x'."},
        {{"--x"}, "Unknown option '--x'."},
        {{"-hx"}, "Unknown option '-x'."},
        {{"--dir", "a", "-q", "--bogus"}, "Unknown options: '-q', '--bogus'."},
        // After "--" nothing is an option, so the "--q" there is not what was meant.
        {{"-q", "--", "--q"}, "Unknown option '-q'."},
        {{"--dir"}, "dir"},
        {{"--dir="}, "--dir needs a folder"},
        {{"stray"}, "'stray'"},
        {{"--dir", "a", "--config-home"}, "give one"},
        {{"--help=yes"}, "help"},
        // What the user typed is shown as text: UTF-8 as it reads, other bytes escaped.
        {{"stray-\xC3\xA9"}, "'stray-\xC3\xA9'"},
        {{"--caf\xE9"}, "Unknown option '--caf\\xE9'."},
        {{"caf\xE9", "x"}, "'caf\\xE9'"},
    };
    // Each mistake must give Fail with a message that starts with the program's name and contains
    // the expected fragment. A fragment only, so the rest of the wording can change.
    for (const FailCase& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Fail) << joined(c.arguments);
        EXPECT_TRUE(choice.text.contains(QString::fromStdString(c.named)))
            << choice.text.toStdString();
        EXPECT_TRUE(choice.text.startsWith(QLatin1String("horvane: ")))
            << choice.text.toStdString();
    }
}

// The first argument is the config base and the second is the home folder. Trailing slashes on the
// base are dropped, so "/c\xE9//" gives "/c\xE9/horvane".
TEST(SettingsHomeTest, AccountFolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(SettingsHome::accountFolder("/x/conf", "/home/ann"), "/x/conf/horvane");
    EXPECT_EQ(SettingsHome::accountFolder("/x/conf/", "/home/ann"), "/x/conf/horvane");
    EXPECT_EQ(SettingsHome::accountFolder("", "/home/ann"), "/home/ann/.config/horvane");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    EXPECT_EQ(SettingsHome::accountFolder("conf", "/home/ann"), "/home/ann/.config/horvane");
    // Names are bytes, UTF-8 or not.
    EXPECT_EQ(SettingsHome::accountFolder("", "/home/\xE9"), "/home/\xE9/.config/horvane");
    EXPECT_EQ(SettingsHome::accountFolder("/c\xE9//", "/home/ann"), "/c\xE9/horvane");
}

TEST(SettingsHomeTest, EnterMakesMissingParentsAndRefusesAFile) {
    const QString before = QDir::currentPath();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    std::string error;
    const QString deep = root.filePath(QStringLiteral("a/b/c"));
    ASSERT_TRUE(SettingsHome::enter(deep.toStdString(), error)) << error;
    // The two paths are compared after resolving links, since the temporary root may be reached
    // through one.
    EXPECT_EQ(QDir::currentPath(), QDir(deep).canonicalPath());

    QFile file(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A regular file cannot be entered, and the error message must include its path.
    EXPECT_FALSE(SettingsHome::enter(file.fileName().toStdString(), error));
    EXPECT_NE(error.find(file.fileName().toStdString()), std::string::npos) << error;
    // Restores the working folder so that later tests are not run inside the temporary tree.
    QDir::setCurrent(before);
}

// A folder whose name is not UTF-8 is the one made and entered, byte for byte; no look-alike with
// U+FFFD in its name is made, and a message names it readably.
TEST(SettingsHomeTest, EnterMakesAndEntersTheFolderNamedByteForByte) {
    const QString before = QDir::currentPath();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::string base = root.path().toStdString();
    const std::string named = base + "/caf\xE9/\xFF";
    std::string error;
    ASSERT_TRUE(SettingsHome::enter(named, error)) << error;
    // The same inode and device prove that the working folder is the byte-named folder itself, not
    // a folder with a similar name.
    struct stat made {};
    struct stat current {};
    ASSERT_EQ(::stat(named.c_str(), &made), 0);
    ASSERT_EQ(::stat(".", &current), 0);
    EXPECT_EQ(made.st_ino, current.st_ino);
    EXPECT_EQ(made.st_dev, current.st_dev);
    // Entering only makes the folder. Nothing is created inside it.
    EXPECT_TRUE(std::filesystem::is_empty(named));
    // These are the UTF-8 bytes of U+FFFD. If a folder with this name existed, the name would have
    // been converted to text along the way.
    EXPECT_FALSE(std::filesystem::exists(base + "/caf\xEF\xBF\xBD"));
    QDir::setCurrent(before);

    // Creates an empty file whose name holds a non-UTF-8 byte. If creat fails, close(-1) returns
    // non-zero and the assertion stops the test.
    ASSERT_EQ(::close(::creat((base + "/\xE9"
                                      "file")
                                  .c_str(),
                              0600)),
              0);
    // A path that goes through a file cannot be made. The message must show the byte escaped as
    // \xE9.
    EXPECT_FALSE(SettingsHome::enter(base + "/\xE9"
                                            "file/sub",
                                     error));
    EXPECT_NE(error.find("\\xE9file"), std::string::npos) << error;
}

} // namespace
} // namespace horvane
