/*
 * Formats a MailAddress for a header and checks whether an address can be used in SMTP paths.
 * Formatted picks one of three forms for the name: encoded words when it is not ASCII, the name
 * unchanged when it is a plain phrase, or a quoted string otherwise.
 */
#include "mailrun/mail_address.h"

#include <cctype>

#include "mailrun/mime_encoder.h"

namespace paloma {

namespace {

// RFC 5322 "atext" plus the blank between words: such a name needs no quoting.
bool IsPlainPhrase(const std::string& name) {
    static const std::string kSpecials = "!#$%&'*+-/=?^_`{|}~ ";
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b)) continue;
        if (kSpecials.find(c) != std::string::npos) continue;
        return false;
    }
    // name must not be empty; Formatted returns before calling this when it is. A blank at either
    // end forces quoting.
    return name.front() != ' ' && name.back() != ' ';
}

std::string QuotedString(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        // Quotes and backslashes get a backslash, so Lee, "Ann" becomes "Lee, \"Ann\"" in quotes.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

std::string MailAddress::Formatted() const {
    if (name_.empty()) return address_;
    std::string phrase;
    if (!MimeEncoder::IsAscii(name_)) {
        phrase = MimeEncoder::EncodedWords(name_);
    } else if (IsPlainPhrase(name_)) {
        phrase = name_;
    } else {
        phrase = QuotedString(name_);
    }
    return phrase + " <" + address_ + ">";
}

bool MailAddress::IsSafeAddress(const std::string& address) {
    for (const char c : address) {
        const auto b = static_cast<unsigned char>(c);
        // Rejects the space, every control byte and DEL.
        if (b <= 32 || b == 127) return false;
        if (c == '<' || c == '>' || c == '"' || c == '(' || c == ')' || c == ',' || c == ';' ||
            c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace paloma
