#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "logmont/core/event_row.h"
#include "logmont/core/logmont_options.h"

namespace paloma {

// `logmont --text`: the rows the window would show, one a line on standard
// output, fields separated by tabs.
class EventTextReport {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 2;

    // `registeredFolder` is asked only when no --log file was named.
    static int run(const LogmontOptions& options,
                   const std::function<std::string()>& registeredFolder, std::ostream& out,
                   std::ostream& err);

    static void writeRows(const std::vector<EventRow>& rows, std::ostream& out);
};

}  // namespace paloma
