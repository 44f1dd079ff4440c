#!/usr/bin/env python3
"""Serves the web build's folder as a static host does, with its gzip copies.

usage: web/serve.py FOLDER [--port N] [--lan]

A file with a precompressed sibling (game.wasm.gz) is sent compressed to a browser that accepts
gzip; the page and the service worker are always asked for afresh. Without --lan it listens on
127.0.0.1 only; with --lan on every address, and prints the address on the local network and a QR
code of it for a phone. The first line printed is the page's address.
"""
import argparse
import functools
import http.server
import os
import shutil
import socket
import subprocess
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".html": "text/html; charset=utf-8",
}
FRESH = {"/", "/index.html", "/sw.js"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and os.path.isfile(packed) and os.path.isfile(path)):
            return super().send_head()
        stream = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(stream.fileno()).st_size))
        self.end_headers()
        return stream

    def end_headers(self):
        plain = self.path.split("?")[0]
        self.send_header("Cache-Control", "no-cache" if plain in FRESH else "max-age=3600")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def log_message(self, format, *args):
        pass


def lan_address():
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        # No packet is sent: connecting a datagram socket only picks the outgoing interface.
        probe.connect(("192.0.2.1", 9))
        return probe.getsockname()[0]
    except OSError:
        return socket.gethostbyname(socket.gethostname())
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description="Serves the web build's folder.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on the local network and print a QR code")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(("0.0.0.0" if options.lan else "127.0.0.1", options.port), handler)
    port = server.server_address[1]
    address = f"http://{lan_address() if options.lan else '127.0.0.1'}:{port}/"
    print(address, flush=True)
    if options.lan:
        if shutil.which("qrencode"):
            subprocess.run(["qrencode", "-t", "ANSIUTF8", address], check=False)
        print("Open it on a phone on the same network (or scan the code).", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
