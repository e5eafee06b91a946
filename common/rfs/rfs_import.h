#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace paloma {

// Which of the two lists an entry belongs to.
enum class RfsListKind { Urls, Types };

// Whether an import adds to the target list or replaces it.
enum class ImportMode { Add, Replace };

// The rules for importing a plain text file into a list: every line becomes one entry;
// a web-site line gets "*" appended unless it already ends with one, a file-type line
// gets "." put in front unless it already starts with one. An empty line therefore
// becomes "*" (which allows every address) or ".".
class RfsImport {
public:
    // The lines of a text file; CR LF, CR and LF all end a line, and a final line end
    // adds no empty line.
    static std::vector<std::string> SplitLines(std::string_view content);

    static std::string EntryFromLine(std::string line, RfsListKind kind);

    // Appends every entry made from `lines` that `target` does not yet hold exactly, in
    // order; ImportMode::Replace empties the target first.
    static std::vector<std::string> Apply(std::vector<std::string> target,
                                          const std::vector<std::string>& lines, RfsListKind kind,
                                          ImportMode mode);
};

}  // namespace paloma
