#include "common/wildcard/prefix_index.h"

namespace paloma {

PrefixIndex::PrefixIndex(std::vector<std::pair<std::string, std::uint32_t>> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorted keys list every key right after its prefixes, so a stack of the current
    // chain of prefixes gives each key's parent.
    std::vector<std::int32_t> chain;
    for (auto& [key, value] : entries) {
        if (keys_.empty() || keys_.back() != key) {
            while (!chain.empty() && !std::string_view(key).starts_with(keys_[chain.back()])) {
                chain.pop_back();
            }
            parents_.push_back(chain.empty() ? -1 : chain.back());
            chain.push_back(static_cast<std::int32_t>(keys_.size()));
            starts_.push_back(static_cast<std::uint32_t>(values_.size()));
            keys_.push_back(std::move(key));
        }
        values_.push_back(value);
    }
    starts_.push_back(static_cast<std::uint32_t>(values_.size()));
}

std::size_t PrefixIndex::SharedLength(std::string_view a, std::string_view b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

}  // namespace paloma
