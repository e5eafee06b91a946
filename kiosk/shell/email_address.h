#pragma once

#include <string_view>

namespace paloma {

// The e-mail address check of the address bar and the mail panel.
class EmailAddress {
public:
    // Valid when something stands before the first "@" and, after it, the
    // first domain label has 2 to 26 characters and the second at least 2.
    // Later labels, further "@" parts and blanks are not looked at.
    static bool IsEmailAddress(std::string_view text);
};

}  // namespace paloma
