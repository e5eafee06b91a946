#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace paloma {

// Packs hexadecimal text into characters and back: the second step of storing a list.
class EncryptionZipper {
public:
    // One character per pair of hexadecimal digits (a last single digit reads alone),
    // so "4142" gives "AB" and "414" gives "A" and the character 4. Nothing for texts
    // over 32766 characters.
    std::optional<std::string> CompressData(std::string_view encString) const;

    // Two uppercase hexadecimal digits per character: "AB" gives "4142". Nothing for
    // texts over 32766 characters.
    std::optional<std::string> InflateData(std::string_view zipString) const;
};

}  // namespace paloma
