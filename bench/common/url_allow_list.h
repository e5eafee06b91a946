#pragma once

#include <string>
#include <vector>

namespace paloma::bench {

// An allow-list shaped like real ones: mostly whole sites, some single pages, some
// sites with all their subdomains, and a few other entries with wildcards inside.
inline std::vector<std::string> UrlEntries(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 10) {
            case 0:
                entries.push_back("http://www.site" + n + ".com/pages/page?id=#");
                break;
            case 1:
                entries.push_back("http://www.site" + n + ".com/index.html");
                break;
            case 3:
                entries.push_back("http://*.site" + n + ".com/*");
                break;
            default:
                entries.push_back("http://www.site" + n + ".com/*");
                break;
        }
    }
    for (const char* extra : {"http://*.cdn.example.net/*", "https://[a-c]??.org/*", "*.gov/"}) {
        entries.push_back(extra);
    }
    return entries;
}

}  // namespace paloma::bench
