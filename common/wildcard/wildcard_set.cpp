#include "common/wildcard/wildcard_set.h"

#include <algorithm>

namespace paloma {
namespace {

std::size_t CommonPrefixLength(std::string_view a, std::string_view b) {
    const auto limit = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

}  // namespace

WildcardSet::WildcardSet(const std::vector<std::string>& patterns, Case letterCase)
    : case_(letterCase) {
    patterns_.reserve(patterns.size());
    for (const std::string& pattern : patterns) {
        patterns_.emplace_back(letterCase == Case::Insensitive ? ToLowerAscii(pattern) : pattern);
        const WildcardPattern& added = patterns_.back();
        const auto index = static_cast<std::uint32_t>(patterns_.size() - 1);
        if (added.kind() == WildcardPattern::Kind::Invalid) continue;
        if (!added.LiteralPrefix().empty()) {
            byPrefix_.push_back({std::string(added.LiteralPrefix()), index});
        } else if (!added.LiteralSuffix().empty()) {
            const std::string_view suffix = added.LiteralSuffix();
            bySuffix_.push_back({std::string(suffix.rbegin(), suffix.rend()), index});
        } else {
            unanchored_.push_back(index);
        }
    }
    const auto byText = [](const Key& a, const Key& b) { return a.text < b.text; };
    std::sort(byPrefix_.begin(), byPrefix_.end(), byText);
    std::sort(bySuffix_.begin(), bySuffix_.end(), byText);
}

bool WildcardSet::MatchesAny(std::string_view text) const {
    if (patterns_.empty()) return false;
    std::string lowered;
    if (case_ == Case::Insensitive) {
        lowered = ToLowerAscii(text);
        text = lowered;
    }
    if (AnyMatchAmong(byPrefix_, text, text)) return true;
    if (!bySuffix_.empty()) {
        const std::string reversed(text.rbegin(), text.rend());
        if (AnyMatchAmong(bySuffix_, reversed, text)) return true;
    }
    return std::any_of(unanchored_.begin(), unanchored_.end(),
                       [&](std::uint32_t i) { return patterns_[i].Matches(text); });
}

// Visits every key that is a prefix of `lookup`, longest first, and tests the patterns
// behind it against `text`. The greatest key not above the current bound is either a
// prefix of the bound, or it shares some first characters with it; in the second case
// no longer prefix can exist (it would sort between that key and the bound), so the
// bound shrinks to the shared part. Each step shortens the bound, so a lookup costs at
// most one binary search per character of the text and usually a handful.
bool WildcardSet::AnyMatchAmong(const std::vector<Key>& keys, std::string_view lookup,
                                std::string_view text) const {
    const auto keyBelow = [](std::string_view bound, const Key& key) { return bound < key.text; };
    auto end = keys.end();
    std::string_view bound = lookup;
    while (!bound.empty()) {
        const auto above = std::upper_bound(keys.begin(), end, bound, keyBelow);
        if (above == keys.begin()) return false;
        const std::string& key = std::prev(above)->text;
        if (!bound.starts_with(key)) {
            bound = bound.substr(0, CommonPrefixLength(bound, key));
            end = std::prev(above);
            continue;
        }
        auto same = above;
        while (same != keys.begin() && std::prev(same)->text == key) {
            --same;
            if (patterns_[same->pattern].Matches(text)) return true;
        }
        end = same;
        bound = bound.substr(0, key.size() - 1);
    }
    return false;
}

}  // namespace paloma
