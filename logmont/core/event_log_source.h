#pragma once

#include <string>
#include <vector>

namespace paloma {

// Where the viewer reads its lines from. The viewer never writes the log.
class EventLogSource {
public:
    enum class Status { Ok, Missing, Unreadable };

    struct Lines {
        Status status = Status::Ok;
        std::vector<std::string> lines;  // file order, line ends removed
    };

    virtual ~EventLogSource() = default;
    virtual Lines read() = 0;
    // The path named in the status bar.
    virtual const std::string& path() const = 0;
};

}  // namespace paloma
