/*
 * Checks MimeEncoder's transformations against fixed input and output pairs, plus properties of
 * longer output. Every quoted-printable line must stay within 76 characters without cutting an
 * escape, and encoded words must fold before a character would be split. Normalising and then
 * dot-stuffing must leave no early end-of-data mark.
 */
#include "mailrun/mime_encoder.h"

#include <gtest/gtest.h>

#include "mailrun/base64_coder.h"

namespace paloma {
namespace {

TEST(MimeEncoderTest, NormalizesEveryLineEndToCrLf) {
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\n", "\r\n"},
        {"", ""},
    };
    // The "a\r\r\nb" row covers a bare CR followed by a real CR LF, and the empty row shows that
    // empty input stays empty.
    for (const auto& row : rows)
        EXPECT_EQ(MimeEncoder::NormalizeLineEnds(row.in), row.out);
}

TEST(MimeEncoderTest, DotStuffsLineStartsOnly) {
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {".", ".."},
        {".hidden", "..hidden"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb"},
        {"a.b\r\n..x", "a.b\r\n...x"},
        {"no dots", "no dots"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MimeEncoder::DotStuff(row.in), row.out) << row.in;
}

TEST(MimeEncoderTest, BareLfCannotEndTheDataEarly) {
    // "\n.\n" would end the data on some servers; after normalising and stuffing the only
    // CR LF "." CR LF left is the one the client sends itself.
    const std::string body = "first\n.\nMAIL FROM:<x@y.z>\n";
    // The order matters: dot-stuffing looks only after an LF, so normalising first turns every
    // bare line end into CR LF before the dots are doubled.
    const std::string wire = MimeEncoder::DotStuff(MimeEncoder::NormalizeLineEnds(body));
    EXPECT_EQ(wire, "first\r\n..\r\nMAIL FROM:<x@y.z>\r\n");
    EXPECT_EQ(wire.find("\r\n.\r\n"), std::string::npos);
}

TEST(MimeEncoderTest, QuotedPrintable) {
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {"plain", "plain"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr=C3=BC=C3=9Fe"},
        {"a=b", "a=3Db"},
        {"trailing \r\nnext\t", "trailing=20\r\nnext=09"},
        {"x\r\n.", "x\r\n."},
    };
    // The last rows show that only trailing blanks and tabs are escaped. A dot after a line end is
    // left alone, since dot-stuffing is DotStuff's job.
    for (const auto& row : rows)
        EXPECT_EQ(MimeEncoder::QuotedPrintable(row.in), row.out);
}

TEST(MimeEncoderTest, QuotedPrintableKeepsLinesShortAndEscapesWhole) {
    // 100 bytes that all need escaping make 300 characters, enough to force several soft breaks.
    const std::string encoded = MimeEncoder::QuotedPrintable(std::string(100, '\xe9') + "\r\nok");
    std::size_t start = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find("\r\n", start);
        if (end == std::string::npos) end = encoded.size();
        const std::string line = encoded.substr(start, end - start);
        EXPECT_LE(line.size(), 76u) << line;
        // A soft break never cuts an "=XX" escape.
        if (!line.empty() && line.back() == '=') {
            // Every character before the soft-break "=" on these lines belongs to a
            // three-character escape, so the count before it is a multiple of 3.
            EXPECT_EQ((line.size() - 1) % 3, 0u) << line;
        }
        start = end + 2;
    }
    EXPECT_EQ(encoded.substr(encoded.size() - 4), "\r\nok");
}

TEST(MimeEncoderTest, EncodedWordsNeverSplitACharacter) {
    EXPECT_EQ(MimeEncoder::EncodedWords("Gr\xc3\xbc\xc3\x9f"
                                        "e"),
              "=?UTF-8?B?R3LDvMOfZQ==?=");
    // 30 two-byte characters: 60 bytes, more than one word holds.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "\xc3\xa9";
    const std::string words = MimeEncoder::EncodedWords(text);
    const std::size_t fold = words.find("\r\n ");
    ASSERT_NE(fold, std::string::npos);
    EXPECT_LE(fold, 75u);
    // The first word carries 44 bytes (22 characters), not 45 (a cut character).
    EXPECT_EQ(words.substr(0, fold), "=?UTF-8?B?" + Base64Coder::Encode(text.substr(0, 44)) + "?=");
}

TEST(MimeEncoderTest, AsciiAndLineLengthChecks) {
    EXPECT_TRUE(MimeEncoder::IsAscii("Hello, world\r\n"));
    EXPECT_FALSE(MimeEncoder::IsAscii("caf\xc3\xa9"));
    EXPECT_TRUE(MimeEncoder::LinesFit("abc\r\nde", 3));
    EXPECT_FALSE(MimeEncoder::LinesFit("abcd\r\nde", 3));
    EXPECT_FALSE(MimeEncoder::LinesFit("ab\r\ndef", 2));
}

}  // namespace
}  // namespace paloma
