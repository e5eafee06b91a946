#pragma once

namespace paloma {

// The picture shown in front of an event row; the numbers are the row icons
// the viewer has always used and the first column of `logmont --text`.
enum class EventIcon {
    CleanStart = 1,
    Stop = 2,
    Information = 3,
    UserChange = 4,
    Recovery = 5,
    UncleanStart = 6,
    Security = 7,
};

}  // namespace paloma
