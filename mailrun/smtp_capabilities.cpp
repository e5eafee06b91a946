/*
 * Reads STARTTLS and the AUTH mechanisms out of an EHLO reply's extension lines, matching keywords
 * without regard to case.
 */
#include "mailrun/smtp_capabilities.h"

#include <cctype>
#include <sstream>

namespace paloma {

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SmtpCapabilities SmtpCapabilities::FromEhloReply(const SmtpReply& reply) {
    SmtpCapabilities caps;
    const auto& lines = reply.lines();
    // Starts at 1 because the first line holds the server's name, not an extension.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = Upper(lines[i]);
        for (char& c : line) {
            // Turning "=" into a blank makes the old "AUTH=LOGIN" form read like "AUTH LOGIN".
            if (c == '=') c = ' ';
        }
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "STARTTLS") caps.startTls_ = true;
        if (keyword != "AUTH") continue;
        for (std::string mechanism; words >> mechanism;)
            caps.auth_.insert(mechanism);
    }
    return caps;
}

}  // namespace paloma
