"""Talks to the kiosk's remote debugging port (standard library only).

  devtools.py PORT pages                 one "url<TAB>title" line per page
  devtools.py PORT eval URL-PART SCRIPT  runs SCRIPT, as after a user's click,
                                         in the page whose address contains
                                         URL-PART; prints the JSON result
"""
import base64
import json
import os
import socket
import struct
import sys
import urllib.request


def pages(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json", timeout=5) as reply:
        return [p for p in json.load(reply) if p.get("type") == "page"]


def send_frame(sock, text):
    data = text.encode()
    header = bytearray([0x81])
    if len(data) < 126:
        header.append(0x80 | len(data))
    elif len(data) < 65536:
        header.append(0x80 | 126)
        header += struct.pack(">H", len(data))
    else:
        header.append(0x80 | 127)
        header += struct.pack(">Q", len(data))
    mask = os.urandom(4)
    sock.sendall(bytes(header) + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))


def read_exact(sock, buffer, count):
    while len(buffer) < count:
        chunk = sock.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        buffer += chunk
    return buffer[:count], buffer[count:]


def read_frame(sock, buffer):
    head, buffer = read_exact(sock, buffer, 2)
    length = head[1] & 0x7F
    if length == 126:
        ext, buffer = read_exact(sock, buffer, 2)
        length = struct.unpack(">H", ext)[0]
    elif length == 127:
        ext, buffer = read_exact(sock, buffer, 8)
        length = struct.unpack(">Q", ext)[0]
    payload, buffer = read_exact(sock, buffer, length)
    return head[0] & 0x0F, payload, buffer


def evaluate(ws_url, script):
    host_port, path = ws_url[len("ws://"):].split("/", 1)
    host, port = host_port.rsplit(":", 1)
    sock = socket.create_connection((host, int(port)), timeout=10)
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n").encode())
    buffer = b""
    while b"\r\n\r\n" not in buffer:
        chunk = sock.recv(4096)
        if not chunk:
            raise ConnectionError("no handshake")
        buffer += chunk
    buffer = buffer.split(b"\r\n\r\n", 1)[1]
    send_frame(sock, json.dumps({"id": 1, "method": "Runtime.evaluate", "params": {
        "expression": script, "userGesture": True, "returnByValue": True}}))
    while True:
        opcode, payload, buffer = read_frame(sock, buffer)
        if opcode != 1:
            continue
        message = json.loads(payload)
        if message.get("id") == 1:
            sock.close()
            return message.get("result", {}).get("result", {}).get("value")


def main():
    port = int(sys.argv[1])
    if sys.argv[2] == "pages":
        for page in pages(port):
            print(f"{page.get('url', '')}\t{page.get('title', '')}")
        return 0
    if sys.argv[2] == "eval":
        for page in pages(port):
            if sys.argv[3] in page.get("url", ""):
                print(json.dumps(evaluate(page["webSocketDebuggerUrl"], sys.argv[4])))
                return 0
        return 1
    return 2


if __name__ == "__main__":
    sys.exit(main())
