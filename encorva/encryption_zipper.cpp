/*
 * Converts between hexadecimal text and packed characters with the shared hex helpers, refusing
 * inputs longer than kEncorvaMaxTextLength.
 */
#include "encorva/encryption_zipper.h"

#include "encorva/hex_text.h"

namespace paloma {

std::optional<std::string> EncryptionZipper::CompressData(std::string_view encString) const {
    if (encString.size() > kEncorvaMaxTextLength) return std::nullopt;
    std::string packed;
    packed.reserve((encString.size() + 1) / 2);
    // Steps two digits at a time; for an odd length, substr gives a last one-digit piece, which is
    // read on its own.
    for (std::size_t i = 0; i < encString.size(); i += 2) {
        packed += static_cast<char>(ReadHexPair(encString.substr(i, 2)));
    }
    return packed;
}

std::optional<std::string> EncryptionZipper::InflateData(std::string_view zipString) const {
    if (zipString.size() > kEncorvaMaxTextLength) return std::nullopt;
    std::string hex;
    hex.reserve(zipString.size() * 2);
    for (const char c : zipString)
        AppendHexPair(hex, static_cast<unsigned char>(c));
    return hex;
}

}  // namespace paloma
