#pragma once

#include <string>
#include <vector>

namespace paloma {

// Builds the command text the utility library splits like a shell: every
// word is single-quoted, so blanks, quotes and "$" stay inside their word.
class CommandText {
public:
    static std::string join(const std::vector<std::string>& words);
};

}  // namespace paloma
