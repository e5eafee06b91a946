/*
 * Converts registry root names and value-kind codes to and from their enums, and builds and
 * converts RegistryValue. Both root directions scan one six-row table. Text values keep their
 * string, while booleans and numbers share the number field, with booleans stored as 0 or -1.
 * ConvertTo relies on ParseNumber for both text-to-number and text-to-boolean.
 */
#include "common/registry/registry_value.h"

#include <array>
#include <charconv>
#include <utility>

namespace paloma {
namespace {

constexpr std::array<std::pair<RegistryRoot, std::string_view>, 6> kRootNames{{
    {RegistryRoot::CurrentUser, "HKCU"},
    {RegistryRoot::LocalMachine, "HKLM"},
    {RegistryRoot::Users, "HKU"},
    {RegistryRoot::DynamicData, "HKDD"},
    {RegistryRoot::CurrentConfig, "HKCC"},
    {RegistryRoot::ClassesRoot, "HKCR"},
}};

// Upper-cases ASCII only: any byte outside a-z, including non-ASCII, passes unchanged, so
// comparisons ignore case for English letters only.
char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToUpper(a[i]) != ToUpper(b[i])) return false;
    }
    return true;
}

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    // from_chars refuses a leading '+', so it is dropped first; "+" alone becomes empty and is
    // refused below.
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Refuses empty text, values outside int32 (reported as out of range), and trailing
    // characters: "12a" stops at 'a' and fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<RegistryRoot> ParseRegistryRoot(std::string_view name) {
    for (const auto& [root, rootName] : kRootNames) {
        if (EqualsIgnoringCase(name, rootName)) return root;
    }
    return std::nullopt;
}

std::string_view RegistryRootName(RegistryRoot root) {
    for (const auto& [candidate, rootName] : kRootNames) {
        if (candidate == root) return rootName;
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

std::optional<ValueKind> ParseValueKind(std::string_view code) {
    if (code.size() != 1) return std::nullopt;
    switch (ToUpper(code.front())) {
        case 'S':
            return ValueKind::Text;
        case 'B':
            return ValueKind::Boolean;
        case 'D':
            return ValueKind::Number;
        default:
            return std::nullopt;
    }
}

std::string_view ValueKindCode(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text:
            return "S";
        case ValueKind::Boolean:
            return "B";
        case ValueKind::Number:
            return "D";
    }
    return "S";
}

RegistryValue RegistryValue::Text(std::string value) {
    return {ValueKind::Text, std::move(value), 0};
}

RegistryValue RegistryValue::Boolean(bool value) {
    return {ValueKind::Boolean, {}, value ? -1 : 0};
}

RegistryValue RegistryValue::Number(std::int32_t value) {
    return {ValueKind::Number, {}, value};
}

std::string RegistryValue::ToText() const {
    if (kind == ValueKind::Text) return text;
    return std::to_string(number);
}

std::optional<RegistryValue> RegistryValue::ConvertTo(ValueKind target) const {
    if (target == kind) {
        // Re-normalizes a boolean so any non-zero number becomes -1; a hand-built value holding 5
        // comes back holding -1.
        if (kind == ValueKind::Boolean) return Boolean(number != 0);
        return *this;
    }
    switch (target) {
        case ValueKind::Text:
            return Text(ToText());
        case ValueKind::Number:
            if (kind == ValueKind::Boolean) return Number(number);
            // The source here is Text. "42" gives 42, but " 42" fails because from_chars does not
            // skip spaces.
            if (std::optional<std::int32_t> parsed = ParseNumber(text)) return Number(*parsed);
            return std::nullopt;
        case ValueKind::Boolean:
            if (kind == ValueKind::Number) return Boolean(number != 0);
            // True/False in any case are tried before a number, so "5" gives true and "yes" fails.
            if (EqualsIgnoringCase(text, "True")) return Boolean(true);
            if (EqualsIgnoringCase(text, "False")) return Boolean(false);
            if (std::optional<std::int32_t> parsed = ParseNumber(text))
                return Boolean(*parsed != 0);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace paloma
