#pragma once

#include <string>
#include <vector>

namespace horvane {

// The user's login entry for the clock: the desktop entry io.github.horvane.horvane.desktop in
// the autostart folder ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart) that starts
// the program on a folder at every login. There is one such entry, and it starts one folder: the
// account's settings folder with --config-home, any other with --dir. It tells whether the entry
// starts a given folder, and writes or removes it; it does not decide when.
class LoginEntry {
public:
    static constexpr const char* fileName = "io.github.horvane.horvane.desktop";

    // configHome is the base of the user's configuration ($XDG_CONFIG_HOME); program is the
    // program's absolute path, which the entry runs; folder is the folder it starts.
    LoginEntry(std::string configHome, std::string program, std::string folder);
    // The same for the running program and folder, from this process's environment.
    static LoginEntry forThisProgram(const std::string& folder);

    std::string path() const;
    // The entry is there, not hidden, and starts this folder.
    bool startsThisFolder() const;
    // The folder's path and the program's can be written into an entry: UTF-8 text without
    // control characters (a line break, a tab, an escape, DEL...).
    bool namesFit() const;
    // Writes the entry for this folder, over one for any other folder, making the autostart
    // folder when missing. False when it could not be written, or when the names do not fit.
    bool write() const;
    // Removes the entry; true when it is gone.
    bool remove() const;

    // The entry's text, as write() puts it in the file.
    std::string text() const;
    // The arguments an Exec value stands for, by the desktop entry rules: the value's escapes,
    // then quoting, then "%%" for "%".
    static std::vector<std::string> execArguments(const std::string& value);

private:
    std::string accountFolder() const;
    std::string execValue() const;

    std::string m_configHome;
    std::string m_program;
    std::string m_folder;
};

} // namespace horvane
