/*
 * Ties each config.xml key to a KioskSettings member through a variant of pointers to members, and
 * converts values between text and those member types. SettingFieldsInReadOrder returns one static
 * table whose index is the read position. AssignSettingField picks a parser by the variant's
 * alternative and leaves the member unchanged when the text does not convert. FormatSettingField
 * produces text that the matching parser accepts again: True/False for booleans and plain decimal
 * for integers.
 */
#include "kiosk/config/settings_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/wildcard/wildcard.h"

namespace paloma {

namespace {

using S = KioskSettings;

// Strips only spaces and tabs, so " \t42 " becomes "42". A trailing CR or LF stays in place and
// makes a numeric value fail.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Takes an optional sign followed by decimal digits only, so "+12" gives 12 while "1e3", "0x10"
// and a lone "-" give nothing. Text over 20 characters is refused before conversion;
// "-9223372036854775808" is exactly 20.
std::optional<long long> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    }
    // strtoll needs a NUL-terminated string, which a string_view does not promise. errno is
    // cleared first because strtoll sets it only on overflow.
    const std::string copy(text);
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace

const std::array<SettingField, kSettingCount>& SettingFieldsInReadOrder() {
    // Built once on first use. There are 33 rows and each key appears once. The variant
    // alternative of a row decides how its value is parsed and formatted.
    static const std::array<SettingField, kSettingCount> fields{{
        {"SNB", &S::SNB},         {"SAB", &S::SAB},           {"TBP", &S::TBP},
        {"SBV", &S::SBV},         {"MBV", &S::MBV},           {"PBV", &S::PBV},
        {"KBV", &S::KBV},         {"RFSURL", &S::RFSURL},     {"RFSFILE", &S::RFSFILE},
        {"DHP", &S::DHP},         {"PSE", &S::PSE},           {"SSE1", &S::SSE1},
        {"SSE2", &S::SSE2},       {"SSE3", &S::SSE3},         {"WMS", &S::WMS},
        {"URLPATH", &S::URLPATH}, {"FILEPATH", &S::FILEPATH}, {"UCC", &S::UCC},
        {"TPP", &S::TPP},         {"DNP", &S::DNP},           {"IIM", &S::IIM},
        {"IMT", &S::IMT},         {"MFA", &S::MFA},           {"MFL", &S::MFL},
        {"IMP", &S::IMP},         {"SFA", &S::SFA},           {"ABSE", &S::ABSE},
        {"ScBV", &S::ScBV},       {"CHP", &S::CHP},           {"LOBV", &S::LOBV},
        {"DISC", &S::DISC},       {"SMSG", &S::SMSG},         {"KID", &S::KID},
    }};
    return fields;
}

// Examples: "TRUE" gives true, " 0 " gives false, "-1" and "0.5" give true, and "yes" gives
// nothing. strtod also reads "nan" and "inf", so these are refused by the finiteness test.
std::optional<bool> ParseSettingBoolean(std::string_view text) {
    const std::string_view trimmed = trimBlanks(text);
    const std::string lower = ToLowerAscii(trimmed);
    if (lower == "true") return true;
    if (lower == "false") return false;
    // Blank text must be refused here. strtod on "" consumes nothing, so end would equal the end
    // of the empty copy and the text would pass as false.
    if (trimmed.empty()) return std::nullopt;
    const std::string copy(trimmed);
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(number)) return std::nullopt;
    return number != 0.0;
}

// The range is checked in long long before narrowing: "40000" is refused and "-32768" is kept.
std::optional<std::int16_t> ParseSettingInt16(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> ParseSettingInt32(std::string_view text) {
    const auto value = parseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::string FormatSettingBoolean(bool value) {
    return value ? "True" : "False";
}

// Returns false and leaves the member unchanged when the text does not convert. A string member
// takes the text as given, untrimmed, and never fails.
bool AssignSettingField(KioskSettings& settings, const SettingField& field, std::string_view text) {
    if (auto* member = std::get_if<bool S::*>(&field.member)) {
        const auto value = ParseSettingBoolean(text);
        if (!value) return false;
        // Reads as settings.*(*member): the variant holds a pointer to a member, and get_if
        // returns a pointer to that.
        settings.** member = *value;
        return true;
    }
    if (auto* member = std::get_if<std::int16_t S::*>(&field.member)) {
        const auto value = ParseSettingInt16(text);
        if (!value) return false;
        settings.** member = *value;
        return true;
    }
    settings.*std::get<std::string S::*>(field.member) = std::string(text);
    return true;
}

// Example: TPP holding 10 formats as "10", and a bool formats as "True" or "False".
std::string FormatSettingField(const KioskSettings& settings, const SettingField& field) {
    if (auto* member = std::get_if<bool S::*>(&field.member)) {
        return FormatSettingBoolean(settings.**member);
    }
    if (auto* member = std::get_if<std::int16_t S::*>(&field.member)) {
        return std::to_string(settings.**member);
    }
    return settings.*std::get<std::string S::*>(field.member);
}

}  // namespace paloma
