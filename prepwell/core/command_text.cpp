/*
 * Joins words into one command text, each word single-quoted so the word splits back out whole.
 */
#include "prepwell/core/command_text.h"

namespace paloma {

std::string CommandText::join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += '\'';
        for (char c : word) {
            if (c == '\'') {
                // This ends the quoted run, adds an escaped quote and reopens the quote, so "it's"
                // becomes 'it'\''s'.
                text += "'\\''";
            } else {
                text += c;
            }
        }
        text += '\'';
    }
    return text;
}

}  // namespace paloma
