#include "encorva/bit_ops.h"

#include <algorithm>

namespace paloma {

std::int16_t BitOps::BitRot(std::int16_t direction, std::int16_t positions, std::int16_t number) {
    const unsigned value = static_cast<unsigned>(std::clamp<int>(number, 0, 255));
    // Eight single-bit rotations bring the value back, so only the rest counts.
    const unsigned steps = positions > 0 ? static_cast<unsigned>(positions) % 8 : 0;
    if (steps == 0) return static_cast<std::int16_t>(value);
    const unsigned rotated = direction == BRight ? (value >> steps) | (value << (8 - steps))
                                                 : (value << steps) | (value >> (8 - steps));
    return static_cast<std::int16_t>(rotated & 0xFF);
}

}  // namespace paloma
