#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace paloma {

// The byte transform shared by the five scrambler classes EncClV01c to EncClV05c. Each
// character code gets the fixed offset kOffset added, is clamped to 255 and rotated
// right by the class's own count; the result is written as two uppercase hexadecimal
// digits. It is an obfuscation, not a cipher.
//
// kOffset and the rotation counts are part of the stored .rfs format: changing any of
// them makes existing list files unreadable.
class Scrambler {
public:
    static constexpr std::int16_t kOffset = 21;
    // The highest character code that survives a round trip; higher codes come back
    // as this one.
    static constexpr int kHighestKeptCode = 255 - kOffset;

    // Scrambles `plain` into `scrambled` (two hexadecimal digits per character).
    // Returns false, leaving `scrambled` untouched, for texts over 32766 characters.
    [[nodiscard]] bool ECVA(std::string_view plain, std::string& scrambled) const;

    // Undoes ECVA of the same class. Returns false, leaving `plain` untouched, for
    // texts over 32766 characters and for a pair that decodes below the offset, which
    // ECVA never produces.
    [[nodiscard]] bool ECVB(std::string_view scrambled, std::string& plain) const;

    std::int16_t rotation() const { return rotation_; }

protected:
    explicit Scrambler(std::int16_t rotation) : rotation_(rotation) {}

private:
    std::int16_t rotation_;
};

}  // namespace paloma
