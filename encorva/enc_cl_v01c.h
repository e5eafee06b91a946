#pragma once

#include "encorva/scrambler.h"

namespace paloma {

// Scrambler class 1 of five; rotates by 6 bits.
// This is the class the .rfs list files are stored with.
class EncClV01c final : public Scrambler {
public:
    static constexpr std::int16_t kRotation = 6;
    EncClV01c() : Scrambler(kRotation) {}
};

}  // namespace paloma
