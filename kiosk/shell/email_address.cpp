/*
 * Decides whether text looks like an e-mail address by splitting at the first "@" and counting
 * UTF-8 characters, not bytes, in the first two dot-separated labels of the domain.
 */
#include "kiosk/shell/email_address.h"

#include "kiosk/shell/utf8_text.h"

namespace paloma {

namespace {

constexpr std::size_t kShortestLabel = 2;
constexpr std::size_t kLongestFirstLabel = 26;

}  // namespace

bool EmailAddress::IsEmailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    // Rejects text with no "@" and text that starts with "@", since nothing stands before it.
    if (at == std::string_view::npos || at == 0) return false;

    std::string_view domain = text.substr(at + 1);
    domain = domain.substr(0, domain.find('@'));
    const std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos) return false;

    const std::string_view first = domain.substr(0, dot);
    std::string_view second = domain.substr(dot + 1);
    second = second.substr(0, second.find('.'));
    // Counting characters makes "été" three long although it is five bytes.
    const std::size_t firstLength = Utf8Text::Characters(first).size();
    return firstLength >= kShortestLabel && firstLength <= kLongestFirstLabel &&
           Utf8Text::Characters(second).size() >= kShortestLabel;
}

}  // namespace paloma
