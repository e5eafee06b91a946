/*
 * Tests MailSender's argument checks through Send, IsAcceptable and SplitServer without any
 * server. Each refused request must fail with InvalidArgument before the injected resolver is ever
 * called. SplitServer's rows pin down how ports are parsed and when the default applies.
 */
#include "mailrun/mail_sender.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

// A request that passes the checks. The fields follow MailRequest's order (from, to, body, server,
// subject, user, password, useAuth), so the final 0 leaves the log-in off.
MailRequest Valid() {
    return {"ann@example.org", "bob@example.net", "Hi", "127.0.0.1", "Hello", "", "", 0};
}

TEST(MailSenderTest, RefusesInjectionBeforeAnyLookup) {
    const struct {
        const char* name;
        void (*change)(MailRequest&);
    } rows[] = {
        {"CR LF in from", [](MailRequest& r) { r.from = "ann@example.org\r\nRCPT TO:<x@y.z>"; }},
        {"LF in to", [](MailRequest& r) { r.to = "bob@example.net\nDATA"; }},
        {"CR in subject", [](MailRequest& r) { r.subject = "Hi\rBcc: all@example.net"; }},
        {"LF in subject", [](MailRequest& r) { r.subject = "Hi\nBcc: all@example.net"; }},
        {"NUL in subject", [](MailRequest& r) { r.subject = std::string("Hi\0x", 4); }},
        {"CR LF in server", [](MailRequest& r) { r.server = "127.0.0.1\r\nQUIT"; }},
        {"closing bracket in to", [](MailRequest& r) { r.to = "bob@example.net> NOTIFY=NEVER"; }},
        {"blank in from", [](MailRequest& r) { r.from = "ann @example.org"; }},
        {"bad port", [](MailRequest& r) { r.server = "127.0.0.1:99999"; }},
        {"empty port", [](MailRequest& r) { r.server = "127.0.0.1:"; }},
    };
    for (const auto& row : rows) {
        MailRequest request = Valid();
        row.change(request);
        // Counting resolver calls shows whether Send got as far as a name lookup; every row
        // expects zero.
        int lookups = 0;
        MailSenderOptions options;
        options.resolve = [&](const std::string&, std::uint16_t) {
            ++lookups;
            return std::vector<Endpoint>{};
        };
        const SendOutcome outcome = MailSender(options).Send(request);
        EXPECT_FALSE(outcome.sent) << row.name;
        EXPECT_EQ(outcome.error, MailError::InvalidArgument) << row.name;
        EXPECT_EQ(lookups, 0) << row.name;
    }
}

TEST(MailSenderTest, BodyMayHoldAnything) {
    MailRequest request = Valid();
    request.body = "line\r\n.\r\nMAIL FROM:<x@y.z>\n\0";
    EXPECT_TRUE(MailSender::IsAcceptable(request));
}

TEST(MailSenderTest, SplitsServerAndPort) {
    const struct {
        std::string server;
        std::optional<std::pair<std::string, std::uint16_t>> split;
    } rows[] = {
        {"mail.example.org", std::make_pair("mail.example.org", 25)},
        {"mail.example.org:587", std::make_pair("mail.example.org", 587)},
        {"192.0.2.1:2525", std::make_pair("192.0.2.1", 2525)},
        {"::1", std::make_pair("::1", 25)},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:25x", std::nullopt},
    };
    // The rows expect a port of 0, a port above 65535 or a port with trailing characters to give
    // nothing, and "::1" to stay a whole host with the default 25 rather than be split at a colon.
    for (const auto& row : rows)
        EXPECT_EQ(MailSender::SplitServer(row.server, 25), row.split);
}

}  // namespace
}  // namespace paloma
