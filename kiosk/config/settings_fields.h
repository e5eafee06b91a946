#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kiosk/config/kiosk_settings.h"

namespace paloma {

// One key of config.xml and the field of KioskSettings it fills.
struct SettingField {
    const char* key;
    std::variant<bool KioskSettings::*, std::int16_t KioskSettings::*, std::string KioskSettings::*>
        member;
};

inline constexpr int kSettingCount = 33;
// The read position written after the last key, for errors while the mail
// settings, the credit rate or screensaver.xml are loaded.
inline constexpr int kPositionAfterKeys = 33;

// The keys in the order the load reads them; the index is the read position.
const std::array<SettingField, kSettingCount>& SettingFieldsInReadOrder();

// Value conversions of config.xml. Booleans are "True"/"False" in any letter
// case or a number (0 false); integers are decimal within the type's range.
std::optional<bool> ParseSettingBoolean(std::string_view text);
std::optional<std::int16_t> ParseSettingInt16(std::string_view text);
std::optional<std::int32_t> ParseSettingInt32(std::string_view text);
std::string FormatSettingBoolean(bool value);

// Reads `text` into the field; false when it does not convert.
bool AssignSettingField(KioskSettings& settings, const SettingField& field, std::string_view text);
std::string FormatSettingField(const KioskSettings& settings, const SettingField& field);

}  // namespace paloma
