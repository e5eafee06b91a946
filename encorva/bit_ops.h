#pragma once

#include <cstdint>

namespace paloma {

// The one bit operation the scramblers need: an 8-bit rotation whose input saturates.
class BitOps {
public:
    // Direction codes of BitRot.
    static constexpr std::int16_t BRight = 1;
    static constexpr std::int16_t BLeft = 0;

    // Rotates `number` by `positions` bits, right when `direction` is BRight and left
    // otherwise. The number is first clamped to 0..255: 255 and above give 255,
    // negative numbers give 0. A count of zero or less leaves the value as it is.
    // Returns 0..255.
    static std::int16_t BitRot(std::int16_t direction, std::int16_t positions, std::int16_t number);
};

}  // namespace paloma
