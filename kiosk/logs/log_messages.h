#pragma once

#include <string>
#include <vector>

namespace paloma {

// The messages of a log file's text, without their time stamps, in order;
// for reading back what the writers wrote.
inline std::vector<std::string> LogMessages(const std::string& text) {
    std::vector<std::string> messages;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        start = end + 2;
    }
    return messages;
}

}  // namespace paloma
