/*
 * Checks MailMessage's header layout and body handling, together with MailAddress formatting.
 * Message builds a complete message with a fixed date and Message-ID, so headers can be compared
 * exactly while only the subject and body vary.
 */
#include "mailrun/mail_message.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

MailMessage Message(const std::string& subject, const std::string& body) {
    MailMessage message;
    message.SetFrom(MailAddress("", "ann@example.org"));
    message.AddTo(MailAddress("", "bob@example.net"));
    message.SetSubject(subject);
    message.SetDate("Sat, 12 Dec 2026 13:31:21 +0100");
    message.SetMessageId("<id1@example.org>");
    message.SetBody(body);
    return message;
}

TEST(MailMessageTest, AsciiHeaderInOrder) {
    // Shows the fixed header order and the US-ASCII declaration for a plain body, ending with the
    // empty line.
    EXPECT_EQ(Message("Hello", "Hi").BuildHeader(),
              "From: ann@example.org\r\n"
              "To: bob@example.net\r\n"
              "Subject: Hello\r\n"
              "Date: Sat, 12 Dec 2026 13:31:21 +0100\r\n"
              "X-Mailer: Paloma v2.0\r\n"
              "Message-ID: <id1@example.org>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-type: text/plain; charset=US-ASCII\r\n"
              "\r\n");
}

TEST(MailMessageTest, NonAsciiIsDeclaredAndEncoded) {
    const MailMessage message = Message(
        "Gr\xc3\xbc\xc3\x9f"
        "e",
        "Sch\xc3\xb6n\n.\nEnde");
    const std::string header = message.BuildHeader();
    EXPECT_NE(header.find("Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("Content-type: text/plain; charset=UTF-8\r\n"
                          "Content-Transfer-Encoding: quoted-printable\r\n"),
              std::string::npos)
        << header;
    // The body is encoded quoted-printable first and dot-stuffed after that, so the lone dot line
    // still ends up as two dots.
    EXPECT_EQ(message.body(), "Sch=C3=B6n\r\n..\r\nEnde");
}

TEST(MailMessageTest, BodyIsNormalisedAndDotStuffed) {
    const struct {
        std::string in;
        std::string out;
    } rows[] = {
        {"", ""},
        {".", ".."},
        {".start\nmiddle\n.\nend", "..start\r\nmiddle\r\n..\r\nend"},
        {"line\r\n.\r\n", "line\r\n..\r\n"},
    };
    // Bare LF becomes CR LF and a line starting with a dot gets one more dot; empty input stays
    // empty.
    for (const auto& row : rows)
        EXPECT_EQ(Message("s", row.in).body(), row.out) << row.in;
}

TEST(MailMessageTest, OverlongAsciiLinesAreQuotedPrintable) {
    // 1200 bytes on one line exceed 998, so even an all-ASCII body goes quoted-printable; that
    // encoding wraps lines at 76 characters, so no run of 77 x survives.
    const MailMessage message = Message("s", std::string(1200, 'x'));
    EXPECT_NE(message.BuildHeader().find("quoted-printable"), std::string::npos);
    EXPECT_EQ(message.body().find(std::string(77, 'x')), std::string::npos);
}

TEST(MailMessageTest, AddressFormsAreValidMailboxes) {
    const struct {
        std::string name;
        std::string formatted;
    } rows[] = {
        {"", "ann@example.org"},
        {"Ann Lee", "Ann Lee <ann@example.org>"},
        {"ann@example.org", "\"ann@example.org\" <ann@example.org>"},
        {"Lee, \"Ann\"", "\"Lee, \\\"Ann\\\"\" <ann@example.org>"},
        {"Jos\xc3\xa9", "=?UTF-8?B?Sm9zw6k=?= <ann@example.org>"},
    };
    // An address used as a name is quoted because '@' is not a plain-phrase character.
    for (const auto& row : rows) {
        EXPECT_EQ(MailAddress(row.name, "ann@example.org").Formatted(), row.formatted);
    }
}

TEST(MailMessageTest, MessageIdsAreUniqueAndBracketed) {
    const std::string a = MailMessage::NewMessageId("example.org");
    const std::string b = MailMessage::NewMessageId("example.org");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.front(), '<');
    EXPECT_EQ(a.substr(a.size() - 13), "@example.org>");
    // One '<' and 24 hex digits come before the domain, so substr(25) starts at '@'.
    EXPECT_EQ(MailMessage::NewMessageId("").substr(25), "@localhost>");
}

}  // namespace
}  // namespace paloma
