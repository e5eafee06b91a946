/*
 * Adds an address at the front unless an exact match is listed, first trimming the oldest entries
 * so ten remain.
 */
#include "kiosk/gate/address_history.h"

#include <algorithm>

namespace paloma {

void AddressHistory::Add(const std::string& url) {
    if (std::find(entries_.begin(), entries_.end(), url) != entries_.end()) return;
    if (entries_.size() >= kCapacity) entries_.resize(kCapacity - 1);
    entries_.insert(entries_.begin(), url);
}

}  // namespace paloma
