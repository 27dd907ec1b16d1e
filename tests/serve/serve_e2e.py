#!/usr/bin/python3
"""End-to-end scenarios of `quillmoor serve`: the real program on a free
loopback port, asked as a person's programs ask it.

Usage: serve_e2e.py PROGRAM DATA_DIR SCENARIO, SCENARIO one of
  routes   every route and every refusal, with curl and Python's own client
  abuse    a client sending a byte a second, silent clients, a flood of
           malformed requests: the server keeps answering the others
  stop     SIGTERM while requests are in flight: they are answered, exit 0
  khal     a subscription URL's feed imported into khal, twice
  browser  the page in headless Chromium: the chart's SVG and the table in
           the DOM, a screenshot that is not blank
Exits 77 (skipped) when a tool the scenario needs is missing. Every request
goes to 127.0.0.1 only, and every loop is bounded.
"""

import http.client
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


def skip(why):
    print("SKIP: " + why, file=sys.stderr)
    sys.exit(SKIP)


class Server:
    """The program serving on a free port of 127.0.0.1, its log kept."""

    def __init__(self, program, data, work, threads=4):
        self.program, self.data = program, data
        self.log = os.path.join(work, "access.log")
        self.err = open(os.path.join(work, "stderr.txt"), "w+")
        env = dict(os.environ, LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(work, "config"))
        env.pop("QUILLMOOR_CONFIG", None)
        self.process = subprocess.Popen(
            [program, "serve", "--listen", "127.0.0.1:0", "--threads", str(threads), "--log", self.log],
            cwd=data, stdout=subprocess.DEVNULL, stderr=self.err, env=env)
        deadline = time.time() + 20
        self.port = None
        while self.port is None:
            if time.time() > deadline or self.process.poll() is not None:
                self.fail("the server did not say where it listens")
            self.err.seek(0)
            found = re.search(r"serving on http://127\.0\.0\.1:(\d+) with %d threads" % threads, self.err.read())
            if found:
                self.port = int(found.group(1))
            else:
                time.sleep(0.05)

    def fail(self, why):
        self.err.seek(0)
        print("FAIL: %s\n--- the server's standard error:\n%s" % (why, self.err.read()), file=sys.stderr)
        self.stop()
        sys.exit(1)

    def get(self, target, method="GET", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=20)
        connection.request(method, target, headers=headers or {})
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        return answer.status, dict((k.lower(), v) for k, v in answer.getheaders()), body

    def raw(self, data, timeout=10):
        """The bytes the server answers to `data` sent on a connection of its own."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as s:
            s.sendall(data)
            s.shutdown(socket.SHUT_WR)
            answer = b""
            while True:
                block = s.recv(65536)
                if not block:
                    return answer
                answer += block

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def check(server, condition, why):
    if not condition:
        server.fail(why)


def curl(server, *arguments):
    """curl's answer: status, headers text, body."""
    result = subprocess.run(["curl", "-sS", "--max-time", "20", "-D", "-", *arguments],
                            capture_output=True, timeout=30)
    head, _, body = result.stdout.partition(b"\r\n\r\n")
    status = int(head.split(b" ")[1]) if head.startswith(b"HTTP/") else 0
    return status, head.decode("latin-1").lower(), body


def routes(server):
    base = "http://127.0.0.1:%d" % server.port
    # Every route, by curl as a calendar program or a browser would ask.
    status, head, body = curl(server, base + "/calendar.ics?place=Duluth,%20MN")
    check(server, status == 200, "the calendar answered %d: %r" % (status, body[:200]))
    check(server, "content-type: text/calendar; charset=utf-8" in head, "the calendar's type: " + head)
    check(server, "cache-control: max-age=3600" in head and "etag: w/\"" in head, "the calendar's cache headers: " + head)
    check(server, body.startswith(b"BEGIN:VCALENDAR\r\n") and body.endswith(b"END:VCALENDAR\r\n"), "not a calendar")
    months = sorted(set(m[:6] for m in re.findall(rb"UID:(\d{8})-", body)))
    check(server, len(months) == 13, "13 months in the feed, not %d" % len(months))
    tag = re.search(r"etag: (.*)\r", head).group(1)
    status, _, body304 = curl(server, "-H", "If-None-Match: " + tag, base + "/calendar.ics?place=Duluth,%20MN")
    check(server, status == 304 and body304 == b"", "a tag held: %d" % status)

    status, head, body = curl(server, "--compressed", "-H", "Accept-Encoding: gzip",
                              base + "/days.json?state=MN&start=2027-06-01&days=3")
    check(server, status == 200 and "content-type: application/json" in head, "days.json: %d %s" % (status, head))
    import json
    days = json.loads(body)["days"]
    check(server, [d["date"] for d in days] == ["2027-06-01", "2027-06-02", "2027-06-03"], "the days: %r" % days)
    check(server, "content-encoding: gzip" in head, "a client that takes gzip gets it: " + head)

    status, head, body = curl(server, base + "/chart.svg?preset&month=2027-06")
    check(server, status == 200 and "content-type: image/svg+xml" in head and b"<svg" in body, "chart.svg: %d" % status)
    status, head, body = curl(server, base + "/?place=Duluth%2C+MN&month=2027-06")
    check(server, status == 200 and b"<svg" in body and b"<table class=\"days\">" in body, "the page: %d" % status)
    status, head, body = curl(server, base + "/health")
    check(server, status == 200 and body == b"ok\n", "health: %d %r" % (status, body))
    # HEAD: the GET answer's headers, no body.
    status, headers, body = server.get("/calendar.ics?state=MN", method="HEAD")
    check(server, status == 200 and body == b"" and int(headers["content-length"]) > 100000, "HEAD: %d" % status)

    # Every refusal, by Python's own client: status and the reason's first line.
    refusals = [
        ("/calendar.ics", 400, "give a place: "),
        ("/calendar.ics?state=MN&months=25", 400, "months=25: give 1 to 24 months"),
        ("/calendar.ics?state=MN&months=2x", 400, "months=2x: give 1 to 24 months"),
        ("/calendar.ics?state=MN&foo=1", 400, "unknown parameter foo "),
        ("/calendar.ics?state=MN&state=WI", 400, "state= is given twice"),
        ("/calendar.ics?place=Xanadu%20Qq", 400, "place=: no town \"Xanadu Qq\" in the gazetteer"),
        ("/calendar.ics?place=Springfield", 400, "place=: \"Springfield\" names "),
        ("/calendar.ics?state=QQ", 400, "state=QQ: no such state in STATES.DAT"),
        ("/calendar.ics?lat=44.98&lon=-93.27&timezone=Nowhere/Land", 400, "timezone=Nowhere/Land: unknown time zone"),
        ("/calendar.ics?lat=0&lon=-150", 400, "lat=0&lon=-150: no town of the gazetteer within 150 km"),
        ("/calendar.ics?preset&remind=-5", 400, "remind=-5: give 0 to 1440 minutes"),
        ("/calendar.ics?preset&periods=some", 400, "periods=some: give major or all"),
        ("/days.json?preset&days=400", 400, "days=400: give 1 to 366 days"),
        ("/days.json?preset&start=2027-02-29", 400, "start=2027-02-29: there is no such day"),
        ("/chart.svg?preset&month=June", 400, "month=June: give a month as YYYY-MM"),
        ("/health?x=1", 400, "unknown parameter x (health takes none)"),
        ("/calendar.ics?place=%2Fetc%2Fpasswd", 400, "place=: no town \"/etc/passwd\""),
        # A word further on in a name is no match; a name shows something and keeps its direction.
        ("/calendar.ics?place=Brainerd", 400, "place=: no town \"Brainerd\" in the gazetteer"),
        ("/calendar.ics?lat=44.98&lon=-93.27&name=%E2%80%AE", 400, "name=\\u202e: name \"\\u202e\" holds a control"),
        ("/calendar.ics?lat=44.98&lon=-93.27&name=%EF%BB%BF", 400, "name=\\ufeff: name \"\\ufeff\" has no visible"),
        ("/STATES.DAT", 404, "no such page"),
        ("/../../etc/passwd", 404, "no such page"),
    ]
    for target, want, reason in refusals:
        status, headers, body = server.get(target)
        first = body.decode("utf-8").split("\n")[0]
        check(server, status == want and first.startswith(reason) and body.endswith(b"\n"),
              "%s: %d %r, not %d %r" % (target, status, first, want, reason))
        check(server, headers.get("content-type") == "text/plain; charset=utf-8", target + ": the refusal's type")
    status, headers, body = server.get("/calendar.ics?place=Springfield")
    check(server, b"\n  Springfield, Illinois, United States of America\n" in body, "the candidates: %r" % body)
    # A letter that begins hundreds of names: twenty candidates, and how many more.
    status, headers, body = server.get("/calendar.ics?place=%C3%BF")
    lines = body.decode("utf-8").rstrip("\n").split("\n")
    check(server, status == 400 and len(lines) == 22 and lines[-1].startswith("  and ") and lines[-1].endswith(" more"),
          "place=\u00ff: %d %r" % (status, lines[:2] + lines[-2:]))
    for method in ("POST", "PUT", "DELETE", "OPTIONS", "BREW"):
        status, headers, body = server.get("/calendar.ics?preset", method=method)
        check(server, status == 405 and headers.get("allow") == "GET, HEAD", "%s: %d %r" % (method, status, headers))
    # Over 8 KiB: the request line (414) and the headers (431).
    status, headers, body = server.get("/calendar.ics?preset&x=" + "a" * 9000)
    check(server, status == 414, "a long request line: %d" % status)
    status, headers, body = server.get("/health", headers={"X-Long": "b" * 9000})
    check(server, status == 431, "a long header: %d" % status)
    status, headers, body = server.get("/health", headers=dict(("X-H%d" % k, "c" * 100) for k in range(100)))
    check(server, status == 431, "many headers: %d" % status)
    answer = server.raw(b"NOT HTTP AT ALL\r\n\r\n")
    check(server, answer.startswith(b"HTTP/1.1 400 "), "garbage: %r" % answer[:80])
    # A second server on the same port is refused, never let share it.
    second = subprocess.run([server.program, "serve", "--listen", "127.0.0.1:%d" % server.port], cwd=server.data,
                            capture_output=True, text=True, timeout=20)
    check(server, second.returncode == 69 and "Address already in use" in second.stderr,
          "a second server on the port: %d %s" % (second.returncode, second.stderr))

    # One line per request in the log, and nothing more.
    server.stop()
    lines = open(server.log, encoding="utf-8").read().splitlines()
    check(server, any('"GET /calendar.ics?place=Duluth,%20MN HTTP/1.1" 200 ' in l for l in lines), "no log line")
    check(server, any('"GET /calendar.ics?state=MN&months=25 HTTP/1.1" 400 ' in l for l in lines), "no refusal line")
    check(server, all(re.match(r'^\S+ \[[0-9T:Z-]+\] ".*" \d{3} \d+ [0-9.]+ms ".*"$', l) for l in lines),
          "a log line of another form: %r" % [l for l in lines if not re.match(r'^\S+ \[', l)][:3])
    return "every route answered and every refusal said why"


def abuse(server):
    ok = [0, 0]
    stopping = threading.Event()

    def steady():
        """A client asking for a feed again and again while the others misbehave."""
        while not stopping.is_set() and ok[0] + ok[1] < 2000:
            started = time.time()
            status, _, _ = server.get("/calendar.ics?state=MN&months=2")
            ok[0 if status == 200 and time.time() - started < 2 else 1] += 1

    def slow():
        """A byte a second, for ten seconds: dropped, never answered."""
        request = b"GET /calendar.ics?state=MN HTTP/1.1\r\nHost: x\r\n\r\n"
        with socket.create_connection(("127.0.0.1", server.port), timeout=20) as s:
            try:
                for byte in request[:10]:
                    s.send(bytes([byte]))
                    time.sleep(1)
                s.settimeout(5)
                return s.recv(100)
            except OSError:
                return b""

    # More slow and silent clients than the server has threads.
    silent = [socket.create_connection(("127.0.0.1", server.port)) for _ in range(16)]
    slow_results = []
    slow_threads = [threading.Thread(target=lambda: slow_results.append(slow())) for _ in range(8)]
    steady_thread = threading.Thread(target=steady)
    for t in slow_threads + [steady_thread]:
        t.start()
    # A flood of malformed requests.
    floods = [b"\x00\x01\x02\r\n\r\n", b"GET\r\n\r\n", b"GET / HTTP/9.9\r\n\r\n", b"G" * 20000,
              b"GET /health HTTP/1.1\r\nHost: [\r\n", b"BREW /pot HTTP/1.1\r\n\r\n",
              b"GET /health HTTP/1.1\r\n" + b"X: y\r\n" * 3000 + b"\r\n"]
    flooded = 0
    deadline = time.time() + 8
    while time.time() < deadline and flooded < 3000:
        answer = server.raw(floods[flooded % len(floods)], timeout=10)
        check(server, answer == b"" or answer.startswith(b"HTTP/1.1 4"), "a malformed request got %r" % answer[:60])
        flooded += 1
    for t in slow_threads:
        t.join(timeout=30)
    stopping.set()
    steady_thread.join(timeout=30)
    for s in silent:
        s.close()
    check(server, ok[0] >= 20 and ok[1] == 0, "the steady client: %d answered, %d failed or slow" % tuple(ok))
    check(server, all(not r.startswith(b"HTTP/1.1 200") for r in slow_results), "a slow client was answered")
    status, _, _ = server.get("/health")
    check(server, status == 200, "health after the abuse: %d" % status)
    server.stop()
    log = open(server.log, encoding="utf-8").read()
    check(server, " 408 " in log, "no slow client was logged as timed out")
    return "%d malformed requests and 24 slow or silent clients; %d feeds answered meanwhile" % (flooded, ok[0])


def stop(server):
    answers = []

    def ask():
        answers.append(server.get("/calendar.ics?state=MN&months=24")[0])

    askers = [threading.Thread(target=ask) for _ in range(12)]
    for t in askers:
        t.start()
    time.sleep(0.05)
    status = server.stop()
    for t in askers:
        t.join(timeout=30)
    check(server, status == 0, "the server ended with %s after SIGTERM" % status)
    check(server, answers.count(200) == len(answers), "requests in flight: %r" % answers)
    return "SIGTERM: %d requests in flight answered, exit 0" % len(answers)


def khal(server, work):
    if not shutil.which("khal"):
        skip("khal is not installed")
    calendar = os.path.join(work, "calendar")
    os.makedirs(calendar)
    config = os.path.join(work, "khal.conf")
    with open(config, "w") as out:
        out.write("[calendars]\n[[solunar]]\npath = %s\ntype = calendar\n[locale]\ntimeformat = %%H:%%M\n"
                  "dateformat = %%Y-%%m-%%d\nlongdateformat = %%Y-%%m-%%d\ndatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                  "longdatetimeformat = %%Y-%%m-%%d %%H:%%M\n" % calendar)
    # What a phone subscribes to: webcal://127.0.0.1:PORT/calendar.ics?place=Duluth,%20MN
    webcal = "webcal://127.0.0.1:%d/calendar.ics?place=Duluth,%%20MN&months=2" % server.port
    url = "http" + webcal[len("webcal"):]
    feed = os.path.join(work, "feed.ics")
    status, _, body = curl(server, "-o", feed, url)
    check(server, status == 200, "the feed: %d" % status)
    env = dict(os.environ, TZ="America/Chicago", HOME=work)
    for attempt in (1, 2):
        result = subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "solunar", feed],
                                capture_output=True, text=True, env=env, timeout=120)
        check(server, result.returncode == 0, "khal import: %s" % result.stderr[-400:])
        if attempt == 1:
            count = len(os.listdir(calendar))
    events = open(feed, encoding="utf-8").read().count("BEGIN:VEVENT")
    check(server, count == events > 100, "khal holds %d events of %d" % (count, events))
    check(server, len(os.listdir(calendar)) == count, "the second import added events")
    today = time.strftime("%Y-%m-%d")
    listed = subprocess.run(["khal", "-c", config, "list", today, "3d"], capture_output=True, text=True,
                            env=env, timeout=120)
    check(server, "Major period" in listed.stdout and "Minor period" in listed.stdout, "khal list: " + listed.stdout[:400])
    server.stop()
    return "khal imported %d events from %s, and nothing more the second time" % (count, webcal)


def browser(server, work):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        skip("chromium is not installed")
    url = "http://127.0.0.1:%d/?place=Duluth%%2C+MN&month=2027-06" % server.port
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile")]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium will not start as root without it
    dom = subprocess.run([chromium, *flags, "--dump-dom", url], capture_output=True, text=True, timeout=120)
    check(server, "<svg" in dom.stdout and "</svg>" in dom.stdout, "no chart in the DOM: " + dom.stderr[-400:])
    check(server, dom.stdout.count("<tr>") >= 31 and "Wed 2027-06-30" in dom.stdout, "no table of days in the DOM")
    check(server, "webcal://127.0.0.1:%d/calendar.ics?place=Duluth%%2C%%20MN" % server.port in dom.stdout,
          "no subscription link in the DOM")
    shot = os.environ.get("SERVE_SCREENSHOT") or os.path.join(work, "page.png")
    subprocess.run([chromium, *flags, "--screenshot=" + shot, "--window-size=412,915", "--hide-scrollbars", url],
                   capture_output=True, timeout=120)
    check(server, os.path.exists(shot), "no screenshot")
    colours = pixel_colours(shot)
    check(server, colours > 8, "the screenshot is blank (%d colours)" % colours)
    server.stop()
    return "the page rendered in Chromium with the chart and %d rows; the screenshot has %d colours" % (
        dom.stdout.count("<tr>"), colours)


def pixel_colours(path):
    """How many colours a PNG shows (zlib and struct only)."""
    import struct
    import zlib
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", chunk[:10])
        elif name == b"IDAT":
            idat += chunk
        at += 12 + length
    channels = {2: 3, 6: 4}.get(kind, 1)
    raw = zlib.decompress(idat)
    stride = width * channels
    seen = set()
    previous = bytearray(stride)
    for row in range(height):
        line = raw[row * (stride + 1):(row + 1) * (stride + 1)]
        kind_of_filter, pixels = line[0], bytearray(line[1:])
        for i in range(stride):
            left = pixels[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                pixels[i] = (pixels[i] + left) & 255
            elif kind_of_filter == 2:
                pixels[i] = (pixels[i] + up) & 255
            elif kind_of_filter == 3:
                pixels[i] = (pixels[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                pixels[i] = (pixels[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
        previous = pixels
        if row % 7 == 0:
            for i in range(0, stride, channels * 5):
                seen.add(bytes(pixels[i:i + channels]))
    return len(seen)


def tides(server, work):
    """tides=1: the feed and the page carry the days' high and low waters as
    `table --tides` does, and refuse a place without a station within reach."""
    import glob
    import json
    if not glob.glob("/usr/share/xtide/*.tcd"):
        skip("no harmonic constants in /usr/share/xtide (xtide-data)")
    env = dict(os.environ, LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(work, "config"))
    env.pop("QUILLMOOR_CONFIG", None)

    def table(format, start="2027-07-04"):
        return subprocess.run([server.program, "table", "--place", "Monterey, CA", "--start", start, "--days",
                               "3", "--format", format, "--tides"], cwd=server.data, env=env, capture_output=True,
                              check=True).stdout

    place = "place=Monterey,%20CA"
    status, _, body = server.get("/days.json?%s&start=2027-07-04&days=3&tides=1" % place)
    check(server, status == 200, "days.json with tides: %d %r" % (status, body[:200]))
    check(server, body == table("json"), "days.json with tides is not table --tides --format json")
    check(server, json.loads(body)["days"][0]["tides"], "no tides in the days")

    # The calendar: every period's description names the day's tides, as the
    # command line's calendar of the same days does.
    status, _, body = server.get("/calendar.ics?%s&months=1&tides=1" % place)
    check(server, status == 200, "calendar.ics with tides: %d %r" % (status, body[:200]))
    unfolded = body.replace(b"\r\n ", b"").replace(b"\\,", b",")
    described = re.findall(rb"Tides in ft above Mean Lower Low Water at Monterey, Monterey Harbor, California, "
                           rb"0\.8 km: (?:low|high) ", unfolded)
    check(server, len(described) >= 100, "%d of the calendar's descriptions name the tides" % len(described))
    first = time.strftime("%Y-%m-01")  # the feed's first month is this one
    mine = table("ics", first).replace(b"\r\n ", b"").replace(b"\\,", b",")
    firstDescription = rb"DESCRIPTION:([^\r]*)"  # the first period's, on the first day
    told, served = re.search(firstDescription, mine), re.search(firstDescription, unfolded)
    check(server, told and served and told.group(1) == served.group(1),
          "the served description of %s is not the command line's: %r %r" % (first, told and told.group(1),
                                                                            served and served.group(1)))

    # The chart: a mark at each high and low water, as the command line's.
    status, _, body = server.get("/chart.svg?%s&month=2027-07&tides=1" % place)
    check(server, status == 200 and body.count(b"fill:rgb(0%,50%,47%)") > 100, "chart.svg has no tides' marks")

    # The page: a column of tides on the reader's clock, the calendar's link
    # with tides=1, the station's name escaped.
    status, _, body = server.get("/?%s&month=2027-07&tides=1" % place)
    page = body.decode("utf-8")
    check(server, status == 200, "the page with tides: %d" % status)
    cells = re.findall(r'<td class="tides" data-label="Tides, ft">([^<]*)</td>', page)
    check(server, len(cells) == 31, "%d days of tides on the page" % len(cells))
    check(server, all(re.fullmatch(r"((high|low) \d{1,2}:\d\d [ap]\.m\. -?\d+\.\d(, )?){3,5}", c) for c in cells),
          "a day's tides: %r" % cells[:3])
    check(server, "calendar.ics?place=Monterey%2C%20CA&amp;tides=1" in page or "tides=1" in page.split("webcal")[1][:200],
          "the calendar's link has no tides=1")
    status, _, body = server.get("/?%s&month=2027-07&tides=1" % place, headers={"Accept-Language": "de"})
    check(server, status == 200 and re.search(rb'data-label="Tides, ft">(hoch|high|niedrig|low) \d\d:\d\d ', body),
          "the page's tides are not on the 24-hour clock of a German reader")

    # The refusals: an inland town, a state, a bad value.
    status, _, body = server.get("/?place=Indianapolis,%20IN&tides=1")
    check(server, status == 400 and b'class="refusal"' in body and b"no tide station within 50.0 km" in body and
          b"Sand &amp; Gravel" in body, "an inland town's page: %d" % status)
    for target, reason in (("/calendar.ics?place=Indianapolis,%20IN&tides=1", b"no tide station within 50.0 km"),
                           ("/days.json?state=MN&tides=1", b"tides=1 needs a town or a position"),
                           ("/chart.svg?preset&tides=1", b"tides=1 needs a town or a position"),
                           ("/calendar.ics?%s&tides=yes" % place, b"tides=yes: give 0 or 1")):
        status, _, body = server.get(target)
        check(server, status == 400 and reason in body and body.count(b"\n") == 1,
              "%s: %d %r" % (target, status, body))
    return "the feed, the days and the page carry the tides; an inland town and a state are refused"


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, data, scenario = sys.argv[1:]
    if scenario in ("routes", "khal") and not shutil.which("curl"):
        skip("curl is not installed")
    work = tempfile.mkdtemp(prefix="quillmoor-serve.")
    server = Server(program, data, work)
    try:
        if scenario == "routes":
            said = routes(server)
        elif scenario == "abuse":
            said = abuse(server)
        elif scenario == "stop":
            said = stop(server)
        elif scenario == "khal":
            said = khal(server, work)
        elif scenario == "browser":
            said = browser(server, work)
        elif scenario == "tides":
            said = tides(server, work)
        else:
            print("no scenario " + scenario, file=sys.stderr)
            return 2
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("serve %s: %s" % (scenario, said))
    return 0


if __name__ == "__main__":
    sys.exit(main())
