#pragma once

#include <string>
#include <string_view>

namespace paloma {

// The seven address-bar search templates chosen by the "ABSE" setting. A search
// address is the template followed by the address-box text, unchanged.
class SearchTemplates {
public:
    static constexpr int kCount = 7;
    // The settings' default; it also stands in for a value outside 0 to 6, which
    // the settings page never offers but a hand-edited config.xml may hold.
    static constexpr int kDefault = 4;

    static std::string Template(int abse);
    // The name the settings page shows for the choice.
    static std::string Label(int abse);
    static std::string SearchAddress(int abse, std::string_view text);
    // True when `url` starts with one of the seven templates. The scheme and the
    // letter case are ignored, so a search that was redirected to a secure
    // address still counts.
    static bool IsSearchAddress(std::string_view url);
};

}  // namespace paloma
