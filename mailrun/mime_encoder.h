#pragma once

#include <string>
#include <string_view>

namespace paloma {

// Text transformations that make a message safe to send as SMTP data.
class MimeEncoder {
public:
    // CR LF, a bare CR and a bare LF all become CR LF.
    static std::string NormalizeLineEnds(std::string_view text);

    // A "." at the start of the text or right after an LF gets a second "." in front.
    static std::string DotStuff(std::string_view text);

    // True when every byte is 7-bit ASCII (1 to 127).
    static bool IsAscii(std::string_view text);

    // True when no line of the CR LF text is longer than limit bytes.
    static bool LinesFit(std::string_view crlfText, std::size_t limit);

    // Quoted-printable (RFC 2045) of CR LF text; lines stay at most 76 characters with soft
    // breaks, and the CR LF line ends stay hard line ends.
    static std::string QuotedPrintable(std::string_view crlfText);

    // RFC 2047 "B" encoded words in UTF-8, each at most 75 characters, joined by a folding
    // CR LF blank. UTF-8 sequences are never split across two words.
    static std::string EncodedWords(std::string_view utf8);
};

}  // namespace paloma
