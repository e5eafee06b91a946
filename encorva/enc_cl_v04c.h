#pragma once

#include "encorva/scrambler.h"

namespace paloma {

// Scrambler class 4 of five; rotates by 3 bits.
class EncClV04c final : public Scrambler {
public:
    static constexpr std::int16_t kRotation = 3;
    EncClV04c() : Scrambler(kRotation) {}
};

}  // namespace paloma
