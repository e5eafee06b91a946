/*
 * Exposes MailSender through C functions. SendMail copies the C strings into a MailRequest, sends
 * it, and stores the error code in a per-thread slot that MailrunLastError returns.
 */
#include "mailrun/send_mail.h"

#include <cstdlib>
#include <string>

#include "mailrun/mail_sender.h"

namespace {

// thread_local, so each calling thread sees only the outcome of its own latest SendMail.
thread_local int32_t lastError = 0;

std::string Text(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

std::uint16_t DefaultPort() {
    const char* value = std::getenv("MAILRUN_SMTP_PORT");
    if (value == nullptr) return 25;
    // Prefixing "x:" lets SplitServer parse the variable as a port: "2525" gives 2525, while "abc"
    // or "0" give nothing and leave 25.
    const auto split = paloma::MailSender::SplitServer(std::string("x:") + value, 25);
    return split ? split->second : 25;
}

}  // namespace

extern "C" int32_t SendMail(const char* from, const char* to, const char* body, const char* server,
                            const char* subject, const char* user, const char* password,
                            int32_t useAuth) {
    try {
        paloma::MailRequest request{Text(from),    Text(to),   Text(body),     Text(server),
                                    Text(subject), Text(user), Text(password), useAuth};
        paloma::MailSenderOptions options;
        options.defaultPort = DefaultPort();
        const paloma::SendOutcome outcome = paloma::MailSender(options).Send(request);
        lastError = static_cast<int32_t>(outcome.error);
        return outcome.sent ? 1 : 0;
    } catch (...) {
        // Nothing may cross the C boundary; out of memory is a failed send.
        lastError = static_cast<int32_t>(paloma::MailError::BadCommand);
        return 0;
    }
}

extern "C" int32_t MailrunLastError(void) {
    return lastError;
}
