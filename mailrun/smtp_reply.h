#pragma once

#include <optional>
#include <string>
#include <vector>

namespace paloma {

// One complete server reply. A reply may span several lines ("250-a", "250-b", "250 c");
// it is complete at its final line, whose code follows the RFC 5321 form "ddd " or "ddd".
class SmtpReply {
public:
    // Removes one complete reply from the front of buffer. Returns nothing (and leaves the
    // buffer alone) while the final line has not fully arrived. Lines end with CR LF; a bare
    // LF is accepted as well.
    static std::optional<SmtpReply> Take(std::string& buffer);

    // The three-digit code of the final line; 0 when that line does not start with one.
    int code() const { return code_; }
    // The text of each line after its code and separator.
    const std::vector<std::string>& lines() const { return lines_; }
    // The reply as received, line ends included.
    const std::string& raw() const { return raw_; }

private:
    int code_ = 0;
    std::vector<std::string> lines_;
    std::string raw_;
};

}  // namespace paloma
