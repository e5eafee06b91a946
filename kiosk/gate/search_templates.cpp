#include "kiosk/gate/search_templates.h"

#include <array>

#include "common/wildcard/wildcard.h"

namespace paloma {

namespace {

// The views point at string literals, so the table needs no storage of its own and can be
// constexpr.
struct Engine {
    std::string_view label;
    std::string_view host;
    std::string_view path;
};

// Hosts are real search engines that still answer the address form after them.
constexpr std::array<Engine, SearchTemplates::kCount> kEngines{{
    {"Google (international)", "http://www.google.com", "/search?lr=&ie=UTF-8&oe=UTF-8&q="},
    {"Google (United Kingdom)", "http://www.google.co.uk", "/search?lr=&ie=UTF-8&oe=UTF-8&q="},
    {"Bing (international)", "http://www.bing.com", "/results.aspx?srch=105&FORM=AS5&q="},
    {"Bing (United Kingdom)", "http://www.bing.com", "/results.aspx?srch=105&FORM=AS5&q="},
    {"Yahoo! Search (international)", "http://search.yahoo.com", "/bin/search?p="},
    {"Yahoo! Search (United Kingdom)", "http://uk.search.yahoo.com", "/bin/search?p="},
    {"Mojeek", "http://www.mojeek.com", "/search?ie=UTF-8&z=F-8&q="},
}};

// Out-of-range choices map to the default row; for example, -1 or 7 both give row 4.
const Engine& engine(int abse) {
    if (abse < 0 || abse >= SearchTemplates::kCount) return kEngines[SearchTemplates::kDefault];
    return kEngines[static_cast<std::size_t>(abse)];
}

std::string_view withoutScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.substr(0, scheme.size()) == scheme) return url.substr(scheme.size());
    }
    return url;
}

}  // namespace

std::string SearchTemplates::Template(int abse) {
    const Engine& chosen = engine(abse);
    return std::string(chosen.host) + std::string(chosen.path);
}

std::string SearchTemplates::Label(int abse) {
    return std::string(engine(abse).label);
}

std::string SearchTemplates::SearchAddress(int abse, std::string_view text) {
    return Template(abse) + std::string(text);
}

bool SearchTemplates::IsSearchAddress(std::string_view url) {
    const std::string lower = ToLowerAscii(url);
    const std::string_view rest = withoutScheme(lower);
    for (int abse = 0; abse < kCount; ++abse) {
        const std::string lowerTemplate = ToLowerAscii(Template(abse));
        const std::string_view wanted = withoutScheme(lowerTemplate);
        if (rest.substr(0, wanted.size()) == wanted) return true;
    }
    return false;
}

}  // namespace paloma
