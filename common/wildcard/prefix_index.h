#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace paloma {

// Maps literal keys to values and finds every key that is a prefix of a given text
// with one binary search.
//
// Why one search suffices: let p be the greatest key not above the text. Every key that
// is a prefix of the text is also a prefix of p (a key between them in sort order
// would contradict p's choice), and a prefix of p is a prefix of the text exactly when
// it is no longer than the part p shares with the text. So the index keeps, for each
// key, its longest proper prefix among the keys, and a lookup walks that chain from p.
class PrefixIndex {
public:
    PrefixIndex() = default;
    explicit PrefixIndex(std::vector<std::pair<std::string, std::uint32_t>> entries);

    bool empty() const { return keys_.empty(); }

    // Calls visit(value) for the value of every key that is a prefix of `text`, longest
    // key first, until visit returns true; returns whether it did.
    template <typename Visit>
    bool AnyPrefixOf(std::string_view text, Visit&& visit) const {
        const auto above =
            std::upper_bound(keys_.begin(), keys_.end(), text,
                             [](std::string_view t, const std::string& key) { return t < key; });
        if (above == keys_.begin()) return false;
        auto key = static_cast<std::int32_t>(above - keys_.begin() - 1);
        const std::size_t shared = SharedLength(keys_[key], text);
        while (key >= 0 && keys_[key].size() > shared)
            key = parents_[key];
        for (; key >= 0; key = parents_[key]) {
            for (std::uint32_t i = starts_[key]; i < starts_[key + 1]; ++i) {
                if (visit(values_[i])) return true;
            }
        }
        return false;
    }

private:
    static std::size_t SharedLength(std::string_view a, std::string_view b);

    std::vector<std::string> keys_;      // distinct, sorted
    std::vector<std::int32_t> parents_;  // longest proper prefix among keys_, or -1
    std::vector<std::uint32_t> starts_;  // values of key k: values_[starts_[k], starts_[k+1])
    std::vector<std::uint32_t> values_;
};

}  // namespace paloma
