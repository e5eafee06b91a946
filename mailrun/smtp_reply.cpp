/*
 * Cuts one complete SMTP reply off the front of a receive buffer, joining its continuation lines.
 * The buffer stays untouched while the final line has not arrived.
 */
#include "mailrun/smtp_reply.h"

#include <cctype>

namespace paloma {

namespace {

bool StartsWithCode(const std::string& line) {
    if (line.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    }
    return true;
}

}  // namespace

std::optional<SmtpReply> SmtpReply::Take(std::string& buffer) {
    SmtpReply reply;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = buffer.find('\n', start);
        if (lf == std::string::npos) return std::nullopt;
        std::string line = buffer.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = lf + 1;
        const bool hasCode = StartsWithCode(line);
        const bool continues = hasCode && line.size() > 3 && line[3] == '-';
        // Example: "250-mx\r\n250 SIZE\r\n" keeps "mx" and "SIZE" as lines, ends at the line
        // without "-", and gives code 250. A line without three leading digits also ends the
        // reply, with code 0.
        reply.lines_.push_back(line.size() > 4 ? line.substr(4) : std::string());
        if (continues) continue;
        reply.code_ = hasCode ? std::stoi(line.substr(0, 3)) : 0;
        reply.raw_ = buffer.substr(0, start);
        buffer.erase(0, start);
        return reply;
    }
}

}  // namespace paloma
