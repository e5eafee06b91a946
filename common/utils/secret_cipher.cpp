/*
 * Encrypts and decrypts short secrets with libsodium's XChaCha20-Poly1305 AEAD, using a key hashed
 * from a key string. The output packs a version byte, a random nonce and the sealed text into one
 * base64 string. Both methods derive the key afresh and wipe it after use. The version byte is
 * also passed as additional data, so it is authenticated along with the body.
 */
#include "common/utils/secret_cipher.h"

#include <sodium.h>

#include <array>
#include <vector>

namespace paloma {
namespace {

// Written as the first byte and passed as associated data. Decrypt refuses any other value.
constexpr unsigned char kFormatVersion = 1;
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Separates these keys from any other use of the same key string.
constexpr std::string_view kKeyContext = "paloma stored secret v1";

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// The context string is the hash key and the key string is the message. The output is exactly the
// key size the cipher needs, so the same key string hashed under another context gives another
// key.
Key DeriveKey(std::string_view keyString) {
    Key key{};
    crypto_generichash(key.data(), key.size(),
                       reinterpret_cast<const unsigned char*>(keyString.data()), keyString.size(),
                       reinterpret_cast<const unsigned char*>(kKeyContext.data()),
                       kKeyContext.size());
    return key;
}

}  // namespace

std::optional<std::string> SecretCipher::Encrypt(std::string_view plain,
                                                 std::string_view keyString) {
    if (sodium_init() < 0) return std::nullopt;
    Key key = DeriveKey(keyString);

    // version byte | nonce | sealed text with its tag
    std::vector<unsigned char> sealed(1 + kNonceSize + plain.size() + kTagSize);
    sealed[0] = kFormatVersion;
    unsigned char* nonce = sealed.data() + 1;
    randombytes_buf(nonce, kNonceSize);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, &sealedLength, reinterpret_cast<const unsigned char*>(plain.data()),
        plain.size(), sealed.data(), 1, nullptr, nonce, key.data());
    sodium_memzero(key.data(), key.size());

    // ENCODED_LEN counts the terminating zero, so 46 bytes give 64 characters plus that zero.
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), kBase64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64Variant);
    text.resize(text.size() - 1);  // the encoder's terminating zero
    return text;
}

std::optional<std::string> SecretCipher::Decrypt(std::string_view cipher,
                                                 std::string_view keyString) {
    if (sodium_init() < 0) return std::nullopt;
    // Every four characters decode to at most three bytes, so this size always has room; three
    // bytes are spare.
    std::vector<unsigned char> sealed(cipher.size() / 4 * 3 + 3);
    std::size_t sealedLength = 0;
    const char* end = nullptr;
    if (sodium_base642bin(sealed.data(), sealed.size(), cipher.data(), cipher.size(), nullptr,
                          &sealedLength, &end, kBase64Variant) != 0) {
        return std::nullopt;
    }
    // The decoder stops at the first character it cannot read. Anything left over, such as a
    // trailing blank, rejects the text.
    if (end != cipher.data() + cipher.size()) return std::nullopt;
    // A shorter text cannot hold the version, nonce and tag, and the length arithmetic below needs
    // at least this much.
    if (sealedLength < 1 + kNonceSize + kTagSize) return std::nullopt;
    if (sealed[0] != kFormatVersion) return std::nullopt;

    Key key = DeriveKey(keyString);
    const unsigned char* nonce = sealed.data() + 1;
    const unsigned char* body = nonce + kNonceSize;
    const std::size_t bodyLength = sealedLength - 1 - kNonceSize;
    std::string plain(bodyLength - kTagSize, '\0');
    unsigned long long plainLength = 0;
    const int opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &plainLength, nullptr, body, bodyLength,
        sealed.data(), 1, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    // Authentication fails for a wrong key, any changed byte or a changed version byte, and the
    // partly written plain text is then dropped.
    if (opened != 0) return std::nullopt;
    plain.resize(plainLength);
    return plain;
}

}  // namespace paloma
