/*
 * Turns message text into forms fit for SMTP data: line ends become CR LF, line-start dots are
 * doubled, body lines are escaped as quoted-printable with soft breaks, and header text is packed
 * into UTF-8 encoded words. DotStuff and LinesFit look for LF and CR LF, so they expect text that
 * NormalizeLineEnds has already produced. The functions keep no state, and each returns a new
 * string or a verdict.
 */
#include "mailrun/mime_encoder.h"

#include <algorithm>

#include "mailrun/base64_coder.h"

namespace paloma {

std::string MimeEncoder::NormalizeLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // A CR followed by LF is one line end, so the LF is skipped; "a\r\r\nb" thus gives two
            // line ends, not three.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        if (c == '\n') {
            out += "\r\n";
            continue;
        }
        out += c;
    }
    return out;
}

std::string MimeEncoder::DotStuff(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && (i == 0 || text[i - 1] == '\n')) out += '.';
        out += text[i];
    }
    return out;
}

bool MimeEncoder::IsAscii(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0 || b > 127) return false;
    }
    return true;
}

bool MimeEncoder::LinesFit(std::string_view crlfText, std::size_t limit) {
    std::size_t start = 0;
    // The condition admits start == size, so text ending in CR LF also has its empty last line
    // checked, and the loop ends through the npos return.
    while (start <= crlfText.size()) {
        const std::size_t end = crlfText.find("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? crlfText.size() : end;
        if (stop - start > limit) return false;
        if (end == std::string_view::npos) return true;
        start = end + 2;
    }
    return true;
}

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::size_t kQpLineLimit = 76;

void AppendQpLine(std::string& out, std::string_view line) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        // Printable bytes other than "=" go literally. A blank or tab goes literally only when it
        // is not last, so a trailing one becomes =20 or =09.
        const bool literal =
            (b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last);
        const std::size_t width = literal ? 1 : 3;
        // Leave room for the "=" of a soft break unless this is the line's last character.
        const std::size_t room = last ? kQpLineLimit : kQpLineLimit - 1;
        // Example: 100 escaped bytes take 3 characters each. After 25 escapes used is 75, and the
        // 26th would reach 78, above 75, so a soft break comes first and no escape is cut.
        if (used + width > room) {
            out += "=\r\n";
            used = 0;
        }
        if (literal) {
            out += static_cast<char>(b);
        } else {
            out += '=';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
        used += width;
    }
}

}  // namespace

std::string MimeEncoder::QuotedPrintable(std::string_view crlfText) {
    std::string out;
    out.reserve(crlfText.size() * 3 / 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = crlfText.find("\r\n", start);
        if (end == std::string_view::npos) {
            AppendQpLine(out, crlfText.substr(start));
            return out;
        }
        AppendQpLine(out, crlfText.substr(start, end - start));
        out += "\r\n";
        start = end + 2;
    }
}

std::string MimeEncoder::EncodedWords(std::string_view utf8) {
    // 75 characters minus "=?UTF-8?B?" and "?=" leave 63, so at most 45 bytes per word.
    constexpr std::size_t kMaxBytes = 45;
    std::string out;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = std::min(start + kMaxBytes, utf8.size());
        // Step back over continuation bytes so that a character stays in one word.
        while (end < utf8.size() && end > start + 1 &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?";
        out += Base64Coder::Encode(utf8.substr(start, end - start));
        out += "?=";
        start = end;
    }
    return out;
}

}  // namespace paloma
