#pragma once

#include <cstdint>
#include <string_view>

namespace paloma {

// Writes one 32-bit number value into the registry, creating its key. A write
// that fails leaves the value as it was and is not reported.
class RegistryWriter {
public:
    virtual ~RegistryWriter() = default;
    virtual void writeNumber(std::string_view root, std::string_view key, std::string_view name,
                             std::int32_t value) = 0;
};

}  // namespace paloma
