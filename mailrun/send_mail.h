#pragma once

// The library's C interface, loaded by name by the kiosk.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sends one plain-text message through an SMTP server in one blocking call. Every string is
// NUL-terminated UTF-8; a null pointer is the empty string. server is a dotted address or a
// host name, optionally followed by ":port" (default 25; for tests only, the environment
// variable MAILRUN_SMTP_PORT replaces that default). useAuth exactly 1 logs in with user and
// password: over TLS when the server offers STARTTLS, in clear only to a loopback server.
// Returns 1 when the server accepted the message, 0 otherwise.
__attribute__((visibility("default"))) int32_t SendMail(const char* from, const char* to,
                                                        const char* body, const char* server,
                                                        const char* subject, const char* user,
                                                        const char* password, int32_t useAuth);

// The calling thread's last-error value of its latest SendMail (0 when nothing failed; the
// numbers are listed in mailrun/mail_error.h).
__attribute__((visibility("default"))) int32_t MailrunLastError(void);

#ifdef __cplusplus
}
#endif
