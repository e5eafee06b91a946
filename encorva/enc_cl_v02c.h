#pragma once

#include "encorva/scrambler.h"

namespace paloma {

// Scrambler class 2 of five; rotates by 2 bits.
class EncClV02c final : public Scrambler {
public:
    static constexpr std::int16_t kRotation = 2;
    EncClV02c() : Scrambler(kRotation) {}
};

}  // namespace paloma
