/*
 * Turns a MailMessage's stored fields into the header block and the body as sent. SetBody chooses
 * the body's encoding once and records it in bodyIsAscii_, and BuildHeader later declares the
 * matching Content-type from that same flag.
 */
#include "mailrun/mail_message.h"

#include <random>

#include "mailrun/mime_encoder.h"

namespace paloma {

namespace {

// RFC 5322 allows 998 bytes per line; longer text needs an encoding that folds it.
constexpr std::size_t kMaxLine = 998;

std::string SubjectField(const std::string& subject) {
    // 9 is the length of "Subject: ", so a plain subject is kept as it is only when its whole
    // header line fits in 998 bytes.
    if (MimeEncoder::IsAscii(subject) && subject.size() + 9 <= kMaxLine) return subject;
    return MimeEncoder::EncodedWords(subject);
}

}  // namespace

void MailMessage::SetBody(std::string_view body) {
    const std::string lines = MimeEncoder::NormalizeLineEnds(body);
    bodyIsAscii_ = MimeEncoder::IsAscii(lines) && MimeEncoder::LinesFit(lines, kMaxLine);
    // Dot-stuffing runs last so it acts on the text exactly as sent, including quoted-printable
    // output.
    body_ = MimeEncoder::DotStuff(bodyIsAscii_ ? lines : MimeEncoder::QuotedPrintable(lines));
}

std::string MailMessage::BuildHeader() const {
    std::string to;
    for (const MailAddress& entry : to_) {
        // Recipients are joined by a bare comma with no blank after it.
        if (!to.empty()) to += ",";
        to += entry.Formatted();
    }
    std::string header = "From: " + from_.Formatted() + "\r\nTo: " + to +
                         "\r\nSubject: " + SubjectField(subject_) + "\r\nDate: " + date_ +
                         "\r\nX-Mailer: " + mailer_ + "\r\n";
    // The Message-ID line is left out when no identifier was set.
    if (!messageId_.empty()) header += "Message-ID: " + messageId_ + "\r\n";
    header += "MIME-Version: 1.0\r\n";
    if (bodyIsAscii_) {
        header += "Content-type: text/plain; charset=US-ASCII\r\n";
    } else {
        header +=
            "Content-type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n";
    }
    header += "\r\n";
    return header;
}

std::string MailMessage::NewMessageId(const std::string& domain) {
    std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id = "<";
    for (int i = 0; i < 24; ++i)
        id += "0123456789abcdef"[hex(device)];
    return id + "@" + (domain.empty() ? "localhost" : domain) + ">";
}

}  // namespace paloma
