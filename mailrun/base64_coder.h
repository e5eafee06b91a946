#pragma once

#include <string>
#include <string_view>

namespace paloma {

// Base64 per RFC 4648: standard alphabet, "=" padding, no line breaks.
class Base64Coder {
public:
    static std::string Encode(std::string_view bytes);
};

}  // namespace paloma
