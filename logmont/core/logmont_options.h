#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logmont/core/event_viewer_presenter.h"

namespace paloma {

// The viewer's command line. The choice between the window and the text mode
// is made here, before any toolkit object exists, so that `--text` runs on a
// machine without a display.
struct LogmontOptions {
    enum class Mode { Window, Text, Help };

    Mode mode = Mode::Window;
    int filter = 0;
    SortOrder order = SortOrder::NewestFirst;
    std::optional<std::string> logFile;
    // Arguments the viewer does not know; the window mode leaves them to the
    // toolkit (-platform, -display ...), the text mode refuses them.
    std::vector<std::string> unknown;

    struct Parsed;
    static Parsed parse(const std::vector<std::string>& args);
    static const char* helpText();
};

struct LogmontOptions::Parsed {
    std::optional<LogmontOptions> options;
    std::string error;  // set when options is empty
};

}  // namespace paloma
