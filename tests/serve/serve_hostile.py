#!/usr/bin/python3
"""`quillmoor serve` under hostile use: the real program on a free loopback
port, asked with raw sockets where a client misbehaves.

Usage: serve_hostile.py PROGRAM DATA_DIR SCENARIO ACCEPT_SHIM [--sanitized]
  protocol  heads two readers could read two ways, Host rules, a body, Range,
            pipelining clients that never read, the log's escaping
  life      accept() failures, SIGTERM while starting, a log nobody reads,
            slow readers, one request asking for thousands of ranges under an
            address-space limit (not with --sanitized)
  page      links never taken from Host, --public-url, the safety headers
Every request goes to 127.0.0.1 only, and every loop is bounded.
"""

import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
FEED = "/calendar.ics?state=MN"


class Failed(Exception):
    pass


def check(condition, why):
    if not condition:
        raise Failed(why)


class Server:
    """The program serving on a free port of 127.0.0.1."""

    def __init__(self, program, data, work, arguments=(), env=None, stderr=None, threads=4, wrapper=()):
        self.work = work
        self.errPath = os.path.join(work, "stderr-%d.txt" % time.monotonic_ns())
        self.err = open(self.errPath, "w+") if stderr is None else None
        environment = dict(os.environ, LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(work, "config"))
        environment.pop("QUILLMOOR_CONFIG", None)
        environment.update(env or {})
        self.process = subprocess.Popen(
            [*wrapper, program, "serve", "--listen", "127.0.0.1:0", "--threads", str(threads), *arguments],
            cwd=data, stdout=subprocess.DEVNULL, stderr=self.err if stderr is None else stderr, env=environment)
        self.port = None

    def wait_for_port(self):
        deadline = time.time() + 20
        while self.port is None:
            check(time.time() < deadline and self.process.poll() is None,
                  "the server did not say where it listens: " + self.said())
            found = re.search(r"serving on http://127\.0\.0\.1:(\d+) with", self.said())
            if found:
                self.port = int(found.group(1))
            else:
                time.sleep(0.02)
        return self

    def said(self):
        if self.err is None:
            return ""
        self.err.seek(0)
        return self.err.read()

    def stop(self, wait=20, lost=None):
        """SIGTERM, and the exit status; a server still running after `wait`
        seconds is killed and fails with lost() (by default the wait)."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=wait)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise Failed(lost() if lost else "SIGTERM did not end the server within %d s" % wait)
        return self.process.returncode

    def connect(self, timeout=10, receive_buffer=None):
        """A connection; with `receive_buffer`, a small window set before it opens."""
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if receive_buffer:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        s.settimeout(timeout)
        s.connect(("127.0.0.1", self.port))
        return s

    def exchange(self, data, timeout=10):
        """Everything the server sends on a connection of its own after `data`, until it closes."""
        with self.connect(timeout) as s:
            s.sendall(data)
            answer = b""
            while True:
                try:
                    block = s.recv(65536)
                except ConnectionResetError:
                    return answer
                if not block:
                    return answer
                answer += block

    def get(self, target, headers=b"", timeout=10):
        """One request closed after its answer: status, headers (lower-case names), body."""
        answer = self.exchange(b"GET " + target.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                               headers + b"\r\n", timeout)
        return parse(answer)


def parse(answer):
    head, _, body = answer.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    check(lines[0].startswith("HTTP/1.1 "), "not an answer: %r" % answer[:100])
    fields = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        fields.setdefault(name.strip().lower(), []).append(value.strip())
    return int(lines[0].split(" ")[1]), fields, body


def answers_in(data):
    return len(re.findall(rb"(?:^|\n)HTTP/1\.1 \d{3} ", data))


def protocol(program, data, work, shim, sanitized):
    log = os.path.join(work, "access.log")
    server = Server(program, data, work, ["--log", log], threads=2).wait_for_port()
    try:
        # Heads that a proxy in front could read otherwise: 400 and the
        # connection closed, the bytes after the head never answered.
        smuggled = b"GET /health HTTP/1.1\r\nHost: x\r\n\r\n"
        bad = [
            (b"GET / HTTP/1.1\r\nHost: x\r\nContent-Length : %d\r\n\r\n" % len(smuggled) + smuggled, "a blank before the colon"),
            (b"GET / HTTP/1.1\r\nHost: x\r\nContent-Length\t: 1\r\n\r\nx", "a tab before the colon"),
            (b"GET /health HTTP/1.1\r\nHost: x\r\nno colon here\r\n\r\n" + smuggled, "a line without a colon"),
            (b"GET /health HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n folded\r\n\r\n", "a folded line"),
            (b"GET /health HTTP/1.1\r\n\r\n" + smuggled, "HTTP/1.1 without Host"),
            (b"GET /health HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n" + smuggled, "two Host headers"),
            (b"GET /health HTTP/1.0\r\nHost: a\r\nHost: b\r\n\r\n", "two Host headers in HTTP/1.0"),
            (b"GET /health HTTP/1.1\nHost: x\n\n" + smuggled, "bare line feeds"),
        ]
        for request, what in bad:
            answer = server.exchange(request)
            status, fields, _ = parse(answer)
            check(status == 400 and answers_in(answer) == 1, "%s: %r" % (what, answer[:200]))
            check(fields.get("connection") == ["close"], "%s: no Connection: close: %r" % (what, fields))
            check(fields.get("x-content-type-options") == ["nosniff"], "%s: no nosniff" % what)
        answer = server.exchange(b"GET /health HTTP/1.0\r\n\r\n")
        check(parse(answer)[0] == 200, "HTTP/1.0 without Host is sound: %r" % answer[:100])

        # A body (GET takes none): the request is answered, the connection
        # closed, the body never read as the next request.
        for field in (b"Content-Length: %d" % len(smuggled), b"Transfer-Encoding: chunked"):
            body = smuggled if field.startswith(b"Content") else b"%x\r\n%s\r\n0\r\n\r\n" % (len(smuggled), smuggled)
            answer = server.exchange(b"GET /health HTTP/1.1\r\nHost: x\r\n" + field + b"\r\n\r\n" + body)
            status, fields, _ = parse(answer)
            check(status == 200 and answers_in(answer) == 1 and fields.get("connection") == ["close"],
                  "a request with a body (%s): %r" % (field, answer[:300]))

        # Range is ignored: the whole body, 200, whatever is asked.
        whole = server.get(FEED + "&months=1")
        check(whole[0] == 200 and whole[1].get("accept-ranges") == ["none"], "the feed: %r" % (whole[1],))
        for asked in (b"bytes=0-10", b"bytes=5-1,0-0", b"bytes=999999999-", b"lines=1-2", b"bytes=" + b"0-0," * 2000 + b"1-1",
                      b"nonsense"):
            status, fields, body = server.get(FEED + "&months=1", b"Range: " + asked + b"\r\nIf-Range: x\r\n")
            check(status == 200 and body == whole[2] and "content-range" not in fields,
                  "Range %r: %d %r" % (asked[:40], status, fields))

        # Two clients pipeline feeds and never read: neither holds a thread
        # of the two, /health answers while they wait to be dropped.
        holders = []
        for _ in range(2):
            s = server.connect(receive_buffer=4096)
            s.sendall((("GET %s&months=24 HTTP/1.1\r\nHost: x\r\n\r\n" % FEED) * 20).encode())
            holders.append(s)
        time.sleep(0.5)
        started = time.time()
        status, _, body = server.get("/health", timeout=10)
        waited = time.time() - started
        check(status == 200 and body == b"ok\n", "health beside the pipelining clients: %d" % status)
        check(waited < 2.5, "health waited %.1f s behind clients that never read" % waited)
        for s in holders:
            s.close()

        # The log: one line per request, whatever bytes a client sends.
        time.sleep(0.5)  # the lines before are written
        before = len([l for l in open(log, "rb").read().splitlines() if b"months=24" not in l])
        sent = [
            b"GET /\x1b[2J\r HTTP/1.1\r\nHost: x\r\n\r\n",
            b"GET /health?q=\x1b]0;x\x07 HTTP/1.1\r\nHost: x\r\n\r\n",
            b"GET /health HTTP/1.1\r\nHost: x\r\nUser-Agent: a\x1b[31mb\rc\r\n\r\n",
            b"GET /health HTTP/1.1\r\nHost: x\r\nUser-Agent: \"quoted\" \\ \xff\r\nConnection: close\r\n\r\n",
            b"GET /no%0d%0aplace%1b?x=%0a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
        ]
        for request in sent:
            server.exchange(request)
        check(server.stop() == 0, "the server did not end normally")
        # The pipelining clients' answers are logged once given up, with the bytes they took.
        lines = [l for l in open(log, "rb").read().splitlines() if b"months=24" not in l]
        check(len(lines) - before == len(sent), "%d lines for %d requests: %r" % (len(lines) - before, len(sent),
                                                                               lines[before:]))
        for line in lines:
            check(all(0x20 <= b < 0x7f for b in line), "a log line holds a control byte: %r" % line)
            check(re.match(rb'^\S+ \[[0-9T:Z-]+\] ".*" \d{3} \d+ [0-9.]+ms ".*"$', line), "a line's form: %r" % line)
        check(b'"\\x22quoted\\x22 \\x5c \\xff"' in lines[-2], "the User-Agent's escape: %r" % lines[-2])
    finally:
        server.stop()
    return "%d unsound heads refused and closed, bodies and Range ignored, health answered in %.2f s " \
           "beside two clients that never read" % (len(bad), waited)


def accept_failures(program, data, work, shim, sanitized):
    env = {"LD_PRELOAD": shim, "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}
    env["QUILLMOOR_ACCEPT_FAILURES"] = "ENFILE,ECONNABORTED,ENOBUFS,EMFILE,ENOMEM,EPROTO"
    server = Server(program, data, work, env=env).wait_for_port()
    try:
        for _ in range(3):
            status, _, _ = server.get("/health")
            check(status == 200, "health after accept() failed: %d" % status)
        check(server.process.poll() is None, "the server ended after accept() failed")
        said = server.said()
        check(said.count("a connection could not be taken") == 6 and "Too many open files" in said,
              "the failures were not told: " + said)
        check(server.stop() == 0, "the server did not end normally after passing failures")
    finally:
        server.stop()
    env["QUILLMOOR_ACCEPT_FAILURES"] = "EINVAL"
    server = Server(program, data, work, env=env).wait_for_port()
    try:
        try:
            server.exchange(b"GET /health HTTP/1.1\r\nHost: x\r\n\r\n", timeout=5)
        except OSError:
            pass
        server.process.wait(timeout=20)
        status = server.process.returncode
        check(status == 71 and "cannot take connections any more: Invalid argument" in server.said(),
              "a failure that does not pass: %s %s" % (status, server.said()))
    finally:
        server.stop()


def stop_while_starting(program, data, work):
    for delay in (0, 0.005, 0.01, 0.013, 0.015, 0.02, 0.03, 0.05):
        server = Server(program, data, work)
        time.sleep(delay)
        server.stop(wait=10, lost=lambda: "SIGTERM %d ms after the start was lost: %s" % (delay * 1000, server.said()))
        check(server.process.returncode in (0, -signal.SIGTERM), "SIGTERM at %d ms: exit %s" % (
            delay * 1000, server.process.returncode))
    # A log on a FIFO nobody reads: the server starts, answers, and stops.
    fifo = os.path.join(work, "log.fifo")
    os.mkfifo(fifo)
    server = Server(program, data, work, ["--log", fifo]).wait_for_port()
    try:
        check(server.get("/health")[0] == 200, "health with a log nobody reads")
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        waited = b""
        for _ in range(100):
            try:
                waited += os.read(reader, 65536)
            except BlockingIOError:
                pass
            if b"GET /health" in waited:
                break
            time.sleep(0.02)
        check(b"GET /health" in waited, "the line did not wait in the FIFO")
        os.close(reader)
        check(server.stop(wait=10) == 0, "the server did not end")
    finally:
        server.stop()


def log_nobody_reads(program, data, work):
    """Standard error piped to a reader that never reads: answers go on, SIGTERM ends it."""
    read_end, write_end = os.pipe()
    server = Server(program, data, work, stderr=write_end)
    os.close(write_end)
    # The port from the first line, then nothing more is read.
    first = b""
    while b"\n" not in first:
        block = os.read(read_end, 1)
        check(block, "no first line")
        first += block
    server.port = int(re.search(rb":(\d+) with", first).group(1))
    try:
        return hold_on_beside(server, read_end)
    finally:
        if server.process.poll() is None:
            server.process.kill()
            server.process.wait()
        os.close(read_end)


def hold_on_beside(server, read_end):
    # Lines of several kilobytes each: far more than the pipe and the queue hold.
    target = "/" + "%22" * 300 + '"' * 700
    for k in range(600):
        answer = server.exchange(b"GET " + target.encode() + b" HTTP/1.1\r\nHost: x\r\nUser-Agent: " + b"u" * 300 +
                                 b"\r\nConnection: close\r\n\r\n", timeout=5)
        check(answer.startswith(b"HTTP/1.1 404"), "request %d beside a log nobody reads: %r" % (k, answer[:60]))
    check(server.get("/health", timeout=5)[0] == 200, "health beside a log nobody reads")
    started = time.time()
    server.stop(wait=15, lost=lambda: "SIGTERM did not end a server whose log nobody reads")
    took = time.time() - started
    check(server.process.returncode == 0, "exit %s" % server.process.returncode)
    return took


def slow_readers(program, data, work):
    log = os.path.join(work, "slow.log")
    server = Server(program, data, work, ["--log", log]).wait_for_port()
    try:
        whole = server.get(FEED)
        size = len(whole[2])
        # About 48 KB/s: the 13-month feed takes longer than the 5 s limit,
        # and comes whole.
        s = server.connect(timeout=20, receive_buffer=8192)
        s.sendall(("GET %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % FEED).encode())
        answer = b""
        started = time.time()
        while time.time() - started < 60:
            block = s.recv(4096)
            if not block:
                break
            answer += block
            time.sleep(0.08)
        took = time.time() - started
        s.close()
        check(parse(answer)[2] == whole[2], "the slow reader's feed was cut: %d of %d bytes" % (len(answer), size))
        check(took > 5, "the slow read took only %.1f s" % took)
        # A reader that stops after the first bytes: dropped after 5 s
        # without progress, logged with the bytes it took.
        s = server.connect(timeout=20, receive_buffer=4096)
        s.sendall(("GET %s&months=24 HTTP/1.1\r\nHost: x\r\nUser-Agent: stops\r\n\r\n" % FEED).encode())
        s.recv(1000)
        time.sleep(7)
        s.close()
        check(server.stop() == 0, "the server did not end normally")
        lines = open(log).read().splitlines()
        slow = [l for l in lines if "stops" in l]
        check(len(slow) == 1, "the stopped reader's lines: %r" % slow)
        logged = int(slow[0].split('" ')[1].split(" ")[1])
        full = [l for l in lines if ('"GET %s HTTP/1.1" 200 %d ' % (FEED, size)) in l]
        check(len(full) == 2, "the whole feeds' lines: %r" % lines)
        check(0 < logged < size, "the stopped reader was logged with %d bytes" % logged)
    finally:
        server.stop()
    return took


def many_ranges(program, data, work, sanitized):
    """2,000 ranges of a 24-month feed under an address-space limit: the whole body once."""
    wrapper = () if sanitized or not shutil.which("prlimit") else ("prlimit", "--as=%d" % (1536 << 20))
    server = Server(program, data, work, wrapper=wrapper).wait_for_port()
    try:
        # Each range the whole body: 6 KB asking for 2,000 copies of it.
        ranges = ",".join(["0-"] * 2000)
        for _ in range(3):
            status, fields, body = server.get(FEED + "&months=24", b"Range: bytes=" + ranges.encode() + b"\r\n",
                                              timeout=30)
            check(status == 200 and "content-range" not in fields and body.endswith(b"END:VCALENDAR\r\n"),
                  "2,000 ranges: %d %r" % (status, fields))
        check(server.process.poll() is None, "the server ended")
        check(server.stop() == 0, "the server did not end normally")
    finally:
        server.stop()
    return "under prlimit --as" if wrapper else "without an address-space limit"


def life(program, data, work, shim, sanitized):
    accept_failures(program, data, work, shim, sanitized)
    stop_while_starting(program, data, work)
    stopped_in = log_nobody_reads(program, data, work)
    slow = slow_readers(program, data, work)
    limit = many_ranges(program, data, work, sanitized)
    return ("accept() failures passed and told, a fatal one 71; SIGTERM while starting never lost; a log nobody "
            "reads ended in %.1f s; a slow reader took the whole feed in %.1f s; 2,000 ranges %s") % (
                stopped_in, slow, limit)


def page(program, data, work, shim, sanitized):
    server = Server(program, data, work).wait_for_port()
    try:
        target = "/?place=Duluth%2C+MN&month=2027-06"
        status, fields, body = parse(server.exchange(
            b"GET " + target.encode() + b" HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n"))
        check(status == 200 and b"evil.example" not in body, "the page follows the Host header")
        check(b"webcal://127.0.0.1:%d/calendar.ics?" % server.port in body, "the page's link: no listen address")
        check("host" not in ",".join(fields.get("vary", [])).lower(), "Vary names Host: %r" % fields.get("vary"))
        # Every answer carries the safety headers; every HTML one its policy.
        for asked in ("/", target, "/health", FEED + "&months=1", "/nowhere", "/calendar.ics?place=%3Cscript%3E",
                      "/days.json?preset&days=400", "/?month=June"):
            status, fields, body = server.get(asked)
            check(fields.get("x-content-type-options") == ["nosniff"], asked + ": no nosniff")
            check(fields.get("referrer-policy") == ["no-referrer"], asked + ": no Referrer-Policy")
            kind = fields.get("content-type", [""])[0]
            if kind.startswith("text/html"):
                check("default-src 'none'" in fields.get("content-security-policy", [""])[0], asked + ": no policy")
                check(b"<script>" not in body, asked + ": the refused value shown as markup")
            else:
                check(not kind or kind.startswith(("text/plain", "text/calendar")), asked + ": " + kind)
        # The last days the tables hold, as the command line writes them.
        for asked, days in (("start=2100-02-25&days=1", 1), ("start=2100-02-20&days=6", 6)):
            status, _, body = server.get("/days.json?state=MN&" + asked)
            check(status == 200 and body.count(b'"date"') == days, "/days.json?%s: %d %r" % (asked, status, body[:100]))
        answer = server.exchange(b"GET / HTTP/1.1\r\n\r\n")
        check(parse(answer)[1].get("referrer-policy") == ["no-referrer"], "the server's own refusal: " + repr(answer))
    finally:
        server.stop()
    server = Server(program, data, work, ["--public-url", "https://fish.example/solunar/"]).wait_for_port()
    try:
        status, _, body = server.get("/?place=Duluth%2C+MN&month=2027-06")
        check(b"webcal://fish.example/solunar/calendar.ics?place=Duluth%2C%20MN" in body and
              b"https://fish.example/solunar/calendar.ics?place=Duluth%2C%20MN" in body,
              "the page's links under --public-url")
    finally:
        server.stop()
    bad = subprocess.run([program, "serve", "--public-url", "fish.example"], cwd=data, capture_output=True, text=True,
                         timeout=20)
    check(bad.returncode == 64 and "--public-url" in bad.stderr, "a public URL without a scheme: %s" % bad.stderr)
    return "links from the listen address or --public-url, never Host; safety headers on every answer"


def main():
    arguments = [a for a in sys.argv[1:] if a != "--sanitized"]
    sanitized = "--sanitized" in sys.argv
    if len(arguments) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, data, scenario, shim = arguments
    scenarios = {"protocol": protocol, "life": life, "page": page}
    if scenario not in scenarios:
        print("no scenario " + scenario, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="quillmoor-hostile.")
    try:
        said = scenarios[scenario](program, data, work, shim, sanitized)
    except Failed as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        for name in sorted(os.listdir(work)):
            if name.startswith("stderr-"):
                print("--- %s:\n%s" % (name, open(os.path.join(work, name), errors="replace").read()[-3000:]),
                      file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("serve %s: %s" % (scenario, said))
    return 0


if __name__ == "__main__":
    sys.exit(main())
