#include "common/wildcard/wildcard_set.h"

#include <algorithm>

namespace paloma {

WildcardSet::WildcardSet(const std::vector<std::string>& patterns, Case letterCase)
    : case_(letterCase) {
    std::vector<std::pair<std::string, std::uint32_t>> prefixes;
    std::vector<std::pair<std::string, std::uint32_t>> suffixes;
    patterns_.reserve(patterns.size());
    for (const std::string& pattern : patterns) {
        patterns_.emplace_back(letterCase == Case::Insensitive ? ToLowerAscii(pattern) : pattern);
        const WildcardPattern& added = patterns_.back();
        const auto index = static_cast<std::uint32_t>(patterns_.size() - 1);
        if (added.kind() == WildcardPattern::Kind::Invalid) continue;
        if (!added.LiteralPrefix().empty()) {
            prefixes.emplace_back(std::string(added.LiteralPrefix()), index);
        } else if (!added.LiteralSuffix().empty()) {
            const std::string_view suffix = added.LiteralSuffix();
            suffixes.emplace_back(std::string(suffix.rbegin(), suffix.rend()), index);
        } else {
            unanchored_.push_back(index);
        }
    }
    byPrefix_ = PrefixIndex(std::move(prefixes));
    bySuffix_ = PrefixIndex(std::move(suffixes));
}

bool WildcardSet::MatchesAny(std::string_view text) const {
    if (patterns_.empty()) return false;
    std::string lowered;
    if (case_ == Case::Insensitive) {
        lowered = ToLowerAscii(text);
        text = lowered;
    }
    const auto matches = [&](std::uint32_t i) { return patterns_[i].Matches(text); };
    if (byPrefix_.AnyPrefixOf(text, matches)) return true;
    if (!bySuffix_.empty()) {
        const std::string reversed(text.rbegin(), text.rend());
        if (bySuffix_.AnyPrefixOf(reversed, matches)) return true;
    }
    return std::any_of(unanchored_.begin(), unanchored_.end(), matches);
}

}  // namespace paloma
