/*
 * Checks Base64Coder::Encode against RFC 4648 test vectors and binary input, and checks that long
 * output stays on one line.
 */
#include "mailrun/base64_coder.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

TEST(Base64CoderTest, EncodesRfc4648Vectors) {
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0user\0pass", 10), "AHVzZXIAcGFzcw=="},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Base64Coder::Encode(row.in), row.out) << row.in;
}

TEST(Base64CoderTest, LongInputHasNoLineBreaks) {
    // 300 bytes are exactly 100 three-byte groups, giving 400 characters with no padding.
    const std::string encoded = Base64Coder::Encode(std::string(300, 'a'));
    EXPECT_EQ(encoded.size(), 400u);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace paloma
