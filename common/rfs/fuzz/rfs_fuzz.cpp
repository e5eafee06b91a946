// libFuzzer target for the .rfs reader and the wildcard matcher. The first input byte
// picks what the rest feeds:
//   0  the bytes of an .rfs file: decoding must never fail unsafely, a decodable file
//      must pack back to the same bytes, and the loaded list must answer like a loop
//   1  "pattern\ntext" for the matcher, checked against a simple reference on ASCII
//   2  "text\npattern\npattern..." for the indexed set, checked against a plain loop
//   3  the same with many patterns that have literal runs inside
// Built and run by run_fuzz.sh.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/rfs/rfs.h"
#include "common/rfs/rfs_file.h"
#include "common/rfs/rfs_import.h"
#include "common/wildcard/wildcard.h"
#include "common/wildcard/wildcard_pattern.h"
#include "common/wildcard/wildcard_set.h"

namespace {

using paloma::Case;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsAscii(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Whole-text wildcard match by dynamic programming over ASCII text: slow but obvious.
bool ReferenceMatch(std::string_view text, std::string_view pattern) {
    if (!paloma::IsValidWildcard(pattern)) return false;
    // The pattern as elements: '*', '?', '#', a group "[...]" or one literal character.
    std::vector<std::string_view> elements;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '[') {
            elements.push_back(pattern.substr(i, 1));
            continue;
        }
        const std::size_t body = pattern[i + 1] == '!' ? i + 2 : i + 1;
        const std::size_t close = pattern.find(']', body);
        elements.push_back(pattern.substr(i, close - i + 1));
        i = close;
    }
    const auto one = [](std::string_view e, char c) {
        if (e == "?") return true;
        if (e == "#") return c >= '0' && c <= '9';
        if (e.size() == 1 || e[0] != '[') return e[0] == c;
        const bool negated = e[1] == '!';
        const std::string_view set = e.substr(negated ? 2 : 1, e.size() - (negated ? 3 : 2));
        bool in = false;
        for (std::size_t k = 0; k < set.size(); ++k) {
            if (k + 2 < set.size() && set[k + 1] == '-') {
                in = in || (c >= set[k] && c <= set[k + 2]);
                k += 2;
            } else {
                in = in || set[k] == c;
            }
        }
        return in != negated;
    };
    // can[j]: the first i characters of text can be matched by the first j elements.
    std::vector<char> can(elements.size() + 1, 0);
    can[0] = 1;
    for (std::size_t j = 1; j <= elements.size(); ++j) {
        can[j] = can[j - 1] && elements[j - 1] == "*";
    }
    for (const char c : text) {
        std::vector<char> next(elements.size() + 1, 0);
        for (std::size_t j = 1; j <= elements.size(); ++j) {
            const std::string_view e = elements[j - 1];
            next[j] = e == "*" ? (can[j] || next[j - 1]) : (can[j - 1] && one(e, c));
        }
        can.swap(next);
    }
    return can[elements.size()];
}

std::vector<std::string> Lines(std::string_view s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl = s.find('\n'); nl != std::string_view::npos; nl = s.find('\n', start)) {
        lines.emplace_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    lines.emplace_back(s.substr(start));
    return lines;
}

bool AnyByLoop(const std::vector<std::string>& patterns, std::string_view text) {
    for (const std::string& pattern : patterns) {
        if (paloma::WildcardMatch(text, pattern, Case::Insensitive)) return true;
    }
    return false;
}

void FuzzFileReader(std::string_view bytes) {
    const paloma::RfsFile::Text unpacked = paloma::RfsFile::Unpack(bytes);
    if (!unpacked.status.ok()) {
        Check(!unpacked.status.message.empty());
        return;
    }
    const paloma::RfsFile::Text packed = paloma::RfsFile::Pack(unpacked.text);
    Check(packed.status.ok() && packed.text == bytes);

    // Load the entries as the kiosk would and probe with a few addresses.
    std::vector<std::string> entries;
    std::size_t start = 0;
    const std::string& text = unpacked.text;
    if (!text.empty()) {
        for (std::size_t cr = text.find('\r'); cr != std::string::npos;
             cr = text.find('\r', start)) {
            entries.push_back(text.substr(start, cr - start));
            start = cr + 1;
        }
        entries.push_back(text.substr(start));
    }
    paloma::RFS rfs;
    rfs.SetRFSList(entries);
    rfs.SetBadFiles(entries);
    rfs.RFSon(paloma::FilterState::On);
    std::vector<std::string> nonEmpty;
    std::vector<std::string> types;
    for (const std::string& entry : entries) {
        if (!entry.empty()) nonEmpty.push_back(entry);
        types.push_back("*" + entry);
    }
    for (const std::string& address : entries) {
        // A list of empty entries is not an empty list: it allows nothing.
        const bool expected =
            entries.empty() || AnyByLoop(nonEmpty, address) || address.starts_with("http://res://");
        Check(rfs.RFSTest(address) == expected);
        Check(rfs.ParseFileType(address, paloma::SkipRFS::Yes) == !AnyByLoop(types, address));
    }
}

void FuzzMatcher(std::string_view input) {
    const std::size_t nl = input.find('\n');
    if (nl == std::string_view::npos) return;
    const std::string_view pattern = input.substr(0, nl);
    const std::string_view text = input.substr(nl + 1);
    const bool matched = paloma::WildcardMatch(text, pattern);
    Check(paloma::WildcardPattern(std::string(pattern)).Matches(text) == matched);
    if (IsAscii(pattern) && IsAscii(text)) Check(ReferenceMatch(text, pattern) == matched);
    paloma::WildcardMatch(text, pattern, Case::Insensitive);
}

enum class Crowd { No, Yes };

// With Crowd::Yes every pattern also appears wrapped in "*...*" often enough that the
// set indexes the literal runs inside the patterns.
void FuzzSet(std::string_view input, Crowd crowd) {
    std::vector<std::string> lines = Lines(input);
    const std::string text = lines.front();
    lines.erase(lines.begin());
    if (crowd == Crowd::Yes && !lines.empty()) {
        const std::size_t count = lines.size();
        for (std::size_t k = 0; k < 40; ++k)
            lines.push_back("*" + lines[k % count] + "*");
    }
    const paloma::WildcardSet set(lines, Case::Insensitive);
    Check(set.MatchesAny(text) == AnyByLoop(lines, text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            FuzzFileReader(input);
            break;
        case 1:
            FuzzMatcher(input);
            break;
        case 2:
            FuzzSet(input, Crowd::No);
            break;
        default:
            FuzzSet(input, Crowd::Yes);
            break;
    }
    return 0;
}
