"""Serves a folder on 127.0.0.1 on a free port and prints the port first.

  serve.py FOLDER [REQUEST-LOG]   with REQUEST-LOG, appends "METHOD PATH" for
                                  every request the server answers
"""
import functools
import http.server
import sys
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    request_log = None
    lock = threading.Lock()

    def log_message(self, *args):
        pass

    def log_request(self, code="-", size="-"):
        if self.request_log is None:
            return
        with self.lock, open(self.request_log, "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")


def main():
    QuietHandler.request_log = sys.argv[2] if len(sys.argv) > 2 else None
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
