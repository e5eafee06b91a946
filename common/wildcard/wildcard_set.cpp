/*
 * Sorts each valid pattern into one bucket when the set is built: the prefix index by literal
 * prefix, the suffix index by reversed literal suffix, the inner-piece map by the rarest
 * eight-byte window of its longest literal, or the unanchored list. MatchesAny consults the
 * buckets in that order and calls Matches only on the patterns a bucket yields. With
 * Case::Insensitive, both patterns and texts are lowered, so every index holds lowered bytes.
 */
#include "common/wildcard/wildcard_set.h"

#include <algorithm>
#include <cstring>

namespace paloma {
namespace {

constexpr std::size_t kPieceLength = sizeof(std::uint64_t);

// Below this many candidates a plain scan of them is cheaper than looking up every
// position of the text.
constexpr std::size_t kInnerIndexMinimum = 32;

// 20 bits give a bitmap of 2^20 bits, held in 16384 words of 64 bits.
constexpr int kBitmapBits = 20;

std::uint64_t Piece(const char* bytes) {
    std::uint64_t piece;
    // memcpy reads the eight bytes at any alignment.
    std::memcpy(&piece, bytes, kPieceLength);
    return piece;
}

std::size_t BitOf(std::uint64_t piece) {
    // Keeps the top kBitmapBits bits of the product as the bitmap position.
    return static_cast<std::size_t>((piece * 0x9E3779B97F4A7C15ull) >> (64 - kBitmapBits));
}

}  // namespace

WildcardSet::WildcardSet(const std::vector<std::string>& patterns, Case letterCase)
    : case_(letterCase) {
    std::vector<std::pair<std::string, std::uint32_t>> prefixes;
    std::vector<std::pair<std::string, std::uint32_t>> suffixes;
    // Keying on the literal prefix works because every match starts with it; a suffix is reversed
    // so that a suffix of the text becomes a prefix of the reversed text.
    const auto place = [&](std::uint32_t index) {
        const WildcardPattern& pattern = patterns_[index];
        if (!pattern.LiteralPrefix().empty()) {
            prefixes.emplace_back(std::string(pattern.LiteralPrefix()), index);
        } else if (!pattern.LiteralSuffix().empty()) {
            const std::string_view suffix = pattern.LiteralSuffix();
            suffixes.emplace_back(std::string(suffix.rbegin(), suffix.rend()), index);
        } else {
            unanchored_.push_back(index);
        }
    };

    std::vector<std::uint32_t> inner;
    patterns_.reserve(patterns.size());
    for (const std::string& text : patterns) {
        patterns_.emplace_back(letterCase == Case::Insensitive ? ToLowerAscii(text) : text);
        const WildcardPattern& pattern = patterns_.back();
        const auto index = static_cast<std::uint32_t>(patterns_.size() - 1);
        // Invalid patterns stay in patterns_ and count toward size(), but they enter no bucket, so
        // they never match.
        if (pattern.kind() == WildcardPattern::Kind::Invalid) continue;
        const std::size_t anchor = !pattern.LiteralPrefix().empty()
                                       ? pattern.LiteralPrefix().size()
                                       : pattern.LiteralSuffix().size();
        const std::size_t longest = pattern.LongestLiteral().size();
        if (pattern.kind() == WildcardPattern::Kind::General && longest >= kPieceLength &&
            longest > anchor) {
            inner.push_back(index);
            continue;
        }
        place(index);
    }
    // When there are too few inner patterns, they go to the prefix, suffix or unanchored buckets
    // instead.
    if (inner.size() < kInnerIndexMinimum) {
        std::for_each(inner.begin(), inner.end(), place);
    } else {
        IndexInnerPieces(inner);
    }
    byPrefix_ = PrefixIndex(std::move(prefixes));
    bySuffix_ = PrefixIndex(std::move(suffixes));
}

// Each pattern goes under the piece of its literal run that the fewest runs share, so a
// lookup finds few candidates even when the runs look alike ("*.site1.com/*",
// "*.site2.com/*", ...).
void WildcardSet::IndexInnerPieces(const std::vector<std::uint32_t>& inner) {
    std::unordered_map<std::uint64_t, std::uint32_t> frequency;
    for (const std::uint32_t index : inner) {
        const std::string_view run = patterns_[index].LongestLiteral();
        // Counts each eight-byte window of every run.
        for (std::size_t i = 0; i + kPieceLength <= run.size(); ++i)
            ++frequency[Piece(&run[i])];
    }
    innerPieceBits_.assign((std::size_t{1} << kBitmapBits) / 64, 0);
    for (const std::uint32_t index : inner) {
        const std::string_view run = patterns_[index].LongestLiteral();
        std::uint64_t rarest = Piece(run.data());
        for (std::size_t i = 1; i + kPieceLength <= run.size(); ++i) {
            const std::uint64_t piece = Piece(&run[i]);
            // The strict comparison keeps the earliest window among the least frequent ones.
            if (frequency[piece] < frequency[rarest]) rarest = piece;
        }
        byInnerPiece_[rarest].push_back(index);
        const std::size_t bit = BitOf(rarest);
        innerPieceBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

bool WildcardSet::MatchesAny(std::string_view text) const {
    if (patterns_.empty()) return false;
    std::string lowered;
    if (case_ == Case::Insensitive) {
        lowered = ToLowerAscii(text);
        // text now views lowered, which lives until the end of the call.
        text = lowered;
    }
    const auto matches = [&](std::uint32_t i) { return patterns_[i].Matches(text); };
    if (byPrefix_.AnyPrefixOf(text, matches)) return true;
    if (!bySuffix_.empty()) {
        const std::string reversed(text.rbegin(), text.rend());
        if (bySuffix_.AnyPrefixOf(reversed, matches)) return true;
    }
    if (!byInnerPiece_.empty()) {
        for (std::size_t i = 0; i + kPieceLength <= text.size(); ++i) {
            const std::uint64_t piece = Piece(text.data() + i);
            const std::size_t bit = BitOf(piece);
            // A clear bit means no indexed piece hashes to this position, so the map lookup is
            // skipped.
            if ((innerPieceBits_[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) continue;
            const auto found = byInnerPiece_.find(piece);
            if (found == byInnerPiece_.end()) continue;
            if (std::any_of(found->second.begin(), found->second.end(), matches)) return true;
        }
    }
    return std::any_of(unanchored_.begin(), unanchored_.end(), matches);
}

}  // namespace paloma
