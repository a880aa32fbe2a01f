#include "app/CommandLine.h"
#include "app/SettingsHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace horvane {
namespace {

using Action = CommandLineChoice::Action;

const QString kHome = QStringLiteral("/home/ann/.config/horvane");

CommandLineChoice readLine(QStringList arguments) {
    arguments.prepend(QStringLiteral("horvane"));
    return CommandLine::read(arguments, kHome);
}

struct RunCase {
    QStringList arguments;
    QString folder;
};

TEST(CommandLineTest, ChoosesTheFolderToRunIn) {
    const RunCase cases[] = {
        {{}, QString()},
        {{"--dir", "/tmp/clock"}, "/tmp/clock"},
        {{"--dir=relative/clock"}, "relative/clock"},
        {{"--dir", "a", "--dir", "b"}, "b"},
        {{"--dir", "with space"}, "with space"},
        {{"--config-home"}, kHome},
    };
    for (const RunCase& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Run) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(choice.folder, c.folder) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLineTest, CommandsAreKeptInTheOrderGiven) {
    const struct {
        QStringList arguments;
        QStringList commands;
        QString folder;
    } cases[] = {
        {{}, {}, QString()},
        {{"--new-clock"}, {"--new-clock"}, QString()},
        {{"--settings", "--config-home"}, {"--settings"}, kHome},
        {{"--quit", "--dir", "/tmp/clock"}, {"--quit"}, "/tmp/clock"},
        {{"--reload", "--new-clock"}, {"--reload", "--new-clock"}, QString()},
        {{"--settings", "--new-clock", "--settings"},
         {"--settings", "--new-clock", "--settings"},
         QString()},
    };
    for (const auto& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Run) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(choice.commands, c.commands) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(choice.folder, c.folder) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLineTest, HelpAndVersionAreTexts) {
    const CommandLineChoice help = readLine({"--help"});
    EXPECT_EQ(help.action, Action::ShowHelp);
    EXPECT_TRUE(help.text.startsWith(QLatin1String("Usage: horvane [options]\n")))
        << help.text.toStdString();
    for (const char* option : {"--dir <folder>", "--config-home", "--version", "--help",
                               "--new-clock", "--settings", "--reload", "--quit"}) {
        EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
    }
    EXPECT_EQ(readLine({"-h"}).action, Action::ShowHelp);
    const CommandLineChoice version = readLine({"--version"});
    EXPECT_EQ(version.action, Action::ShowVersion);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^horvane [0-9]+\\.[0-9]+\n$"))
                    .match(version.text)
                    .hasMatch())
        << version.text.toStdString();
    // Help wins over a mistake elsewhere on the line only when the line parses.
    EXPECT_EQ(readLine({"--dir", "x", "--help"}).action, Action::ShowHelp);
}

struct FailCase {
    QStringList arguments;
    QString named; // what the message must name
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
    };
    for (const FailCase& c : cases) {
        const CommandLineChoice choice = readLine(c.arguments);
        EXPECT_EQ(choice.action, Action::Fail) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(choice.text.contains(c.named)) << choice.text.toStdString();
        EXPECT_TRUE(choice.text.startsWith(QLatin1String("horvane: ")))
            << choice.text.toStdString();
    }
}

TEST(SettingsHomeTest, AccountFolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(SettingsHome::accountFolder("/x/conf", "/home/ann"), "/x/conf/horvane");
    EXPECT_EQ(SettingsHome::accountFolder("/x/conf/", "/home/ann"), "/x/conf/horvane");
    EXPECT_EQ(SettingsHome::accountFolder("", "/home/ann"), "/home/ann/.config/horvane");
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    EXPECT_EQ(SettingsHome::accountFolder("conf", "/home/ann"), "/home/ann/.config/horvane");
}

TEST(SettingsHomeTest, EnterMakesMissingParentsAndRefusesAFile) {
    const QString before = QDir::currentPath();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QString error;
    const QString deep = root.filePath(QStringLiteral("a/b/c"));
    ASSERT_TRUE(SettingsHome::enter(deep, error)) << error.toStdString();
    EXPECT_EQ(QDir::currentPath(), QDir(deep).canonicalPath());

    QFile file(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(SettingsHome::enter(file.fileName(), error));
    EXPECT_TRUE(error.contains(file.fileName())) << error.toStdString();
    QDir::setCurrent(before);
}

} // namespace
} // namespace horvane
