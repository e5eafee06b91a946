#pragma once

#include <cstdint>

namespace paloma {

// Maps the engine's load errors to the statuses the kiosk's error handling
// knows: HTTP statuses stay as they are; network errors become the download
// error codes (0x800C00xx) the error texts are keyed by.
class EngineErrorStatus {
public:
    enum class Domain { Http, Network, Other };

    // 0 when the error is no error for the kiosk (an aborted or superseded load).
    static std::int32_t fromEngine(Domain domain, int code);

    static constexpr std::int32_t downloadError(int low) {
        return static_cast<std::int32_t>(0x800C0000u | static_cast<std::uint32_t>(low));
    }
};

}  // namespace paloma
