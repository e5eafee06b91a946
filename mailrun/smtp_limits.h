#pragma once

#include <chrono>

namespace paloma {

// Per-step time limits of one SMTP dialogue. RFC 5321 section 4.5.3.2 asks clients to wait
// minutes for each reply; a kiosk user waits in front of a frozen screen, so the limits are
// shorter but still cover a greeting pause (about 6 s) and a slow content filter after the
// end-of-data mark. Each limit bounds one step from the moment its command was sent.
struct SmtpLimits {
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds greeting{30000};
    std::chrono::milliseconds command{30000};
    std::chrono::milliseconds tlsHandshake{15000};
    std::chrono::milliseconds dataEnd{60000};
    std::chrono::milliseconds quit{5000};
};

}  // namespace paloma
