#pragma once

namespace paloma {

// Restart and power-off of the machine. Both return at once; the system ends
// the kiosk like every other program. False when the request was refused.
class Power {
public:
    virtual ~Power() = default;
    virtual bool restart() = 0;
    virtual bool powerOff() = 0;
};

}  // namespace paloma
