#pragma once

#include <string>

#include "logmont/core/event_icon.h"

namespace paloma {

// One row of the event list, exactly as the window and the text mode show it.
struct EventRow {
    EventIcon icon = EventIcon::Information;
    std::string message;
    std::string date;  // dd/mm/yyyy
    std::string time;
    std::string comment;

    friend bool operator==(const EventRow&, const EventRow&) = default;
};

}  // namespace paloma
