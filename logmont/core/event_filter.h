#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "logmont/core/event_icon.h"

namespace paloma {

// The categories of the View menu. A category keeps a line when its filter
// text occurs anywhere in the message (plain, case-sensitive search), so
// "OK:" and "ok:" are different categories.
class EventFilter {
public:
    struct Category {
        std::string_view caption;
        std::string_view filterText;
        EventIcon icon;  // picture shown beside the menu item
    };
    static constexpr int kCount = 7;

    static const std::array<Category, kCount>& categories();
    // The filter for a View menu index 0..6; nothing for any other index.
    static std::optional<EventFilter> forIndex(int index);

    EventFilter() = default;

    int index() const { return index_; }
    std::string_view caption() const { return categories()[index_].caption; }
    bool matches(std::string_view message) const;

private:
    explicit EventFilter(int index) : index_(index) {}

    int index_ = 0;
};

}  // namespace paloma
