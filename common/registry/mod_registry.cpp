/*
 * Routes setting reads and writes by a target string. A root name goes to a RegistryStore, an
 * existing regular file goes to the INI file code, and anything else gives the default or
 * NoTarget. The store is either borrowed at construction or opened from registryFile_ on first
 * use. Values are converted with RegistryValue::ConvertTo to the requested kind and are stored as
 * text in INI files. ReadText, ReadBoolean, ReadNumber and the App and User helpers wrap
 * ReadSetting and WriteSetting with fixed kinds and targets.
 */
#include "common/registry/mod_registry.h"

#include <system_error>

#include "common/registry/ini_file.h"

namespace paloma {
namespace {

enum class TargetKind { Registry, IniFile, None };

struct Target {
    TargetKind kind = TargetKind::None;
    RegistryRoot root = RegistryRoot::CurrentUser;
};

// A root name wins over a file of the same name; anything else must be an existing
// regular file to count as an INI file.
Target ResolveTarget(std::string_view target) {
    if (std::optional<RegistryRoot> root = ParseRegistryRoot(target)) {
        return {TargetKind::Registry, *root};
    }
    std::error_code error;
    // The file must already exist, so writes never create an INI file; a missing file gives
    // NoTarget.
    if (!target.empty() && std::filesystem::is_regular_file(std::filesystem::path(target), error)) {
        return {TargetKind::IniFile, {}};
    }
    return {};
}

}  // namespace

// The borrowed store must outlive this object, and it is used instead of opening any file.
ModRegistry::ModRegistry(RegistryStore& store) : borrowed_(&store) {}

ModRegistry::ModRegistry(std::filesystem::path registryFile)
    : registryFile_(std::move(registryFile)) {}

ModRegistry::~ModRegistry() = default;

// A failed Open leaves owned_ empty, so the next call tries again and callers must handle a null
// result.
RegistryStore* ModRegistry::Store() {
    if (borrowed_) return borrowed_;
    if (owned_) return owned_.get();
    StoreResult<std::unique_ptr<RegistryStore>> opened = RegistryStore::Open(registryFile_);
    if (opened) owned_ = std::move(opened.value());
    return owned_.get();
}

RegistryValue ModRegistry::ReadSetting(std::string_view target, std::string_view section,
                                       std::string_view name, ValueKind kind,
                                       const RegistryValue& defaultValue) {
    const Target resolved = ResolveTarget(target);
    if (resolved.kind == TargetKind::IniFile) {
        const std::filesystem::path file(target);
        // Text reads go through ReadIniString, so both the stored value and the default are cut to
        // kIniMaxValueLength characters.
        if (kind == ValueKind::Text) {
            return RegistryValue::Text(ReadIniString(file, section, name, defaultValue.ToText()));
        }
        std::optional<IniFile> ini = IniFile::Load(file);
        std::optional<std::string> text = ini ? ini->Get(section, name) : std::nullopt;
        if (!text) return defaultValue;
        // Other kinds are converted from the stored text; text that does not convert gives the
        // default.
        return RegistryValue::Text(*text).ConvertTo(kind).value_or(defaultValue);
    }
    if (resolved.kind == TargetKind::None) return defaultValue;

    RegistryStore* store = Store();
    if (!store) return defaultValue;
    StoreResult<std::optional<RegistryValue>> stored = store->Get(resolved.root, section, name);
    // A store error and a missing value both fall back to the default.
    if (!stored || !stored.value()) return defaultValue;
    return stored.value()->ConvertTo(kind).value_or(defaultValue);
}

SettingStatus ModRegistry::WriteSetting(std::string_view target, std::string_view section,
                                        std::string_view name, ValueKind kind,
                                        const RegistryValue& value) {
    const Target resolved = ResolveTarget(target);
    // The target is checked before the value, so a bad value sent to a missing target reports
    // NoTarget.
    if (resolved.kind == TargetKind::None) return SettingStatus::NoTarget;
    std::optional<RegistryValue> converted = value.ConvertTo(kind);
    if (!converted) return SettingStatus::BadValue;

    if (resolved.kind == TargetKind::IniFile) {
        // INI files hold only text, so the converted value is written in its text form.
        return WriteIniString(std::filesystem::path(target), section, name, converted->ToText())
                   ? SettingStatus::Ok
                   : SettingStatus::Failed;
    }
    RegistryStore* store = Store();
    if (!store) return SettingStatus::Failed;
    return store->Set(resolved.root, section, name, *converted) ? SettingStatus::Ok
                                                                : SettingStatus::Failed;
}

SettingStatus ModRegistry::DeleteSetting(std::string_view target, std::string_view section,
                                         std::string_view name) {
    const Target resolved = ResolveTarget(target);
    if (resolved.kind == TargetKind::None) return SettingStatus::NoTarget;
    if (resolved.kind == TargetKind::IniFile) {
        // Nothing is removed from an INI file: the key stays with an empty value, which Get then
        // gives as an empty text rather than as missing.
        return WriteIniString(std::filesystem::path(target), section, name, "")
                   ? SettingStatus::Ok
                   : SettingStatus::Failed;
    }
    RegistryStore* store = Store();
    if (!store) return SettingStatus::Failed;
    return store->Remove(resolved.root, section, name) ? SettingStatus::Ok : SettingStatus::Failed;
}

std::string ModRegistry::ReadText(std::string_view target, std::string_view section,
                                  std::string_view name, std::string_view defaultValue) {
    return ReadSetting(target, section, name, ValueKind::Text,
                       RegistryValue::Text(std::string(defaultValue)))
        .text;
}

bool ModRegistry::ReadBoolean(std::string_view target, std::string_view section,
                              std::string_view name, bool defaultValue) {
    // The default goes in with the same kind, so a missing or unconvertible setting gives it back
    // unchanged.
    return ReadSetting(target, section, name, ValueKind::Boolean,
                       RegistryValue::Boolean(defaultValue))
        .IsTrue();
}

std::int32_t ModRegistry::ReadNumber(std::string_view target, std::string_view section,
                                     std::string_view name, std::int32_t defaultValue) {
    return ReadSetting(target, section, name, ValueKind::Number,
                       RegistryValue::Number(defaultValue))
        .number;
}

// Example: ("A", "B") gives Software\A\B with single backslashes.
std::string ModRegistry::AppKey(std::string_view company, std::string_view application) {
    return "Software\\" + std::string(company) + "\\" + std::string(application);
}

std::string ModRegistry::ReadAppValue(std::string_view company, std::string_view application,
                                      std::string_view name, std::string_view defaultValue) {
    // Application values are read from and written to "HKLM", while WriteUserNumber writes under
    // "HKCU".
    return ReadText("HKLM", AppKey(company, application), name, defaultValue);
}

SettingStatus ModRegistry::WriteAppValue(std::string_view company, std::string_view application,
                                         std::string_view name, std::string_view text) {
    return WriteSetting("HKLM", AppKey(company, application), name, ValueKind::Text,
                        RegistryValue::Text(std::string(text)));
}

SettingStatus ModRegistry::WriteUserNumber(std::string_view company, std::string_view application,
                                           std::string_view name, std::int32_t number) {
    return WriteSetting("HKCU", AppKey(company, application), name, ValueKind::Number,
                        RegistryValue::Number(number));
}

}  // namespace paloma
