#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace paloma {

// The drop-down history of the address box: at most ten distinct addresses,
// newest first. An address already listed keeps its place.
class AddressHistory {
public:
    static constexpr std::size_t kCapacity = 10;

    void Add(const std::string& url);
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

}  // namespace paloma
