/*
 * Tests that SecretCipher round-trips secrets and that its cipher text is single-line base64 with
 * a fresh nonce each time. Another key string, a changed character, truncation, extension or
 * foreign text must all give nullopt.
 */
#include "common/utils/secret_cipher.h"

#include <gtest/gtest.h>

#include <set>

namespace paloma {
namespace {

// The same key string that PlatformSettings gives as its default keyString.
constexpr std::string_view kKey = "5813946027318462";

TEST(SecretCipherTest, RoundTripsWithTheSameKeyString) {
    // Covers an empty secret, UTF-8 bytes with quotes and separators, a 1000-byte secret and an
    // embedded zero byte.
    for (std::string plain :
         {std::string(), std::string("admin"), std::string("p\xC3\xA4ss w=rd;'\""),
          std::string(1000, 'x'), std::string("a\0b", 3)}) {
        std::optional<std::string> cipher = SecretCipher::Encrypt(plain, kKey);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(SecretCipher::Decrypt(*cipher, kKey), plain);
    }
}

TEST(SecretCipherTest, CipherTextIsSingleLineTextAndFreshEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        std::string cipher = SecretCipher::Encrypt("lumbrok", kKey).value();
        EXPECT_EQ(cipher.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos)
            << cipher;
        EXPECT_EQ(cipher.find("lumbrok"), std::string::npos);
        seen.insert(cipher);
    }
    // Five distinct texts from the same plain text and key show that each encryption draws a new
    // nonce.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(SecretCipherTest, AnotherKeyStringFails) {
    std::string cipher = SecretCipher::Encrypt("secret", kKey).value();
    EXPECT_EQ(SecretCipher::Decrypt(cipher, "5813946027318463"), std::nullopt);
    EXPECT_EQ(SecretCipher::Decrypt(cipher, ""), std::nullopt);
}

TEST(SecretCipherTest, EveryTamperedCharacterFails) {
    const std::string cipher = SecretCipher::Encrypt("secret", kKey).value();
    // Changing any one character flips bits of the version, the nonce, the sealed text
    // or the tag, or breaks the base64 text.
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        std::string tampered = cipher;
        // A character that is already 'A' becomes 'B', so every position gets a different
        // character.
        tampered[i] = tampered[i] == 'A' ? 'B' : 'A';
        if (tampered == cipher) continue;
        EXPECT_EQ(SecretCipher::Decrypt(tampered, kKey), std::nullopt) << "position " << i;
    }
}

TEST(SecretCipherTest, TruncatedExtendedAndForeignValuesFail) {
    const std::string cipher = SecretCipher::Encrypt("secret", kKey).value();
    // Covers a text with its last four characters cut, which loses the end of the tag, a text cut
    // to eight characters, and additions at the end. It also covers empty text, short plain words,
    // and text that is not base64 at all. AAAAAAAAAAAA decodes to nine bytes, below the minimum
    // length.
    for (std::string bad : {cipher.substr(0, cipher.size() - 4), cipher.substr(0, 8),
                            cipher + "AAAA", cipher + " ", std::string(), std::string("admin"),
                            std::string("not base64 at all!"), std::string("AAAAAAAAAAAA")}) {
        EXPECT_EQ(SecretCipher::Decrypt(bad, kKey), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace paloma
