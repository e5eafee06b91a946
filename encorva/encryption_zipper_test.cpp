/*
 * Checks both directions of EncryptionZipper: known pairs, odd and non-digit input, a round trip
 * over every byte value, and the exact length limit.
 */
#include "encorva/encryption_zipper.h"

#include <gtest/gtest.h>

#include <string>

namespace paloma {
namespace {

TEST(EncryptionZipper, PacksAndUnpacksHexPairs) {
    const EncryptionZipper zipper;
    EXPECT_EQ(zipper.InflateData("AB"), "4142");
    EXPECT_EQ(zipper.CompressData("4142"), "AB");
    EXPECT_EQ(zipper.CompressData("414"), std::string("A\x04"));
    EXPECT_EQ(zipper.InflateData(""), "");
    EXPECT_EQ(zipper.CompressData(""), "");
    EXPECT_EQ(zipper.InflateData(std::string("\x00\xFF\r\n", 4)), "00FF0D0A");
    EXPECT_EQ(zipper.CompressData("00ff0D0a"), std::string("\x00\xFF\r\n", 4));
    // Reading stops at the first character that is not a hexadecimal digit.
    EXPECT_EQ(zipper.CompressData("4GG4"), std::string("\x04\x00", 2));
}

// Inflating all 256 byte values yields 512 digits, and compressing them must restore every byte,
// including zero and values above 127.
TEST(EncryptionZipper, EveryByteSurvivesInflateThenCompress) {
    const EncryptionZipper zipper;
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const auto hex = zipper.InflateData(all);
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->size(), 512u);
    EXPECT_EQ(zipper.CompressData(*hex), all);
}

// Each call accepts 32766 characters and refuses one more; the cap counts input characters for hex
// text and packed text alike.
TEST(EncryptionZipper, RefusesTextsOverTheLimit) {
    const EncryptionZipper zipper;
    EXPECT_TRUE(zipper.InflateData(std::string(32766, 'x')));
    EXPECT_FALSE(zipper.InflateData(std::string(32767, 'x')));
    EXPECT_TRUE(zipper.CompressData(std::string(32766, 'A')));
    EXPECT_FALSE(zipper.CompressData(std::string(32767, 'A')));
}

}  // namespace
}  // namespace paloma
