#include "prepwell/core/mod_registry_writer.h"

namespace paloma {

void ModRegistryWriter::writeNumber(std::string_view root, std::string_view key,
                                    std::string_view name, std::int32_t value) {
    // A failed write leaves the old value; there is nobody to tell.
    registry_.WriteSetting(root, key, name, ValueKind::Number, RegistryValue::Number(value));
}

}  // namespace paloma
