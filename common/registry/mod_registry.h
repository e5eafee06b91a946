#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/registry/registry_store.h"
#include "common/registry/registry_value.h"

namespace paloma {

// Outcome of a write or delete; Ok is 0.
enum class SettingStatus : int {
    Ok = 0,
    Failed = 1,    // the store or the file could not be written
    BadValue = 2,  // the value does not convert to the requested kind, or cannot be stored
    NoTarget = 3,  // the target is neither a root name nor an existing file: nothing done
};

// The one module through which every registry value and INI key is read, written and
// deleted.
//
// The target is a registry root name ("HKCU", "HKLM", "HKU", "HKDD", "HKCC", "HKCR", any
// letter case), for which the section is the key path below the root; or the path of
// an existing file, which is an INI file (section = INI section, name = INI key); or
// neither, for which reads give the default and writes and deletes change nothing.
//
// Values that cannot be read give their defaults; a value of another kind than asked
// for is converted when that loses nothing, else the default is given.
class ModRegistry {
public:
    // Works on a store the caller owns.
    explicit ModRegistry(RegistryStore& store);
    // Opens the registry file at its first use; while it cannot be opened, reads give
    // their defaults and writes fail (the next call tries again).
    explicit ModRegistry(std::filesystem::path registryFile);
    ~ModRegistry();

    RegistryValue ReadSetting(std::string_view target, std::string_view section,
                              std::string_view name, ValueKind kind,
                              const RegistryValue& defaultValue);
    SettingStatus WriteSetting(std::string_view target, std::string_view section,
                               std::string_view name, ValueKind kind, const RegistryValue& value);
    // Removes a registry value (a missing one is no error); for an INI target writes
    // an empty value for the key.
    SettingStatus DeleteSetting(std::string_view target, std::string_view section,
                                std::string_view name);

    // Typed shorthands of ReadSetting / WriteSetting.
    std::string ReadText(std::string_view target, std::string_view section, std::string_view name,
                         std::string_view defaultValue);
    bool ReadBoolean(std::string_view target, std::string_view section, std::string_view name,
                     bool defaultValue);
    std::int32_t ReadNumber(std::string_view target, std::string_view section,
                            std::string_view name, std::int32_t defaultValue);

    // Text value `name` of HKLM, key "Software\" company "\" application.
    std::string ReadAppValue(std::string_view company, std::string_view application,
                             std::string_view name, std::string_view defaultValue);
    SettingStatus WriteAppValue(std::string_view company, std::string_view application,
                                std::string_view name, std::string_view text);
    // 32-bit number value `name` of HKCU, key "Software\" company "\" application.
    SettingStatus WriteUserNumber(std::string_view company, std::string_view application,
                                  std::string_view name, std::int32_t number);

    // "Software\" company "\" application.
    static std::string AppKey(std::string_view company, std::string_view application);

private:
    RegistryStore* Store();

    RegistryStore* borrowed_ = nullptr;
    std::filesystem::path registryFile_;
    std::unique_ptr<RegistryStore> owned_;
};

}  // namespace paloma
