#pragma once

#include <string>
#include <string_view>

#include "logmont/core/event_row.h"

namespace paloma {

// Turns boot.log lines into event rows, first line to last. It remembers the
// icon of the line before, because a start that follows anything but a stop
// marks a run that never closed cleanly.
class EventClassifier {
public:
    struct Result {
        EventRow row;
        // The message as logged (a stop code already cut off); category
        // filters search this text, not the shown one.
        std::string logMessage;
    };

    // `configFolder` is the folder registered by the kiosk; recovery comments
    // name the configuration file inside it.
    explicit EventClassifier(std::string configFolder);

    Result classify(std::string_view line);

    // The comment for the position ending an "!! XML Error at position" line.
    static std::string_view positionComment(int position);
    // Removes every category prefix from a message, wherever it occurs.
    static std::string removePrefixes(std::string message);

private:
    std::string configFolder_;
    EventIcon previous_ = EventIcon::Stop;
};

}  // namespace paloma
