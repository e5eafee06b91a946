#pragma once

#include <cstdint>

namespace paloma {

// The thread's last-error value after a send. The numbers keep the values callers of the
// library have always seen; the ones without an older meaning follow the same socket-error
// numbering.
enum class MailError : std::int32_t {
    None = 0,
    // A reply failed during MAIL FROM, RCPT TO, DATA or the end-of-data mark, or QUIT was
    // not answered 221.
    BadCommand = 22,
    // TLS could not be set up or the server's certificate did not verify, or a log-in would
    // have sent the credentials in clear to a server that is not on the loopback address.
    AccessRefused = 10013,
    // The server name was not found, or an argument was refused (CR, LF or NUL inside an
    // address, the subject or the server; a malformed address or port).
    InvalidArgument = 10022,
    // A complete reply carried another code than the step expected.
    CodeMismatch = 10043,
    // The server closed the connection, or the socket failed.
    ConnectionReset = 10054,
    // No complete reply arrived within the step's time limit.
    TimedOut = 10060,
    // No TCP connection could be made to any address of the server.
    ConnectionRefused = 10061,
};

}  // namespace paloma
