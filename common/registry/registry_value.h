#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace paloma {

// The six registry roots. Names compare without regard to letter case.
enum class RegistryRoot {
    CurrentUser,    // "HKCU"
    LocalMachine,   // "HKLM"
    Users,          // "HKU"
    DynamicData,    // "HKDD"
    CurrentConfig,  // "HKCC"
    ClassesRoot,    // "HKCR"
};

std::optional<RegistryRoot> ParseRegistryRoot(std::string_view name);
// The short upper-case name ("HKLM").
std::string_view RegistryRootName(RegistryRoot root);

// The three kinds of stored value.
enum class ValueKind {
    Text,     // "S"
    Boolean,  // "B": 0 (false) or -1 (true)
    Number,   // "D": 32-bit signed number
};

// Parses "S", "B" or "D" (either letter case).
std::optional<ValueKind> ParseValueKind(std::string_view code);
// "S", "B" or "D".
std::string_view ValueKindCode(ValueKind kind);

// One stored value. A text value uses `text`; a boolean or number value uses `number`
// (a boolean is always 0 or -1).
struct RegistryValue {
    ValueKind kind = ValueKind::Text;
    std::string text;
    std::int32_t number = 0;

    static RegistryValue Text(std::string value);
    static RegistryValue Boolean(bool value);
    static RegistryValue Number(std::int32_t value);

    bool IsTrue() const { return number != 0; }

    // The value as text: a text as it is, a number in decimal, a boolean as "-1" or "0".
    std::string ToText() const;

    // The value converted to another kind, when that loses nothing: a decimal text to a
    // number, a number to its decimal text, "0"/"-1"/"True"/"False" to a boolean, a
    // number to a boolean (non-zero is true). std::nullopt when it does not convert.
    std::optional<RegistryValue> ConvertTo(ValueKind target) const;

    bool operator==(const RegistryValue&) const = default;
};

}  // namespace paloma
