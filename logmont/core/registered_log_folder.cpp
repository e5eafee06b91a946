/*
 * Opens the registry file only if it exists and returns the stored folder, or kUnregistered when
 * the file cannot be opened or the value is absent.
 */
#include "logmont/core/registered_log_folder.h"

#include "common/registry/mod_registry.h"
#include "common/registry/registry_store.h"

namespace paloma {

std::string RegisteredLogFolder::read(const std::filesystem::path& registryFile) {
    auto store = RegistryStore::Open(registryFile, OpenMode::MustExist);
    if (!store) return std::string(kUnregistered);
    ModRegistry registry(*store.value());
    return registry.ReadAppValue("Vantor", "Paloma", "Path", kUnregistered);
}

}  // namespace paloma
