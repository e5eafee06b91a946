// The dialogue against a scripted server on 127.0.0.1: what goes on the wire, in which
// order, and what the caller is told.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "mailrun/mail_sender.h"
#include "mailrun/send_mail.h"
#include "mailrun/tests/scripted_smtp_peer.h"
#include "mailrun/tests/test_certificate.h"

namespace paloma {
namespace {

using namespace std::chrono_literals;
using Step = PeerStep;
using Script = std::vector<PeerStep>;

// Concatenates the phases in the given order, so a dialogue is written as Greeting, then any
// log-in steps, then Transaction and Goodbye, and the peer plays them back in that sequence.
Script Join(std::initializer_list<Script> parts) {
    Script script;
    for (const Script& part : parts)
        script.insert(script.end(), part.begin(), part.end());
    return script;
}

// Sends the greeting, reads one line (the EHLO or HELO) and answers it with ehloReply; the default
// multi-line reply advertises neither AUTH nor STARTTLS, so the client has no log-in or upgrade to
// attempt.
Script Greeting(const std::string& ehloReply = "250-mx.test\r\n250 8BITMIME\r\n") {
    return {Step::Send("220 mx.test ESMTP\r\n"), Step::ReadLine(), Step::Send(ehloReply)};
}

// Answers MAIL FROM, RCPT TO and DATA in turn, reads the message up to its end mark, then sends
// endReply; a 5xx endReply makes the server refuse the message after the client has sent all of
// it.
Script Transaction(const std::string& endReply = "250 queued as 1\r\n") {
    return {Step::ReadLine(), Step::Send("250 sender ok\r\n"),
            Step::ReadLine(), Step::Send("250 recipient ok\r\n"),
            Step::ReadLine(), Step::Send("354 go ahead\r\n"),
            Step::ReadData(), Step::Send(endReply)};
}

// Reads the QUIT line and answers 221, the last step of a successful dialogue.
Script Goodbye() {
    return {Step::ReadLine(), Step::Send("221 bye\r\n")};
}

// Three reads for the three lines of a LOGIN log-in: the AUTH LOGIN command, the user line and the
// password line, each answered in turn, the last with 235.
Script LoginExchange() {
    return {Step::ReadLine(), Step::Send("334 VXNlcm5hbWU6\r\n"),
            Step::ReadLine(), Step::Send("334 UGFzc3dvcmQ6\r\n"),
            Step::ReadLine(), Step::Send("235 welcome\r\n")};
}

// The fields go in the order from, to, body, server, subject, user, password, useAuth, as the
// SendMail call in the injection test reads them; useAuth 0 leaves log-in off, so tests that want
// it set the field themselves.
MailRequest Request(const std::string& server) {
    return {"ann@example.org", "bob@example.net", "Hi there", server, "Hello", "ann", "secret", 0};
}

// The command lines the client sent, the message data left out.
std::vector<std::string> Commands(const std::string& transcript) {
    std::vector<std::string> lines;
    bool inData = false;
    std::size_t start = 0;
    // Splits on CR LF; a tail without CR LF is taken to the end, and start then passes size, which
    // ends the loop. For "EHLO h\r\nDATA\r\nhi\r\n.\r\nQUIT\r\n" the result is {"EHLO", "DATA",
    // "QUIT"}, with "hi" and "." skipped as message data.
    while (start < transcript.size()) {
        std::size_t end = transcript.find("\r\n", start);
        if (end == std::string::npos) end = transcript.size();
        const std::string line = transcript.substr(start, end - start);
        start = end + 2;
        if (inData) {
            // The lone "." end mark closes data mode and is itself never recorded as a command; a
            // dot-stuffed ".." line does not match and keeps data mode on.
            inData = line != ".";
            continue;
        }
        // The EHLO and HELO arguments are cut off so that expectations do not depend on the
        // client's own host name.
        lines.push_back(line.rfind("EHLO ", 0) == 0 ? "EHLO" : line);
        lines.back() = line.rfind("HELO ", 0) == 0 ? "HELO" : lines.back();
        // Only an exact "DATA" line switches to data mode, which then lasts until the end mark.
        inData = line == "DATA";
    }
    return lines;
}

// What followed DATA, up to and including the end-of-data mark.
std::string Data(const std::string& transcript) {
    // Only the first DATA line counts. For "DATA\r\nX\r\n.\r\n", start is 0 and end is 7, giving
    // substr(6, 6) = "X\r\n.\r\n". Since the body goes out dot-stuffed, the first CR LF "." CR LF
    // after DATA is the end mark.
    const std::size_t start = transcript.find("DATA\r\n");
    const std::size_t end = transcript.find("\r\n.\r\n", start);
    // When DATA is missing, start is npos, the search from npos also yields npos, and the empty
    // string is returned.
    if (start == std::string::npos || end == std::string::npos) return {};
    return transcript.substr(start + 6, end + 5 - start - 6);
}

// What Commands yields for a dialogue with no log-in, no upgrade and no HELO fallback; other tests
// splice lines into it after the first entry.
const std::vector<std::string> kPlainDialogue = {"EHLO", "MAIL FROM:<ann@example.org>",
                                                 "RCPT TO:<bob@example.net>", "DATA", "QUIT"};

TEST(SmtpDialogueTest, WholeDialogueWithoutLogIn) {
    // Both 0 and 2 for useAuth must leave out any AUTH command although the server offers LOGIN
    // and PLAIN.
    for (const std::int32_t useAuth : {0, 2}) {
        ScriptedSmtpPeer peer(
            Join({Greeting("250-mx.test\r\n250 AUTH LOGIN PLAIN\r\n"), Transaction(), Goodbye()}));
        MailRequest request = Request(peer.server());
        request.useAuth = useAuth;
        const SendOutcome outcome = MailSender().Send(request);
        EXPECT_TRUE(outcome.sent) << useAuth;
        EXPECT_EQ(outcome.error, MailError::None) << useAuth;
        const std::string transcript = peer.Transcript();
        EXPECT_EQ(Commands(transcript), kPlainDialogue) << useAuth;
        // The data ends with the blank line that closes the header, then the body with a line
        // break, then the end mark.
        EXPECT_TRUE(Data(transcript).ends_with("\r\n\r\nHi there\r\n.\r\n")) << transcript;
        EXPECT_FALSE(peer.TalkedEarly());
    }
}

TEST(SmtpDialogueTest, LogsInOnLoopback) {
    const struct {
        const char* name;
        std::string user;
        std::string offer;
        Script exchange;
        std::vector<std::string> auth;
    } rows[] = {
        {"LOGIN",
         "ann",
         "250-mx.test\r\n250 AUTH PLAIN LOGIN\r\n",
         LoginExchange(),
         {"AUTH LOGIN", "YW5u", "c2VjcmV0"}},
        {"empty user name",
         "",
         "250-mx.test\r\n250 AUTH LOGIN\r\n",
         LoginExchange(),
         {"AUTH LOGIN", "", "c2VjcmV0"}},
        {"only PLAIN offered",
         "ann",
         "250-mx.test\r\n250 AUTH PLAIN\r\n",
         {Step::ReadLine(), Step::Send("235 welcome\r\n")},
         {"AUTH PLAIN AGFubgBzZWNyZXQ="}},
    };
    // The rows require LOGIN when it is offered even if PLAIN is listed first, an empty user name
    // sent as an empty line, and PLAIN, when it is the only mechanism, as one line answered once.
    for (const auto& row : rows) {
        ScriptedSmtpPeer peer(Join({Greeting(row.offer), row.exchange, Transaction(), Goodbye()}));
        MailRequest request = Request(peer.server());
        request.useAuth = 1;
        request.user = row.user;
        EXPECT_TRUE(MailSender().Send(request).sent) << row.name;
        std::vector<std::string> expected = {"EHLO"};
        expected.insert(expected.end(), row.auth.begin(), row.auth.end());
        // begin() + 1 skips the EHLO already placed first, so the log-in lines sit between EHLO
        // and MAIL FROM.
        expected.insert(expected.end(), kPlainDialogue.begin() + 1, kPlainDialogue.end());
        EXPECT_EQ(Commands(peer.Transcript()), expected) << row.name;
    }
}

// Unlike the loopback test, cleartextLogin is Never here, so an AUTH offer without STARTTLS must
// end the dialogue with AccessRefused right after EHLO, and QUIT is still sent.
TEST(SmtpDialogueTest, NoCredentialsInClearToARemoteServer) {
    // The peer stands for a remote plain server: it offers AUTH but no STARTTLS.
    ScriptedSmtpPeer peer(Join({Greeting("250-mx.test\r\n250 AUTH LOGIN PLAIN\r\n"), Goodbye()}));
    MailSenderOptions options;
    options.cleartextLogin = CleartextLogin::Never;
    MailRequest request = Request(peer.server());
    request.useAuth = 1;
    const SendOutcome outcome = MailSender(options).Send(request);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::AccessRefused);
    const std::string transcript = peer.Transcript();
    EXPECT_EQ(Commands(transcript), (std::vector<std::string>{"EHLO", "QUIT"}));
    // The strings that the LOGIN row expects as the user and password lines must appear nowhere in
    // what the server received.
    EXPECT_EQ(transcript.find("YW5u"), std::string::npos);
    EXPECT_EQ(transcript.find("c2VjcmV0"), std::string::npos);
}

// The server answers EHLO with 502; the client must retry with HELO on the same connection and
// then carry on with the transaction as usual.
TEST(SmtpDialogueTest, FallsBackToHeloWhenEhloIsRefused) {
    ScriptedSmtpPeer peer(Join({{Step::Send("220 old.test\r\n"), Step::ReadLine(),
                                 Step::Send("502 5.5.1 command not implemented\r\n"),
                                 Step::ReadLine(), Step::Send("250 old.test\r\n")},
                                Transaction(),
                                Goodbye()}));
    EXPECT_TRUE(MailSender().Send(Request(peer.server())).sent);
    EXPECT_EQ(Commands(peer.Transcript()),
              (std::vector<std::string>{"EHLO", "HELO", "MAIL FROM:<ann@example.org>",
                                        "RCPT TO:<bob@example.net>", "DATA", "QUIT"}));
}

// The greeting arrives in three pieces, the first cut inside a line, and the EHLO reply in two;
// the client must gather bytes until the line with a space after the code before it answers, or it
// would speak during the pauses.
TEST(SmtpDialogueTest, MultiLineRepliesSplitOverSeveralReceives) {
    ScriptedSmtpPeer peer(
        Join({{Step::Send("220-mx.te"), Step::Pause(150ms),
               Step::Send("st ESMTP\r\n220-no UCE\r\n"), Step::Pause(150ms),
               Step::Send("220 ready\r\n"), Step::ReadLine(), Step::Send("250-mx.test\r\n"),
               Step::Pause(150ms), Step::Send("250-PIPELINING\r\n250 8BITMIME\r\n")},
              Transaction(),
              Goodbye()}));
    EXPECT_TRUE(MailSender().Send(Request(peer.server())).sent);
    EXPECT_EQ(Commands(peer.Transcript()), kPlainDialogue);
    EXPECT_FALSE(peer.TalkedEarly());
}

// Passes only if the client's default greeting limit is longer than six seconds.
TEST(SmtpDialogueTest, WaitsOutAGreetingPauseOfSixSeconds) {
    // A greeting pause: the final "220 " line comes 6 s after the first, and a client that
    // speaks before it is dropped.
    ScriptedSmtpPeer peer(Join(
        {{Step::Send("220-mx.test ESMTP\r\n"), Step::Pause(6s), Step::Send("220 mx.test ESMTP\r\n"),
          Step::ReadLine(), Step::Send("250 mx.test\r\n")},
         Transaction(),
         Goodbye()}));
    const SendOutcome outcome = MailSender().Send(Request(peer.server()));
    EXPECT_TRUE(outcome.sent);
    EXPECT_FALSE(peer.TalkedEarly());
}

// The server takes 3 s to accept the data; success needs a default limit for the end-of-data reply
// longer than that.
TEST(SmtpDialogueTest, WaitsOutASlowFilterAfterTheEndOfData) {
    ScriptedSmtpPeer peer(
        Join({Greeting(),
              {Step::ReadLine(), Step::Send("250 ok\r\n"), Step::ReadLine(),
               Step::Send("250 ok\r\n"), Step::ReadLine(), Step::Send("354 go ahead\r\n"),
               Step::ReadData(), Step::Pause(3s), Step::Send("250 queued\r\n")},
              Goodbye()}));
    const SendOutcome outcome = MailSender().Send(Request(peer.server()));
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::None);
}

// Each row gives a script, whether the message counts as sent, the error reported and the commands
// the client sent; in every row QUIT is the last command.
TEST(SmtpDialogueTest, RefusedStepsEndWithQuit) {
    const struct {
        const char* name;
        Script script;
        bool sent;
        MailError error;
        std::vector<std::string> commands;
    } rows[] = {
        {"greeting 554",
         Join({{Step::Send("554 no service here\r\n")}, Goodbye()}),
         false,
         MailError::CodeMismatch,
         {"QUIT"}},
        {"EHLO 421",
         Join({{Step::Send("220 mx\r\n"), Step::ReadLine(), Step::Send("421 closing\r\n")},
               Goodbye()}),
         false,
         MailError::CodeMismatch,
         {"EHLO", "QUIT"}},
        {"sender refused",
         Join({Greeting(), {Step::ReadLine(), Step::Send("550 no\r\n")}, Goodbye()}),
         false,
         MailError::BadCommand,
         {"EHLO", "MAIL FROM:<ann@example.org>", "QUIT"}},
        {"recipient refused over several lines",
         Join({Greeting(),
               {Step::ReadLine(), Step::Send("250 ok\r\n"), Step::ReadLine(),
                Step::Send("550-5.1.1 no such user\r\n550 5.1.1 see the docs\r\n")},
               Goodbye()}),
         false,
         MailError::BadCommand,
         {"EHLO", "MAIL FROM:<ann@example.org>", "RCPT TO:<bob@example.net>", "QUIT"}},
        {"recipient forwarded (251)",
         Join({Greeting(),
               {Step::ReadLine(), Step::Send("250 ok\r\n"), Step::ReadLine(),
                Step::Send("251 will forward\r\n"), Step::ReadLine(), Step::Send("354 go\r\n"),
                Step::ReadData(), Step::Send("250 ok\r\n")},
               Goodbye()}),
         true, MailError::None, kPlainDialogue},
        {"message refused", Join({Greeting(), Transaction("554 5.7.1 spam\r\n"), Goodbye()}), false,
         MailError::BadCommand, kPlainDialogue},
        {"QUIT unanswered after acceptance",
         Join({Greeting(), Transaction(), {Step::ReadLine(), Step::Send("500 what\r\n")}}), true,
         MailError::BadCommand, kPlainDialogue},
    };
    // A 421 answer to EHLO does not lead to HELO as 502 does; a 251 counts as acceptance; and in
    // the last row sent is true while error is BadCommand, so the caller learns the message was
    // accepted even though QUIT was answered with 500.
    for (const auto& row : rows) {
        ScriptedSmtpPeer peer(row.script);
        const SendOutcome outcome = MailSender().Send(Request(peer.server()));
        EXPECT_EQ(outcome.sent, row.sent) << row.name;
        EXPECT_EQ(outcome.error, row.error) << row.name;
        EXPECT_EQ(Commands(peer.Transcript()), row.commands) << row.name;
    }
}

// The peer says nothing for 800 ms; with a 300 ms greeting limit the client gives up with
// TimedOut, still sends QUIT, and the 300 ms quit limit bounds its wait for an answer that never
// comes.
TEST(SmtpDialogueTest, SilentServerFailsAfterTheLimit) {
    ScriptedSmtpPeer peer({Step::Pause(800ms)});
    MailSenderOptions options;
    options.limits.greeting = 300ms;
    options.limits.quit = 300ms;
    const SendOutcome outcome = MailSender(options).Send(Request(peer.server()));
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::TimedOut);
    // The transcript is exactly the QUIT line, so no EHLO went out while the greeting was missing.
    EXPECT_EQ(peer.Transcript(), "QUIT\r\n");
}

// A close before or after the greeting reports ConnectionReset with nothing sent, while a close
// during the transaction reports BadCommand and no QUIT follows, as the expected command lists
// show.
TEST(SmtpDialogueTest, ClosedConnectionFailsWithoutWaiting) {
    const struct {
        const char* name;
        Script script;
        MailError error;
        std::vector<std::string> commands;
    } rows[] = {
        {"closed after the greeting",
         {Step::Send("220 mx\r\n"), Step::Close()},
         MailError::ConnectionReset,
         {}},
        {"closed after a partial reply",
         {Step::Send("220-mx\r\n"), Step::Close()},
         MailError::ConnectionReset,
         {}},
        {"closed during the transaction",
         Join({Greeting(), {Step::ReadLine(), Step::Close()}}),
         MailError::BadCommand,
         {"EHLO", "MAIL FROM:<ann@example.org>"}},
    };
    for (const auto& row : rows) {
        ScriptedSmtpPeer peer(row.script);
        // With the default limits a client that waited for the time-out would report
        // TimedOut; a closed connection is reported as soon as it is seen.
        const SendOutcome outcome = MailSender().Send(Request(peer.server()));
        EXPECT_FALSE(outcome.sent) << row.name;
        EXPECT_EQ(outcome.error, row.error) << row.name;
        EXPECT_EQ(Commands(peer.Transcript()), row.commands) << row.name;
    }
}

// The resolver replaces name lookup and returns no endpoints; the client must report
// InvalidArgument after one lookup of the host name alone and never reach the peer, which counts
// zero connections.
TEST(SmtpDialogueTest, UnknownHostFailsBeforeAnyConnection) {
    ScriptedSmtpPeer peer(Join({Greeting(), Goodbye()}));
    std::vector<std::string> lookedUp;
    MailSenderOptions options;
    // The port argument is ignored; lookedUp is captured by reference so the lookups can be
    // checked after Send returns.
    options.resolve = [&](const std::string& host, std::uint16_t) {
        lookedUp.push_back(host);
        return std::vector<Endpoint>{};
    };
    const SendOutcome outcome = MailSender(options).Send(Request("no-such-host.invalid"));
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::InvalidArgument);
    EXPECT_EQ(lookedUp, std::vector<std::string>{"no-such-host.invalid"});
    EXPECT_EQ(peer.Connections(), 0);
}

TEST(SmtpDialogueTest, RefusedConnectionIsReported) {
    // A port nobody listens on: the peer is created only to learn a free port, then closed.
    std::string server;
    {
        ScriptedSmtpPeer peer({});
        server = peer.server();
        EXPECT_EQ(peer.Connections(), 0);
    }
    // The block has ended and the peer's listener is gone, so the connection attempt is refused
    // and must be reported as ConnectionRefused.
    const SendOutcome outcome = MailSender().Send(Request(server));
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::ConnectionRefused);
}

// Bare LF and bare CR each become CR LF, a line that starts with "." gets a second dot, and CR LF
// "." CR LF is added after the body, so a body ending in CR LF gives an empty line before the end
// mark, as the second row shows.
TEST(SmtpDialogueTest, BodyGoesOutNormalisedAndDotStuffed) {
    const struct {
        std::string body;
        std::string tail;
    } rows[] = {
        {".\n.lead\nmid\n.\nend", "\r\n\r\n..\r\n..lead\r\nmid\r\n..\r\nend\r\n.\r\n"},
        {"one\rtwo\r\n", "\r\n\r\none\r\ntwo\r\n\r\n.\r\n"},
        // An empty body: the header, then CR LF "." CR LF.
        {"", "US-ASCII\r\n\r\n\r\n.\r\n"},
    };
    for (const auto& row : rows) {
        ScriptedSmtpPeer peer(Join({Greeting(), Transaction(), Goodbye()}));
        MailRequest request = Request(peer.server());
        request.body = row.body;
        EXPECT_TRUE(MailSender().Send(request).sent);
        const std::string data = Data(peer.Transcript());
        // Only the tail is compared, which leaves the header out except for its last line in the
        // empty-body row.
        EXPECT_TRUE(data.ends_with(row.tail)) << data;
    }
}

// The C entry point must return 0 and set the last error to 10022 when a CR or LF appears in from,
// to, subject or server, and the peer must see no connection; the "to" row shows that a bare LF is
// enough.
TEST(SmtpDialogueTest, CInterfaceRefusesInjectionWithoutConnecting) {
    const struct {
        const char* name;
        MailRequest request;
    } rows[] = {
        {"from",
         {"ann@example.org\r\nRCPT TO:<eve@example.com>", "bob@example.net", "b", "", "s", "", "",
          0}},
        {"to", {"ann@example.org", "bob@example.net\nDATA", "b", "", "s", "", "", 0}},
        {"subject",
         {"ann@example.org", "bob@example.net", "b", "", "Hi\r\nBcc: eve@example.com", "", "", 0}},
        {"server", {"ann@example.org", "bob@example.net", "b", "\r\nQUIT", "s", "", "", 0}},
    };
    for (const auto& row : rows) {
        ScriptedSmtpPeer peer(Join({Greeting(), Transaction(), Goodbye()}));
        const MailRequest& r = row.request;
        // The server row appends its line break to the peer's real address, so the refusal cannot
        // come from an unreachable server; the other rows use the plain address.
        const std::string server = r.server.empty() ? peer.server() : peer.server() + r.server;
        EXPECT_EQ(SendMail(r.from.c_str(), r.to.c_str(), r.body.c_str(), server.c_str(),
                           r.subject.c_str(), r.user.c_str(), r.password.c_str(), r.useAuth),
                  0)
            << row.name;
        EXPECT_EQ(MailrunLastError(), 10022) << row.name;
        EXPECT_EQ(peer.Connections(), 0) << row.name;
    }
}

// Each test gets a certificate written into a temporary folder named after the process id, and
// TearDown removes the folder with everything in it.
class StartTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("mailrun-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        certificate_ = TestCertificate::Create(folder_.string());
        // A fatal failure in SetUp skips the test body, so later uses of certificate_ never read
        // an empty optional.
        ASSERT_TRUE(certificate_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    Script UpgradeWithEarlyBytes() const {
        // "250 injected" arrives with the go-ahead, before the handshake: a client that kept
        // it would take it for the reply to its second EHLO and skip the log-in.
        return {Step::Send("220 mx.test ESMTP\r\n"),
                Step::ReadLine(),
                Step::Send("250-mx.test\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n"),
                Step::ReadLine(),
                Step::Send("220 go ahead\r\n250 injected\r\n"),
                Step::StartTls(certificate_->certFile(), certificate_->keyFile()),
                Step::ReadLine(),
                Step::Send("250-mx.test\r\n250 AUTH LOGIN\r\n")};
    }

    std::filesystem::path folder_;
    // Empty until SetUp creates the certificate; holds the paths of its PEM files.
    std::optional<TestCertificate> certificate_;
};

// The CA file makes the test certificate trusted and cleartextLogin Never forbids log-in before
// the upgrade; the log-in must follow the second EHLO, and the early "250 injected" line must not
// be taken as its reply.
TEST_F(StartTlsTest, LogsInOnlyAfterTheUpgradeAndDropsEarlyBytes) {
    ScriptedSmtpPeer peer(
        Join({UpgradeWithEarlyBytes(), LoginExchange(), Transaction(), Goodbye()}));
    MailSenderOptions options;
    options.tls.caFile = certificate_->certFile();
    options.cleartextLogin = CleartextLogin::Never;
    MailRequest request = Request(peer.server());
    request.useAuth = 1;
    const SendOutcome outcome = MailSender(options).Send(request);
    EXPECT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::None);
    const std::vector<std::string> commands = Commands(peer.Transcript());
    // Guards the sub-vector below, which would read past the end with fewer than six commands.
    ASSERT_GE(commands.size(), 6u);
    // The STARTTLS line is plain text; what follows the handshake is read decrypted.
    EXPECT_EQ(
        std::vector<std::string>(commands.begin(), commands.begin() + 6),
        (std::vector<std::string>{"EHLO", "STARTTLS", "EHLO", "AUTH LOGIN", "YW5u", "c2VjcmV0"}));
}

// Default options, so the system's CA store is used; the failed verification must end with
// AccessRefused after STARTTLS, with no second EHLO and no log-in lines sent.
TEST_F(StartTlsTest, UntrustedCertificateEndsTheDialogueBeforeTheLogIn) {
    ScriptedSmtpPeer peer(
        Join({UpgradeWithEarlyBytes(), LoginExchange(), Transaction(), Goodbye()}));
    MailRequest request = Request(peer.server());
    request.useAuth = 1;
    // The system's CA store does not know the throw-away certificate.
    const SendOutcome outcome = MailSender().Send(request);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.error, MailError::AccessRefused);
    EXPECT_EQ(Commands(peer.Transcript()), (std::vector<std::string>{"EHLO", "STARTTLS"}));
}

}  // namespace
}  // namespace paloma
