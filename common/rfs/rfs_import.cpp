/*
 * Turns a plain text file into list entries. SplitLines cuts the text into lines, EntryFromLine
 * applies the star or dot rule to each, and Apply merges the results into a list, skipping exact
 * duplicates.
 */
#include "common/rfs/rfs_import.h"

#include <algorithm>
#include <unordered_set>

namespace paloma {

std::vector<std::string> RfsImport::SplitLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        lines.emplace_back(content.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one line end. For example, "a\r\n\r\nb" gives "a", "",
        // "b", and the loop stops at the end of the text without adding an empty last line.
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return lines;
}

std::string RfsImport::EntryFromLine(std::string line, RfsListKind kind) {
    if (kind == RfsListKind::Types) {
        if (!line.starts_with('.')) line.insert(line.begin(), '.');
        return line;
    }
    if (!line.ends_with('*')) line += '*';
    return line;
}

std::vector<std::string> RfsImport::Apply(std::vector<std::string> target,
                                          const std::vector<std::string>& lines, RfsListKind kind,
                                          ImportMode mode) {
    if (mode == ImportMode::Replace) target.clear();
    // Seeded from whatever the target holds after any clearing. Comparison is exact and
    // case-sensitive, so ".EXE" and ".exe" are different entries.
    std::unordered_set<std::string> held(target.begin(), target.end());
    for (const std::string& line : lines) {
        std::string entry = EntryFromLine(line, kind);
        if (!held.insert(entry).second) continue;
        target.push_back(std::move(entry));
    }
    return target;
}

}  // namespace paloma
