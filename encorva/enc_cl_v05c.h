#pragma once

#include "encorva/scrambler.h"

namespace paloma {

// Scrambler class 5 of five; rotates by 7 bits.
class EncClV05c final : public Scrambler {
public:
    static constexpr std::int16_t kRotation = 7;
    EncClV05c() : Scrambler(kRotation) {}
};

}  // namespace paloma
