/*
 * Runs EHLO replies in several server styles through SmtpReply::Take and FromEhloReply. It checks
 * whether STARTTLS, LOGIN and PLAIN are reported as offered.
 */
#include "mailrun/smtp_capabilities.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

SmtpCapabilities Parse(std::string text) {
    auto reply = SmtpReply::Take(text);
    EXPECT_TRUE(reply);
    return SmtpCapabilities::FromEhloReply(*reply);
}

TEST(SmtpCapabilitiesTest, ReadsStartTlsAndAuthMechanisms) {
    const struct {
        const char* name;
        std::string reply;
        bool startTls;
        bool login;
        bool plain;
    } rows[] = {
        {"postfix style", "250-mx\r\n250-PIPELINING\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n",
         true, true, true},
        {"old AUTH= form", "250-mx\r\n250-AUTH=LOGIN\r\n250 8BITMIME\r\n", false, true, false},
        {"lower case", "250-mx\r\n250-starttls\r\n250 auth plain\r\n", true, false, true},
        {"nothing offered", "250 mx\r\n", false, false, false},
        // The greeting line is the server's name, not an extension.
        {"name is not a keyword", "250-STARTTLS\r\n250 SIZE\r\n", false, false, false},
    };
    for (const auto& row : rows) {
        // The "name is not a keyword" row puts STARTTLS on the first line, where it counts as the
        // server's name, so nothing is reported.
        const SmtpCapabilities caps = Parse(row.reply);
        EXPECT_EQ(caps.startTls(), row.startTls) << row.name;
        EXPECT_EQ(caps.offersAuth("LOGIN"), row.login) << row.name;
        // Mechanisms are looked up in upper case. The lower-case row still finds "plain" because
        // the parser upper-cases the reply.
        EXPECT_EQ(caps.offersAuth("PLAIN"), row.plain) << row.name;
    }
}

}  // namespace
}  // namespace paloma
