#pragma once

#include "common/registry/mod_registry.h"
#include "prepwell/core/registry_writer.h"

namespace paloma {

// Number values through the shared registry module, which creates the key.
class ModRegistryWriter : public RegistryWriter {
public:
    explicit ModRegistryWriter(ModRegistry& registry) : registry_(registry) {}

    void writeNumber(std::string_view root, std::string_view key, std::string_view name,
                     std::int32_t value) override;

private:
    ModRegistry& registry_;
};

}  // namespace paloma
