/*
 * Splits a command text into words in one left-to-right scan. Blanks end the current word, and
 * each quote or backslash form appends its characters to the word being built. QuoteCommandWord
 * does the reverse: it wraps a word in single quotes that this scan reads back unchanged.
 */
#include "common/utils/command_line.h"

namespace paloma {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Characters a backslash escapes inside double quotes.
bool EscapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // A word exists once any character or quote of it was seen, so that "" is a word.
    bool inWord = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c)) {
            // A blank ends a word only if one was started, so a run of blanks gives no empty
            // words.
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        if (c == '\\') {
            // A backslash as the last character has nothing to escape, so the whole text is
            // rejected.
            if (i + 1 >= text.size()) return std::nullopt;
            // A backslash-newline pair is a line continuation: both characters vanish and no word
            // is started, so "ab\<newline>cd" gives abcd.
            if (text[i + 1] != '\n') {
                word += text[i + 1];
                inWord = true;
            }
            i += 2;
            continue;
        }
        if (c == '\'') {
            // Single quotes allow no escapes, so the next single quote always closes them.
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word.append(text.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
            continue;
        }
        if (c == '"') {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Any other backslash inside double quotes stays as written, so \x keeps both
                // characters.
                if (d == '\\' && i + 1 < text.size() && EscapableInDoubleQuotes(text[i + 1])) {
                    if (text[i + 1] != '\n') word += text[i + 1];
                    i += 2;
                    continue;
                }
                word += d;
                ++i;
            }
            // Reaching the end of the text inside double quotes rejects it.
            if (!closed) return std::nullopt;
            continue;
        }
        word += c;
        inWord = true;
        ++i;
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

std::string QuoteCommandWord(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) {
        // A single quote cannot stand inside single quotes: close, escape it, reopen.
        if (c == '\'') {
            // For example, it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

}  // namespace paloma
