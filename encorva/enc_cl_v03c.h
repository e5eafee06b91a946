#pragma once

#include "encorva/scrambler.h"

namespace paloma {

// Scrambler class 3 of five; rotates by 5 bits.
class EncClV03c final : public Scrambler {
public:
    static constexpr std::int16_t kRotation = 5;
    EncClV03c() : Scrambler(kRotation) {}
};

}  // namespace paloma
