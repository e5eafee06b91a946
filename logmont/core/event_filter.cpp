/*
 * Holds the seven View menu categories in one static table and tests a logged message against the
 * chosen category's filter text.
 */
#include "logmont/core/event_filter.h"

namespace paloma {

const std::array<EventFilter::Category, EventFilter::kCount>& EventFilter::categories() {
    // Order matches the View menu indices. Index 0 has empty filter text, so it keeps every line.
    static const std::array<Category, kCount> table{{
        {"All Events", "", EventIcon::Information},
        {"Start Up", ">>", EventIcon::CleanStart},
        {"Shutdown", "<<", EventIcon::Stop},
        {"Information Messages", "OK:", EventIcon::Information},
        {"Automatic Error Recovery", "!!", EventIcon::Recovery},
        {"User Changes", "ok:", EventIcon::UserChange},
        {"Security Issues", "??", EventIcon::Security},
    }};
    return table;
}

std::optional<EventFilter> EventFilter::forIndex(int index) {
    // An out-of-range index such as 7 or -1 gives no filter rather than a clamped one.
    if (index < 0 || index >= kCount) return std::nullopt;
    return EventFilter(index);
}

bool EventFilter::matches(std::string_view message) const {
    std::string_view text = categories()[index_].filterText;
    if (text.empty()) return true;
    return message.find(text) != std::string_view::npos;
}

}  // namespace paloma
