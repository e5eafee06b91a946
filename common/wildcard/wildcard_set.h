#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/wildcard/prefix_index.h"
#include "common/wildcard/wildcard.h"
#include "common/wildcard/wildcard_pattern.h"

namespace paloma {

// A list of wildcard patterns that answers "does any of them match this text?" exactly
// like a loop over the patterns would, without testing every pattern. Patterns are
// indexed by their literal prefix (the text before the first wildcard); patterns that
// begin with a wildcard are indexed by their literal suffix. Where many patterns have
// a longer literal run inside than at their ends ("http://*.example.com/*"), each of
// those is indexed by the rarest eight-byte piece of that run, looked up at every
// position of the text behind a bitmap that turns most positions away at once. Only
// the remaining patterns are tested on every call.
class WildcardSet {
public:
    WildcardSet() = default;
    explicit WildcardSet(const std::vector<std::string>& patterns,
                         Case letterCase = Case::Sensitive);

    bool MatchesAny(std::string_view text) const;

    bool empty() const { return patterns_.empty(); }
    std::size_t size() const { return patterns_.size(); }

private:
    void IndexInnerPieces(const std::vector<std::uint32_t>& inner);

    std::vector<WildcardPattern> patterns_;
    PrefixIndex byPrefix_;
    PrefixIndex bySuffix_;  // keyed by the literal suffix written backwards
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byInnerPiece_;
    std::vector<std::uint64_t> innerPieceBits_;  // which piece hashes occur at all
    std::vector<std::uint32_t> unanchored_;
    Case case_ = Case::Sensitive;
};

}  // namespace paloma
