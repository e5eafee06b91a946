"""A real SMTP server for the mail library's tests, listening on 127.0.0.1.

Prints "PORT <n>" once it listens. Every accepted message is stored in the output folder
as <n>.eml (the data as received), <n>.envelope (sender and recipients, one a line),
<n>.subject and <n>.body (decoded by Python's email package). Log-in attempts are
appended to auth.log as "<mechanism> <user> <ok|bad> tls=<0|1>". The server stops on
SIGTERM or when its standard input closes.
"""

import argparse
import asyncio
import email
import email.policy
import logging
import os
import signal
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_atomically(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as handle:
        handle.write(data)
    os.rename(temporary, path)


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%04d" % self.count)
        raw = envelope.original_content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        write_atomically(base + ".subject", str(message["subject"] or "").encode())
        body = message.get_content().replace("\r\n", "\n")
        write_atomically(base + ".body", body.encode())
        lines = [envelope.mail_from] + list(envelope.rcpt_tos)
        write_atomically(base + ".envelope", ("\n".join(lines) + "\n").encode())
        write_atomically(base + ".eml", raw)
        return "250 Message accepted for delivery"


def main():
    # Refused handshakes are part of the tests; their tracebacks are noise.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.simplefilter("ignore", DeprecationWarning)
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (
            isinstance(auth_data, LoginPassword)
            and auth_data.login == (args.user or "").encode()
            and auth_data.password == (args.password or "").encode()
        )
        login = auth_data.login.decode(errors="replace") if isinstance(auth_data, LoginPassword) else "?"
        line = "%s %s %s tls=%d\n" % (mechanism, login, "ok" if ok else "bad", session.ssl is not None)
        with open(os.path.join(args.out, "auth.log"), "a") as log:
            log.write(line)
        return AuthResult(success=ok, handled=False)

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    store = Store(args.out)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def factory():
        options = dict(hostname="mx.test", loop=loop)
        if args.user is not None:
            options.update(authenticator=authenticate, auth_require_tls=tls is not None)
        if tls is not None:
            options.update(tls_context=tls, require_starttls=True)
        return SMTP(store, **options)

    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_reader(sys.stdin.fileno(), lambda: sys.stdin.buffer.read1(4096) or loop.stop())
    print("PORT %d" % port, flush=True)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
