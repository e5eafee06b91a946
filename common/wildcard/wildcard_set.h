#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/wildcard/prefix_index.h"
#include "common/wildcard/wildcard.h"
#include "common/wildcard/wildcard_pattern.h"

namespace paloma {

// A list of wildcard patterns that answers "does any of them match this text?" exactly
// like a loop over the patterns would, without testing every pattern. Patterns are
// indexed by their literal prefix (the text before the first wildcard); patterns that
// begin with a wildcard are indexed by their literal suffix; only patterns with
// neither are tested on every call.
class WildcardSet {
public:
    WildcardSet() = default;
    explicit WildcardSet(const std::vector<std::string>& patterns,
                         Case letterCase = Case::Sensitive);

    bool MatchesAny(std::string_view text) const;

    bool empty() const { return patterns_.empty(); }
    std::size_t size() const { return patterns_.size(); }

private:
    std::vector<WildcardPattern> patterns_;
    PrefixIndex byPrefix_;
    PrefixIndex bySuffix_;  // keyed by the literal suffix written backwards
    std::vector<std::uint32_t> unanchored_;
    Case case_ = Case::Sensitive;
};

}  // namespace paloma
