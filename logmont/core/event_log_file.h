#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logmont/core/event_log_source.h"

namespace paloma {

// The boot.log file on disk, read whole at every load so that lines the kiosk
// appended meanwhile show up.
class EventLogFile : public EventLogSource {
public:
    explicit EventLogFile(std::string path);

    // The log inside a registered folder; an unregistered folder is "nopath".
    static std::string pathInFolder(std::string_view folder);
    // The folder holding a log file: it stands for the registered folder when
    // a file is named on the command line.
    static std::string folderOf(const std::string& file);
    // Splits at CR LF, LF or a lone CR; empty lines carry nothing and are dropped.
    static std::vector<std::string> splitLines(std::string_view text);

    Lines read() override;
    const std::string& path() const override { return path_; }

private:
    std::string path_;
};

}  // namespace paloma
