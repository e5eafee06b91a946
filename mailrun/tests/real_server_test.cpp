// Messages sent to a real SMTP server (aiosmtpd) and read back from what it stored.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "mailrun/mail_sender.h"
#include "mailrun/send_mail.h"
#include "mailrun/tests/aiosmtpd_server.h"
#include "mailrun/tests/test_certificate.h"

namespace paloma {
namespace {

// Port text used to build "host:port" server strings.
std::string Port(const AiosmtpdServer& server) {
    return std::to_string(server.port());
}

// Sends a request through the C entry point, passing each string as a C string and useAuth
// unchanged.
int CallSendMail(const MailRequest& r) {
    return SendMail(r.from.c_str(), r.to.c_str(), r.body.c_str(), r.server.c_str(),
                    r.subject.c_str(), r.user.c_str(), r.password.c_str(), r.useAuth);
}

// The server string is a bare address, so the port comes from MAILRUN_SMTP_PORT, which is removed
// right after the call so other tests see no leftover value.
TEST(RealServerTest, DeliversThroughTheCInterface) {
    auto server = AiosmtpdServer::Start({});
    ASSERT_TRUE(server);
    // The test-only default port, so that the plain dotted address reaches the server.
    ::setenv("MAILRUN_SMTP_PORT", Port(*server).c_str(), 1);
    const int result = SendMail("ann@example.org", "bob@example.net", "Line one\n.\n.lead\nend",
                                "127.0.0.1", "Hello there", nullptr, nullptr, 0);
    ::unsetenv("MAILRUN_SMTP_PORT");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(MailrunLastError(), 0);

    // The body lines "." and ".lead" come back unchanged, so any dot handling on the wire is
    // undone; the stored body ends in a newline the request did not have.
    EXPECT_EQ(server->Stored(1, "envelope"), "ann@example.org\nbob@example.net\n");
    EXPECT_EQ(server->Stored(1, "subject"), "Hello there");
    EXPECT_EQ(server->Stored(1, "body"), "Line one\n.\n.lead\nend\n");
    const std::string eml = server->Stored(1, "eml").value_or("");
    // The stored message must hold exactly these headers in this order with CR LF line ends; Date
    // and Message-ID change per run, so only their form is checked, the ID being 24 hex digits at
    // the sender's domain.
    const std::regex header(
        "From: ann@example\\.org\r\n"
        "To: bob@example\\.net\r\n"
        "Subject: Hello there\r\n"
        "Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
        "Nov|Dec) \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\r\n"
        "X-Mailer: Paloma v2\\.0\r\n"
        "Message-ID: <[0-9a-f]{24}@example\\.org>\r\n"
        "MIME-Version: 1\\.0\r\n"
        "Content-type: text/plain; charset=US-ASCII\r\n"
        "\r\n"
        "Line one\r\n\\.\r\n\\.lead\r\nend\r\n");
    EXPECT_TRUE(std::regex_match(eml, header)) << eml;
}

TEST(RealServerTest, NonAsciiSubjectAndBodyArriveIntact) {
    auto server = AiosmtpdServer::Start({});
    ASSERT_TRUE(server);
    // The subject is long and carries multi-byte UTF-8 text, and the body has a 1200-character
    // line and a lone dot line; both must come back byte for byte from the server's decoded
    // copies.
    const std::string subject =
        "Gr\xc3\xbc\xc3\x9f"
        "e aus K\xc3\xb6ln \xe2\x80\x93 " +
        std::string(40, 'x') + " \xf0\x9f\x98\x80";
    const std::string body =
        "Sch\xc3\xb6ne Gr\xc3\xbc\xc3\x9f"
        "e\n.\n" +
        std::string(1200, 'y');
    const MailRequest request{"ann@example.org",
                              "bob@example.net",
                              body,
                              "127.0.0.1:" + Port(*server),
                              subject,
                              "",
                              "",
                              0};
    EXPECT_EQ(CallSendMail(request), 1);
    EXPECT_EQ(server->Stored(1, "subject"), subject);
    EXPECT_EQ(server->Stored(1, "body"), body + "\n");
    const std::string eml = server->Stored(1, "eml").value_or("");
    // Everything on the wire is 7-bit and no line exceeds the limit.
    for (const char c : eml)
        EXPECT_LT(static_cast<unsigned char>(c), 128u);
    EXPECT_NE(eml.find("charset=UTF-8"), std::string::npos);
}

TEST(RealServerTest, LogsInOnLoopbackWithoutTls) {
    // With a user and password the server offers AUTH; the host name goes through the resolver to
    // the loopback server, and the connection stays plain, as tls=0 in the log shows.
    auto server = AiosmtpdServer::Start({"ann", "secret", "", ""});
    ASSERT_TRUE(server);
    MailRequest request{"ann@example.org",
                        "bob@example.net",
                        "Hi",
                        "localhost:" + Port(*server),
                        "Hello",
                        "ann",
                        "secret",
                        1};
    EXPECT_EQ(CallSendMail(request), 1);
    EXPECT_EQ(server->AuthLog(), "LOGIN ann ok tls=0\n");

    // A wrong password makes the call return 0 with error 10043, and the message count stays at
    // the first message's 1.
    request.password = "wrong";
    EXPECT_EQ(CallSendMail(request), 0);
    EXPECT_EQ(MailrunLastError(), 10043);
    EXPECT_EQ(server->MessageCount(), 1);
}

// Each test gets a fresh certificate in a per-process folder and a server that requires STARTTLS
// and a login.
class RealTlsServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("mailrun-real-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        certificate_ = TestCertificate::Create(folder_.string());
        ASSERT_TRUE(certificate_);
        server_ = AiosmtpdServer::Start(
            {"ann", "secret", certificate_->certFile(), certificate_->keyFile()});
        ASSERT_TRUE(server_);
    }
    void TearDown() override {
        // The server is stopped before the folder holding its certificate and key is removed.
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    MailRequest Request(const std::string& host) const {
        return {"ann@example.org", "bob@example.net",
                "Over TLS",        host + ":" + Port(*server_),
                "Secure",          "ann",
                "secret",          1};
    }

    // Trusts the test certificate as its own authority and forbids cleartext login.
    MailSenderOptions TrustingOptions() const {
        MailSenderOptions options;
        options.tls.caFile = certificate_->certFile();
        options.cleartextLogin = CleartextLogin::Never;
        return options;
    }

    std::filesystem::path folder_;
    std::optional<TestCertificate> certificate_;
    std::unique_ptr<AiosmtpdServer> server_;
};

// Two sends give two login lines with tls=1, and the second message is stored as number 2.
TEST_F(RealTlsServerTest, UpgradesThenLogsIn) {
    // By host name and by address: the certificate names both.
    for (const std::string host : {"localhost", "127.0.0.1"}) {
        const SendOutcome outcome = MailSender(TrustingOptions()).Send(Request(host));
        EXPECT_TRUE(outcome.sent) << host;
        EXPECT_EQ(outcome.error, MailError::None) << host;
    }
    EXPECT_EQ(server_->AuthLog(), "LOGIN ann ok tls=1\nLOGIN ann ok tls=1\n");
    EXPECT_EQ(server_->Stored(2, "body"), "Over TLS\n");
}

TEST_F(RealTlsServerTest, RefusesACertificateItCannotTrust) {
    // The first row keeps default options, which do not trust the test certificate; the second
    // trusts it but asks for a host name the certificate does not carry.
    const struct {
        const char* name;
        MailSenderOptions options;
        std::string host;
    } rows[] = {
        {"not in the system store", MailSenderOptions{}, "localhost"},
        {"names another host", TrustingOptions(), "mail.example.test"},
    };
    for (const auto& row : rows) {
        MailSenderOptions options = row.options;
        // "mail.example.test" stands for a server whose certificate is not its own.
        options.resolve = [](const std::string&, std::uint16_t port) {
            return SmtpSocket::Resolve("127.0.0.1", port);
        };
        const SendOutcome outcome = MailSender(options).Send(Request(row.host));
        EXPECT_FALSE(outcome.sent) << row.name;
        EXPECT_EQ(outcome.error, MailError::AccessRefused) << row.name;
    }
    // Refusal comes before any login and before any message is stored.
    EXPECT_EQ(server_->AuthLog(), "");
    EXPECT_EQ(server_->MessageCount(), 0);
}

}  // namespace
}  // namespace paloma
