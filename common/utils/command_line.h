#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paloma {

// Splits a command text into words the way a POSIX shell splits them, with nothing
// expanded: blanks (space, tab, newline) separate words; single quotes keep everything
// up to the next single quote; inside double quotes a backslash escapes only dollar,
// backquote, double quote, backslash and newline; outside quotes a backslash keeps the next
// character (and removes a backslash-newline pair). No variables, globs, tildes, redirections or
// separators:
// "$HOME", "*", ";" and "|" are plain characters.
// std::nullopt for an unclosed quote or a trailing lone backslash.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view text);

// Quotes one word so that SplitCommandLine gives it back unchanged, whatever it holds
// (blanks, quotes, backslashes): for a program path with blanks passed to StartApp.
std::string QuoteCommandWord(std::string_view word);

}  // namespace paloma
