#pragma once

namespace paloma {

// The maker's application keys: "Software\Vantor\Paloma" and "...\Paloma2"
// under HKLM (numbers written per user go under HKCU).
inline constexpr const char* kRegistryCompany = "Vantor";
inline constexpr const char* kRegistryApplication = "Paloma";
inline constexpr const char* kRegistryApplication2 = "Paloma2";

}  // namespace paloma
