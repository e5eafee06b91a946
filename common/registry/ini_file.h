#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paloma {

// A value read from an INI file keeps at most this many characters: the classic read
// buffer holds 255 characters including its terminator.
inline constexpr std::size_t kIniMaxValueLength = 254;

// An INI file held in memory as its original lines, so that a rewrite keeps comments,
// blank lines, unknown sections and the order of everything it does not change.
// Section and key names compare without regard to ASCII letter case. Values are
// trimmed of surrounding blanks, and one pair of matching surrounding quotes is removed.
class IniFile {
public:
    // Reads the file; std::nullopt when it does not exist or cannot be read.
    static std::optional<IniFile> Load(const std::filesystem::path& path);
    static IniFile Parse(std::string_view text);

    // The value of `key` in `section`, cut to kIniMaxValueLength characters;
    // std::nullopt when the section or the key is missing. A present key with an
    // empty value gives an empty text.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // All keys of a section in file order (empty when the section is missing).
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets the value in place, or appends the key at the end of its section, or
    // appends the section at the end of the file. Returns false, changing nothing,
    // when a name or the value holds a line break, a key holds '=' or is empty, or a
    // section name holds ']'.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text, with the line ending the original used (LF for new files).
    std::string ToString() const;

private:
    std::vector<std::string> lines_;
    std::string lineEnd_ = "\n";
};

// Reads one value: the stored value, or `defaultValue` when the file, the section or
// the key is missing. Either is cut to kIniMaxValueLength characters.
std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view defaultValue);

// Writes one value, creating the file, the section and the key as needed, and rewrites
// the file atomically. Returns false when the value cannot be stored.
bool WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value);

}  // namespace paloma
