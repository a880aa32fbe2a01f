/*
 * Builds, checks and removes the autostart desktop entry that starts this program on a folder at
 * login. The Exec value is made by quoting each argument with quoteArgument and then escaping the
 * whole with escapeValue. execArguments undoes both, so startsThisFolder can read an existing
 * entry back and compare, by file identity, the folder it would start with this one. write refuses
 * names an entry value cannot hold and replaces the file through FileReplacement.
 */
#include "program/LoginEntry.h"

#include "files/FileIdentity.h"
#include "files/FileNameText.h"
#include "files/FileReplacement.h"
#include "files/WholeFile.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace horvane {

namespace {

// Characters that make an argument of an Exec line need quotes.
constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside the quotes.
constexpr std::string_view escapedInQuotes = "\"`$\\";

std::string quoteArgument(const std::string& argument) {
    std::string quoted;
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    for (const char c : argument) {
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        if (needsQuotes && escapedInQuotes.find(c) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += c;
    }
    return needsQuotes ? '"' + quoted + '"' : quoted;
}

// A value of type string in a desktop entry: a backslash is written as two.
std::string escapeValue(const std::string& value) {
    std::string escaped;
    for (const char c : value) {
        // Applied after quoting, so the argument a"b becomes "a\"b" and then "a\\"b" in the file.
        escaped += c;
        if (c == '\\') {
            escaped += '\\';
        }
    }
    return escaped;
}

std::string unescapeValue(const std::string& value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end is kept as written. \s, \n, \t and \r become their
        // characters, and any other escaped character, such as a second backslash, stands for
        // itself, which undoes escapeValue.
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            plain += ' ';
            break;
        case 'n':
            plain += '\n';
            break;
        case 't':
            plain += '\t';
            break;
        case 'r':
            plain += '\r';
            break;
        default:
            plain += value[i];
        }
    }
    return plain;
}

// Text a desktop entry's value can hold: UTF-8 without control characters (C0, DEL and C1),
// which the entry rules exclude from values and which would change what the Exec line runs.
bool entryText(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // In UTF-8 the C1 controls U+0080 to U+009F are the byte 0xC2 followed by 0x80 to 0x9F, so
        // they are caught by that pair.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return false;
        }
    }
    return isUtf8(text);
}

// The keys of the group [Desktop Entry] of an entry's text.
std::string entryValue(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    bool inEntry = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // The first match in the group wins. A line must begin with the key and '=' exactly, so
        // localized keys such as Exec[xx] do not match. A missing key gives an empty string.
        if (inEntry && line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
}

} // namespace

LoginEntry::LoginEntry(std::string configHome, std::string program, std::string folder)
    : m_configHome(std::move(configHome)), m_program(std::move(program)),
      m_folder(std::move(folder)) {}

LoginEntry LoginEntry::forThisProgram(const std::string& folder) {
    // The base directory rules: $XDG_CONFIG_HOME unless it is unset, empty or relative.
    std::string configHome = environment("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/') {
        configHome = environment("HOME") + "/.config";
    }
    std::error_code error;
    // The running executable's path. When the link cannot be read, the bare name is written
    // instead.
    std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error || program.empty()) {
        program = "horvane";
    }
    return LoginEntry(configHome, program, folder);
}

bool LoginEntry::namesFit() const {
    return entryText(m_folder) && entryText(m_program);
}

std::string LoginEntry::path() const {
    return m_configHome + "/autostart/" + fileName;
}

std::string LoginEntry::accountFolder() const {
    return m_configHome + "/horvane";
}

std::string LoginEntry::execValue() const {
    // The account's folder is named by the option, so that the entry follows $XDG_CONFIG_HOME
    // as the menu entry does.
    const std::string folderOption = FileIdentity::of(m_folder) == FileIdentity::of(accountFolder())
                                         ? "--config-home"
                                         : "--dir " + quoteArgument(m_folder);
    // For example, /usr/bin/horvane on /tmp/my clocks gives /usr/bin/horvane --dir "/tmp/my
    // clocks".
    return escapeValue(quoteArgument(m_program) + " " + folderOption);
}

std::string LoginEntry::text() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Horvane\n"
           "GenericName=Desktop Clock\n"
           "Comment=Desktop clock, started at login\n"
           "Exec=" +
           execValue() +
           "\n"
           "Icon=horvane\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::vector<std::string> LoginEntry::execArguments(const std::string& value) {
    const std::string line = unescapeValue(value);
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    // Splits on spaces and tabs outside double quotes. Inside them a backslash escapes only what
    // quoteArgument escapes, and quotes may sit inside a word: a"b c"d gives ab cd.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() &&
                escapedInQuotes.find(line[i + 1]) != std::string_view::npos) {
                current += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        // Set before the quote test, so an empty pair "" still yields one empty argument.
        inArgument = true;
        if (c == '"') {
            quoted = true;
        } else {
            current += c;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    for (std::string& argument : arguments) {
        std::string plain;
        // Each %% becomes %, undoing quoteArgument.
        for (std::size_t i = 0; i < argument.size(); ++i) {
            plain += argument[i];
            if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') {
                ++i;
            }
        }
        argument = plain;
    }
    return arguments;
}

bool LoginEntry::startsThisFolder() const {
    std::string text;
    struct stat info {};
    // A missing or unreadable entry counts as not starting this folder.
    if (WholeFile::read(path(), text, info) != WholeFile::Status::Read) {
        return false;
    }
    // A hidden entry is one the user deleted, by the autostart rules.
    if (entryValue(text, "Hidden") == "true") {
        return false;
    }
    const std::vector<std::string> arguments = execArguments(entryValue(text, "Exec"));
    // Without a folder option the program starts where the session starts programs: home.
    std::string started = environment("HOME");
    // Argument 0, the program, is skipped; only the folder is compared. A later folder option
    // overrides an earlier one, and both --dir path and --dir=path are read.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--config-home") {
            started = accountFolder();
        } else if (arguments[i] == "--dir" && i + 1 < arguments.size()) {
            started = arguments[++i];
        } else if (arguments[i].rfind("--dir=", 0) == 0) {
            started = arguments[i].substr(6);
        }
    }
    return !arguments.empty() && FileIdentity::of(started) == FileIdentity::of(m_folder);
}

bool LoginEntry::write() const {
    if (!namesFit()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_configHome + "/autostart", error);
    const std::optional<std::string> target = FileReplacement::target(path());
    if (!target) {
        return false;
    }
    std::string oldText;
    struct stat old {};
    const WholeFile::Status status = WholeFile::read(*target, oldText, old);
    // Only a failed read stops the write. When the old file was read, its stat and text go along
    // to FileReplacement; otherwise no stat is passed.
    if (status == WholeFile::Status::Failed) {
        return false;
    }
    return FileReplacement::write(*target, text(),
                                  status == WholeFile::Status::Read ? &old : nullptr, oldText);
}

bool LoginEntry::remove() const {
    std::error_code error;
    // std::filesystem::remove reports no error for a missing file, so removing an absent entry
    // returns true.
    std::filesystem::remove(path(), error);
    return !error;
}

} // namespace horvane
