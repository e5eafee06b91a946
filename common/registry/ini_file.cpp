/*
 * Holds an INI file as its lines of text and interprets them again on every call. Parse splits the
 * text and notes whether CRLF is used. Get, Keys and Set pass each line through ParseLine, and
 * ToString joins the lines again. Set only edits or inserts single lines, so every other line is
 * written back as it was, including a leading byte order mark, which ParseLine skips only while
 * reading. ReadIniString combines Load with Get; WriteIniString combines Load, Set and an atomic
 * rewrite.
 */
#include "common/registry/ini_file.h"

#include <fstream>
#include <sstream>

#include "common/utils/atomic_file.h"

namespace paloma {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    // Only spaces, tabs and carriage returns count as blanks; a text made only of blanks gives an
    // empty view.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Only ASCII letters are folded, so every other byte, UTF-8 sequences included, must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool HasSurroundingQuotes(std::string_view value) {
    // Both ends must hold the same quote character, so mixed quotes don't count, and a lone quote
    // character is too short.
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// Cuts a UTF-8 text to at most `limit` characters without splitting a character.
std::string CutToCharacters(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes have the form 10xxxxxx; every other byte starts a character. Example:
        // 253 'x' followed by two two-byte letters, limit 254. The lead byte of the second letter
        // sits at index 255 and is character 255, so the text is cut to its first 255 bytes.
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        if (startsCharacter && ++characters > limit) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

enum class LineKind { Other, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section name or key
    std::string_view value;  // entry value, trimmed, quotes kept
};

ParsedLine ParseLine(std::string_view line) {
    // The byte order mark is dropped from this view only; the stored line keeps it.
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    line = Trim(line);
    // Blank lines and lines starting with ';' are neither sections nor entries.
    if (line.empty() || line.front() == ';') return {};
    if (line.front() == '[') {
        std::string_view name = line.substr(1);
        // The name runs to the first ']', or to the end of the line when there is none; any text
        // after ']' is ignored.
        name = name.substr(0, name.find(']'));
        return {LineKind::Section, Trim(name), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    // Only the first '=' splits, so "back=a=b" gives the key "back" and the value "a=b". A ';'
    // after the '=' stays part of the value.
    return {LineKind::Entry, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A value with blanks at either end, or already in quotes, is written in double quotes
// so that the reader, which trims and removes one pair of quotes, gives it back as is.
std::string QuoteForWriting(std::string_view value) {
    // An empty value is written as nothing after the '='.
    if (value.empty()) return {};
    const bool blankAtEnd = value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                            value.back() == '\t';
    // A value with blanks at its ends gets a pair of double quotes. A value already in quotes gets
    // a second, outer pair, and the reader removes only that outer pair.
    if (blankAtEnd || HasSurroundingQuotes(value)) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

}  // namespace

std::optional<IniFile> IniFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    // Directories and other paths that are not regular files count as unreadable.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // Binary mode keeps carriage returns, which Parse removes itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return Parse(text.str());
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    // One CRLF anywhere in the text makes every rewritten line end in CRLF.
    if (text.find("\r\n") != std::string_view::npos) file.lineEnd_ = "\r\n";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        file.lines_.emplace_back(line);
        // A last line without a line end is kept, and a text ending in '\n' adds no empty last
        // line: "a\nb\n" and "a\nb" both give two lines.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return file;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    bool inSection = false;
    bool sectionSeen = false;
    for (const std::string& line : lines_) {
        ParsedLine parsed = ParseLine(line);
        if (parsed.kind == LineKind::Section) {
            // Only the first section of a name counts, as with the classic reader.
            if (inSection) return std::nullopt;
            inSection = !sectionSeen && EqualsIgnoringCase(parsed.name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        // Entries before the first header and entries in other sections are skipped; of two equal
        // keys, the first wins.
        if (!inSection || parsed.kind != LineKind::Entry) continue;
        if (!EqualsIgnoringCase(parsed.name, key)) continue;
        std::string_view value = parsed.value;
        // The quotes are removed after trimming, so blanks inside them survive.
        if (HasSurroundingQuotes(value)) value = value.substr(1, value.size() - 2);
        return CutToCharacters(value, kIniMaxValueLength);
    }
    return std::nullopt;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    bool inSection = false;
    for (const std::string& line : lines_) {
        ParsedLine parsed = ParseLine(line);
        if (parsed.kind == LineKind::Section) {
            // As in Get, only the first section of the name is listed; the loop stops at the next
            // header.
            if (inSection) break;
            inSection = EqualsIgnoringCase(parsed.name, section);
            continue;
        }
        if (inSection && parsed.kind == LineKind::Entry) keys.emplace_back(parsed.name);
    }
    return keys;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    // A line break would split the entry into more lines and so change the sections and keys of
    // the file.
    if (HoldsLineBreak(section) || HoldsLineBreak(key) || HoldsLineBreak(value)) return false;
    if (Trim(key).empty() || key.find('=') != std::string_view::npos) return false;
    if (section.find(']') != std::string_view::npos || Trim(section).empty()) return false;
    key = Trim(key);
    section = Trim(section);
    const std::string entry = std::string(key) + "=" + QuoteForWriting(value);

    std::optional<std::size_t> sectionLine;
    // Starting at the header means a key added to an empty section goes right after it, and blank
    // lines at the end of the section stay before the next header. Example: for "[Lang]",
    // "home=H", "", "[Tail]", lastContent is the "home=H" line, so "stop=Halt" goes in before the
    // blank line.
    std::size_t lastContent = 0;  // the last non-blank line of the section
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        ParsedLine parsed = ParseLine(lines_[i]);
        if (parsed.kind == LineKind::Section) {
            // Only the first section of the name is searched, as in Get.
            if (sectionLine) break;
            if (EqualsIgnoringCase(parsed.name, section)) sectionLine = lastContent = i;
            continue;
        }
        if (!sectionLine) continue;
        if (parsed.kind == LineKind::Entry && EqualsIgnoringCase(parsed.name, key)) {
            // Keep the key's spelling as it stands in the file.
            lines_[i] = std::string(parsed.name) + "=" + QuoteForWriting(value);
            return true;
        }
        if (!Trim(lines_[i]).empty()) lastContent = i;
    }
    if (sectionLine) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastContent) + 1, entry);
        return true;
    }
    // A blank line separates the new section from the text above it; none is added to an empty
    // file or after a blank last line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(entry);
    return true;
}

std::string IniFile::ToString() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + lineEnd_;
    return text;
}

std::string ReadIniString(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view defaultValue) {
    std::optional<IniFile> file = IniFile::Load(path);
    if (file) {
        if (std::optional<std::string> value = file->Get(section, key)) return *value;
    }
    // The default is cut as well, so the result never exceeds kIniMaxValueLength characters.
    return CutToCharacters(defaultValue, kIniMaxValueLength);
}

bool WriteIniString(const std::filesystem::path& path, std::string_view section,
                    std::string_view key, std::string_view value) {
    std::error_code error;
    // Load gives std::nullopt both for a missing file and for one it cannot read, so existence is
    // checked separately. A directory, for example, exists but does not load, so the write fails.
    const bool exists = std::filesystem::exists(path, error);
    std::optional<IniFile> file = IniFile::Load(path);
    // An existing file that cannot be read is not replaced by a new one.
    if (exists && !file) return false;
    // A missing file starts empty, and nothing is written unless Set accepts the value.
    if (!file) file = IniFile::Parse("");
    if (!file->Set(section, key, value)) return false;
    return WriteFileAtomically(path, file->ToString());
}

}  // namespace paloma
