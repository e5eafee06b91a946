#pragma once

#include <string>

#include "common/utils/utility_library.h"
#include "prepwell/core/program_launcher.h"

namespace paloma {

// Starts programs through the utility library, so no shell ever sees the path.
class UtilityProgramLauncher : public ProgramLauncher {
public:
    explicit UtilityProgramLauncher(UtilityLibrary& utilities) : utilities_(utilities) {}

    bool exists(const std::string& path) const override;
    bool start(const std::string& path) override;

private:
    UtilityLibrary& utilities_;
};

}  // namespace paloma
