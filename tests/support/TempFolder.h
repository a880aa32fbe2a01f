#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace horvane {

// A fresh folder that only its owner may enter, made under a base folder (the system's
// temporary folder unless given) and removed with everything in it when the object goes. It
// does not name or clean the files a test puts inside; a test that cannot have its folder
// fails at once, since files written elsewhere could meet another test's.
class TempFolder {
public:
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string name = (base / "horvane-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(),
                                    "no temporary folder under " + base.string());
        }
        m_path = name;
    }

    ~TempFolder() {
        // A test may have taken the folder's own rights away to see a write fail.
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // The folder's path ending in a slash, as the program keeps the folders it names files in.
    std::string slashed() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

} // namespace horvane
