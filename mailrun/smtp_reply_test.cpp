/*
 * Checks SmtpReply::Take against a table of buffers, then checks the line texts and raw bytes of
 * one multi-line reply.
 */
#include "mailrun/smtp_reply.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

// Each row gives a buffer, whether Take must return a reply, the code it must carry and what must
// remain in the buffer; an incomplete reply must leave the buffer exactly as given, so rest equals
// buffer in those rows.
TEST(SmtpReplyTest, CompleteAtTheFinalLineOnly) {
    const struct {
        const char* name;
        std::string buffer;
        bool complete;
        int code;
        std::string rest;
    } rows[] = {
        {"single line", "220 mx ready\r\n", true, 220, ""},
        {"partial line", "220 mx re", false, 0, "220 mx re"},
        {"continuation only", "220-mx\r\n220-wait\r\n", false, 0, "220-mx\r\n220-wait\r\n"},
        {"multi-line", "250-mx\r\n250-SIZE 1000\r\n250 HELP\r\n", true, 250, ""},
        {"next reply stays", "250 ok\r\n354 go\r\n", true, 250, "354 go\r\n"},
        {"bare code", "250\r\n", true, 250, ""},
        {"bare LF", "221 bye\n", true, 221, ""},
        {"final line without LF", "250-a\r\n250 b", false, 0, "250-a\r\n250 b"},
        {"not a code", "hello\r\n", true, 0, ""},
        {"error spanning lines", "550-no\r\n550 such user\r\n", true, 550, ""},
    };
    for (const auto& row : rows) {
        // Take consumes from its argument, so each row works on its own copy.
        std::string buffer = row.buffer;
        const auto reply = SmtpReply::Take(buffer);
        EXPECT_EQ(reply.has_value(), row.complete) << row.name;
        if (reply) {
            EXPECT_EQ(reply->code(), row.code) << row.name;
        }
        EXPECT_EQ(buffer, row.rest) << row.name;
    }
}

// Line texts drop the code and its '-' or ' ' separator, while raw keeps every CR LF.
TEST(SmtpReplyTest, KeepsLineTextsAndRaw) {
    std::string buffer = "250-mx.example greets you\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n";
    const auto reply = SmtpReply::Take(buffer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->lines(),
              (std::vector<std::string>{"mx.example greets you", "STARTTLS", "AUTH LOGIN"}));
    EXPECT_EQ(reply->raw(), "250-mx.example greets you\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n");
}

}  // namespace
}  // namespace paloma
