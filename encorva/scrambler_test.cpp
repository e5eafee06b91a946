/*
 * Checks the scrambler classes against the stored format: the fixed offset and rotations, a known
 * scrambled sample, and round trips of every 7-bit code. It also covers saturation above the
 * highest kept code, empty input, the length limits, short or non-hex input, and how scrambled
 * output packs into bytes. The helpers build one instance of each class and scramble with ECVA's
 * success asserted.
 */
#include "encorva/scrambler.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "encorva/enc_cl_v01c.h"
#include "encorva/enc_cl_v02c.h"
#include "encorva/enc_cl_v03c.h"
#include "encorva/enc_cl_v04c.h"
#include "encorva/enc_cl_v05c.h"
#include "encorva/encryption_zipper.h"

namespace paloma {
namespace {

// The order here must match the expected rotation list in ConstantsAreFixed.
std::vector<std::unique_ptr<Scrambler>> AllClasses() {
    std::vector<std::unique_ptr<Scrambler>> classes;
    classes.push_back(std::make_unique<EncClV01c>());
    classes.push_back(std::make_unique<EncClV02c>());
    classes.push_back(std::make_unique<EncClV03c>());
    classes.push_back(std::make_unique<EncClV04c>());
    classes.push_back(std::make_unique<EncClV05c>());
    return classes;
}

std::string Scramble(const Scrambler& s, std::string_view plain) {
    // Pre-filled so that a failed ECVA, which leaves its target untouched, shows up as "unset" in
    // a mismatch.
    std::string out = "unset";
    EXPECT_TRUE(s.ECVA(plain, out));
    return out;
}

// These values are stored in every .rfs file ever written: they must never change.
TEST(Scrambler, ConstantsAreFixed) {
    EXPECT_EQ(Scrambler::kOffset, 21);
    const std::vector<int> expected = {6, 2, 5, 3, 7};
    std::vector<int> actual;
    for (const auto& s : AllClasses())
        actual.push_back(s->rotation());
    EXPECT_EQ(actual, expected);
    // Five distinct rotations, so no two classes scramble alike.
    EXPECT_EQ(std::set<int>(actual.begin(), actual.end()).size(), 5u);
    EXPECT_EQ(Scramble(EncClV01c(), "http://a.com/\r"), "F52626163D1111D90DE1120A1188");
}

TEST(Scrambler, EverySevenBitCharacterRoundTripsThroughEveryClass) {
    std::string ascii;
    for (int c = 0; c < 128; ++c)
        ascii += static_cast<char>(c);
    for (const auto& s : AllClasses()) {
        const std::string scrambled = Scramble(*s, ascii);
        // Two uppercase hex digits per input character, with no other symbols.
        ASSERT_EQ(scrambled.size(), 2 * ascii.size());
        EXPECT_EQ(scrambled.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        std::string back;
        ASSERT_TRUE(s->ECVB(scrambled, back)) << "rotation " << s->rotation();
        EXPECT_EQ(back, ascii) << "rotation " << s->rotation();
    }
}

TEST(Scrambler, CodesAboveTheOffsetLimitSaturate) {
    const char highest = static_cast<char>(Scrambler::kHighestKeptCode);
    const std::string kept(1, highest);
    // Codes 235 and 255 both come out as "FF", and "FF" decodes back to 234, so such characters
    // return as the highest kept code.
    const std::string tooHigh = {static_cast<char>(Scrambler::kHighestKeptCode + 1),
                                 static_cast<char>(255)};
    for (const auto& s : AllClasses()) {
        std::string back;
        ASSERT_TRUE(s->ECVB(Scramble(*s, kept), back));
        EXPECT_EQ(back, kept);
        EXPECT_EQ(Scramble(*s, tooHigh), "FFFF");
        ASSERT_TRUE(s->ECVB("FFFF", back));
        EXPECT_EQ(back, std::string(2, highest));
    }
}

TEST(Scrambler, EmptyTextStaysEmpty) {
    for (const auto& s : AllClasses()) {
        std::string out = "previous";
        ASSERT_TRUE(s->ECVA("", out));
        EXPECT_EQ(out, "");
        out = "previous";
        ASSERT_TRUE(s->ECVB("", out));
        EXPECT_EQ(out, "");
    }
}

TEST(Scrambler, FailedCallsKeepTheTarget) {
    const EncClV01c s;
    std::string out = "previous";
    // 32767 characters is one over the limit for ECVA; the 32766 below is accepted and gives 65532
    // digits.
    EXPECT_FALSE(s.ECVA(std::string(32767, 'a'), out));
    EXPECT_EQ(out, "previous");
    EXPECT_FALSE(s.ECVB(std::string(32768, '0'), out));
    EXPECT_EQ(out, "previous");
    // "00" rotates to 0, which lies below the offset: ECVA never writes it.
    EXPECT_FALSE(s.ECVB("C200", out));
    EXPECT_EQ(out, "previous");
    EXPECT_TRUE(s.ECVA(std::string(32766, 'a'), out));
    EXPECT_EQ(out.size(), 2u * 32766);
}

TEST(Scrambler, OddLengthAndNonHexInputDoNotOverread) {
    const EncClV01c s;
    std::string out;
    // A last single digit reads alone; "G" reads as 0 which is below the offset.
    EXPECT_TRUE(s.ECVB(Scramble(s, "ab") + "F", out));
    // The trailing "F" reads as 15; rotated left by 6 that is 195, and minus the offset it gives
    // 174.
    EXPECT_EQ(out, std::string("ab") + static_cast<char>(195 - Scrambler::kOffset));
    EXPECT_FALSE(s.ECVB("GG", out));
}

// Some ordinary characters of an address pack into the bytes CR and LF; the .rfs
// reader must cope with them.
TEST(Scrambler, DotAndLetterMPackToLineEndBytes) {
    const EncryptionZipper zipper;
    // '.' is 46, plus 21 is 67, which rotates to 0x0D and packs to CR; 'm' is 109, plus 21 is 130,
    // which rotates to 0x0A, LF.
    EXPECT_EQ(zipper.CompressData(Scramble(EncClV01c(), ".")), "\r");
    EXPECT_EQ(zipper.CompressData(Scramble(EncClV01c(), "m")), "\n");
}

}  // namespace
}  // namespace paloma
