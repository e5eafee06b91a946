#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paloma {

// Authenticated encryption of short secrets for storage as registry text values.
//
// The key is a 256-bit generic hash of the key string; every encryption draws a fresh
// random nonce. The cipher text is base64 text (no line breaks) of a version byte, the
// nonce and the sealed plain text. A tampered, truncated or foreign cipher text, or one
// made with another key string, fails to decrypt: never any garbage text.
class SecretCipher {
public:
    // std::nullopt only when the crypto library cannot start.
    static std::optional<std::string> Encrypt(std::string_view plain, std::string_view keyString);
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view keyString);
};

}  // namespace paloma
