#!/usr/bin/python3
"""End-to-end scenarios of the server's page and of the cache in front of it:
the real program on a free loopback port (serve_e2e.py's Server), with its
settings file naming its own place (Duluth, MN).

Usage: page_e2e.py PROGRAM DATA_DIR SOURCE_DIR SCENARIO, SCENARIO one of
  page   headless Chromium: the own place's month at /, the position form
         sent, a refused town's page and its candidates' links, the rating
         first after the date, screenshots at 420 and 1280 px (light and
         dark), the page printed to PDF and read back
  nginx  Debian's nginx with packaging/nginx/quillmoor.conf on free loopback
         ports (its TLS lines on, with a certificate made for the test): a feed
         asked twice reaches the program once, a held ETag is answered by the
         cache, a refusal is never kept
SCREENSHOTS=DIR keeps the pictures and the PDF there. Exits 77 (skipped) when
a tool is missing.
"""

import html.parser
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_e2e import Server, check, pixel_colours, skip  # noqa: E402


class Forms(html.parser.HTMLParser):
    """The forms of a page with their inputs, the links, and each days row's cells' classes."""

    def __init__(self):
        super().__init__()
        self.forms, self.links, self.rows, self.refusal = {}, [], [], None
        self._form, self._row, self._in_refusal = None, None, False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "form":
            self._form = self.forms.setdefault(a.get("class"), [])
        elif tag == "input" and self._form is not None and "name" in a:
            self._form.append(a["name"])
        elif tag == "a" and "href" in a:
            self.links.append(a["href"])
        elif tag == "tr":
            self._row = []
        elif tag in ("td", "th") and self._row is not None:
            self._row.append(tag + "." + (a.get("class") or ""))
        elif tag == "p" and a.get("class") == "refusal":
            self._in_refusal, self.refusal = True, ""

    def handle_endtag(self, tag):
        if tag == "form":
            self._form = None
        elif tag == "tr" and self._row is not None:
            self.rows.append(self._row)
            self._row = None
        elif tag == "p":
            self._in_refusal = False

    def handle_data(self, data):
        if self._in_refusal:
            self.refusal += data


def parsed(dom):
    page = Forms()
    page.feed(dom)
    return page


class Chromium:
    def __init__(self, work):
        self.program = shutil.which("chromium") or shutil.which("chromium-browser")
        if not self.program:
            skip("chromium is not installed")
        self.work, self.runs = work, 0

    def run(self, *arguments):
        """Chromium with a fresh profile each time."""
        self.runs += 1
        flags = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", "--disable-quic",
                 "--user-data-dir=" + os.path.join(self.work, "profile%d" % self.runs)]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root without it
        return subprocess.run([self.program, *flags, *arguments], capture_output=True, text=True, timeout=120)

    def dom(self, url):
        return self.run("--dump-dom", url).stdout


def page(server, work):
    chromium = Chromium(work)
    keep = os.environ.get("SCREENSHOTS") or work
    base = "http://127.0.0.1:%d/" % server.port

    # The server's own place at /.
    own = chromium.dom(base + "?month=2027-06")
    check(server, "<h1>Solunar periods: Duluth, June 2027</h1>" in own, "/ is not the own place's month: " + own[:300])
    check(server, "<svg" in own and own.count("<tr>") == 31, "the own place's chart or days are missing")
    shown = parsed(own)
    check(server, shown.forms.get("town") == ["place", "month", "tides"] and
          shown.forms.get("position") == ["lat", "lon", "month", "tides"],
          "the forms: %r" % shown.forms)
    # The rating first after the date, the phase after it, in every row.
    days = [row for row in shown.rows if row and row[0] == "th."][1:]
    check(server, len(days) == 30 and all(row[1:3] == ["td.rating", "td.moon"] for row in days),
          "the rating is not first after the date: %r" % days[:2])
    # The chart's words are words.
    check(server, re.search(r"<text[^>]*>Duluth</text>", own) and "<title>Duluth: June 2027</title>" in own,
          "the chart's texts are not text")

    # From a town's page to a position: the position form sends its own fields.
    town = chromium.dom(base + "?place=Duluth%2C+MN&month=2027-06")
    fields = parsed(town).forms["position"]
    values = {"lat": "46.5", "lon": "-84.35", "month": "2027-06"}
    # (the tides box unticked, which a browser does not send)
    asked = base + "?" + urllib.parse.urlencode([(name, values[name]) for name in fields if name in values])
    position = chromium.dom(asked)
    check(server, "<h1>Solunar periods: 46.5 -84.35, June 2027</h1>" in position,
          "the position form's query %s gave: %s" % (asked, position[:400]))

    # A town with several candidates: the page, its reason, a link to each.
    refused = chromium.dom(base + "?place=Springfield&month=2027-06")
    page_refused = parsed(refused)
    check(server, page_refused.refusal and page_refused.refusal.startswith('place=: "Springfield" names '),
          "no refusal line: %r" % page_refused.refusal)
    check(server, "town" in page_refused.forms, "the refusal has no form")
    candidates = [link for link in page_refused.links if link.startswith("?place=Springfield")]
    check(server, 2 <= len(candidates) <= 20, "the candidates' links: %r" % page_refused.links)
    if len(candidates) == 20:
        check(server, re.search(r"<p>and \d+ more;", refused), "the candidates left out are not counted")
    followed = chromium.dom(urllib.parse.urljoin(base + "?place=Springfield", candidates[1]))
    check(server, "<h1>Solunar periods: Springfield, June 2027</h1>" in followed,
          "the second candidate's link %s: %s" % (candidates[1], followed[:300]))

    # What a reader sees: on a phone, on a desk, in the dark.
    shots = []
    for name, size, extra in (("phone", "420,1400", []), ("desk", "1280,1400", []),
                              ("phone-dark", "420,1400", ["--force-dark-mode"])):
        shot = os.path.join(keep, "page-%s.png" % name)
        chromium.run("--screenshot=" + shot, "--window-size=" + size, "--hide-scrollbars", *extra,
                     base + "?month=2027-06")
        check(server, os.path.exists(shot) and pixel_colours(shot) > 8, "the %s screenshot is blank" % name)
        shots.append(shot)
    refusal_shot = os.path.join(keep, "refusal-phone.png")
    chromium.run("--screenshot=" + refusal_shot, "--window-size=420,900", "--hide-scrollbars",
                 base + "?place=Springfield")
    shots.append(refusal_shot)

    # On paper: no form, the chart, then the days, on at most two sheets.
    pdf = os.path.join(keep, "page.pdf")
    chromium.run("--print-to-pdf=" + pdf, "--no-pdf-header-footer", base + "?month=2027-06")
    check(server, os.path.exists(pdf), "no printout")
    if shutil.which("pdftotext") and shutil.which("pdfinfo"):
        pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(["pdfinfo", pdf], capture_output=True,
                                                                 text=True).stdout).group(1))
        check(server, pages <= 2, "the month printed on %d pages" % pages)
        first = subprocess.run(["pdftotext", "-layout", "-f", "1", "-l", "1", pdf, "-"], capture_output=True,
                               text=True).stdout
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
        check(server, "Duluth" in first and "12a" in first, "the chart's words are not on page 1: " + first[:300])
        check(server, "Wed 2027-06-30" in text and "Rating" in text, "the days are not printed: " + text[-400:])
        check(server, "Show" not in text and "or latitude" not in text and "Subscribe" not in text,
              "the forms are printed: " + text[:400])
        # Each row whole on the sheet: the last cell of a day (its moonset) is there.
        last = [line for line in text.splitlines() if line.startswith("Wed 2027-06-30 ")]
        check(server, len(re.findall(r"\d{1,2}:\d\d", " ".join(last))) >= 8, "the table is cut: %r" % last)
    else:
        pages = "?"
    server.stop()
    return "own place, position form, %d candidates, rating first; %d screenshots in %s; printed on %s pages" % (
        len(candidates), len(shots), keep, pages)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def program_asked(server, path):
    """How many times the program's log names `path`."""
    with open(server.log, encoding="utf-8") as log:
        return sum(1 for line in log if '"GET %s HTTP/1.1"' % path in line)


def nginx(server, work, source):
    program = shutil.which("nginx") or ("/usr/sbin/nginx" if os.path.exists("/usr/sbin/nginx") else None)
    if not program:
        skip("nginx is not installed")
    if not shutil.which("curl"):
        skip("curl is not installed")
    port, tls_port = free_port(), free_port()
    site = open(os.path.join(source, "packaging", "nginx", "quillmoor.conf")).read()
    site = site.replace("127.0.0.1:8080", "127.0.0.1:%d" % server.port)
    site = site.replace("/var/cache/nginx/quillmoor", os.path.join(work, "cache"))
    site = re.sub(r"\n\s*#?listen \[::\]:(80|443 ssl);", "", site).replace("listen 80;", "listen 127.0.0.1:%d;" % port)
    check(server, "127.0.0.1:%d" % server.port in site and "listen 127.0.0.1:%d;" % port in site,
          "the site file no longer has the lines the test puts its ports in")
    # The TLS lines uncommented, with a certificate of the test's own.
    tls = shutil.which("openssl") is not None
    if tls:
        certificate, key = os.path.join(work, "site.pem"), os.path.join(work, "site.key")
        made = subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                               "/CN=127.0.0.1", "-keyout", key, "-out", certificate], capture_output=True, timeout=60)
        check(server, made.returncode == 0, "openssl made no certificate: %r" % made.stderr[-300:])
        site = site.replace("#listen 443 ssl;", "listen 127.0.0.1:%d ssl;" % tls_port)
        site = re.sub(r"#ssl_certificate .*;", "ssl_certificate %s;" % certificate, site)
        site = re.sub(r"#ssl_certificate_key .*;", "ssl_certificate_key %s;" % key, site)
        site = site.replace("#ssl_protocols", "ssl_protocols")
        check(server, "ssl ;" not in site and site.count(certificate) == 1 and key in site,
              "the site file's TLS lines are not the ones the test uncomments")
    prefix = os.path.join(work, "nginx")
    os.makedirs(prefix)
    conf = os.path.join(prefix, "nginx.conf")
    with open(conf, "w") as out:
        out.write("%sdaemon off;\npid %s/nginx.pid;\nerror_log %s/error.log;\nevents {}\nhttp {\n"
                  "access_log %s/access.log;\nclient_body_temp_path %s/body;\nproxy_temp_path %s/proxy;\n"
                  "fastcgi_temp_path %s/f;\nuwsgi_temp_path %s/u;\nscgi_temp_path %s/s;\n%s\n}\n" % (
                      "user root;\n" if os.geteuid() == 0 else "", prefix, prefix, prefix, prefix, prefix, prefix,
                      prefix, prefix, site))
    test = subprocess.run([program, "-t", "-p", prefix, "-c", conf], capture_output=True, text=True)
    check(server, test.returncode == 0, "nginx refuses the site file: " + test.stderr)
    cache = subprocess.Popen([program, "-p", prefix, "-c", conf], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        base = "http://127.0.0.1:%d" % port
        deadline = time.time() + 20
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                check(server, time.time() < deadline and cache.poll() is None, "nginx did not start")
                time.sleep(0.05)

        def ask(path, *extra):
            result = subprocess.run(["curl", "-sS", "--max-time", "30", "-D", "-", "-o", "/dev/null", *extra,
                                     base + path], capture_output=True, text=True, timeout=40)
            return result.stdout

        feed = "/calendar.ics?place=Duluth,%20MN"
        first, second = ask(feed), ask(feed)
        tag = re.search(r"(?i)etag: (.*)", second).group(1).strip()
        first, second = first.lower(), second.lower()
        check(server, first.startswith("http/1.1 200") and "x-cache-status: miss" in first, "the first ask: " + first)
        check(server, second.startswith("http/1.1 200") and "x-cache-status: hit" in second, "the second: " + second)
        held = ask(feed, "-H", "If-None-Match: " + tag).lower()
        check(server, held.startswith("http/1.1 304"), "a held ETag through the cache: " + held)
        page, again = ask("/?month=2027-06").lower(), ask("/?month=2027-06").lower()
        check(server, "x-cache-status: hit" in again and "content-security-policy:" in again,
              "the page is not kept: " + page + again)
        refused = [ask("/calendar.ics?place=Springfield").lower() for _ in range(2)]
        check(server, all(r.startswith("http/1.1 400") and "x-cache-status: miss" in r for r in refused),
              "a refusal was kept: %r" % refused)
        if tls:
            secure = subprocess.run(["curl", "-sS", "--max-time", "30", "--cacert", certificate, "-D", "-", "-o",
                                     "/dev/null", "https://127.0.0.1:%d%s" % (tls_port, feed)],
                                    capture_output=True, text=True, timeout=40).stdout.lower()
            check(server, secure.startswith("http/1.1 200") and "x-cache-status: hit" in secure,
                  "the feed over TLS: " + secure)
        time.sleep(0.3)  # the program writes its log line after its answer
        counts = [program_asked(server, path) for path in (feed, "/?month=2027-06", "/calendar.ics?place=Springfield")]
        check(server, counts == [1, 1, 2], "the program was asked (feed, page, refusal) %r times" % counts)
    finally:
        cache.terminate()
        cache.wait(timeout=20)
    server.stop()
    return "behind nginx the feed and the page reached the program once each for two asks%s; a held tag got 304" % (
        ", a third over TLS" if tls else "")


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, data, source, scenario = sys.argv[1:]
    scenarios = {"page": lambda server, work: page(server, work),
                 "nginx": lambda server, work: nginx(server, work, source)}
    if scenario not in scenarios:
        print("no scenario " + scenario, file=sys.stderr)
        return 2
    work = tempfile.mkdtemp(prefix="quillmoor-page.")
    settings = os.path.join(work, "config", "quillmoor")
    os.makedirs(settings)
    with open(os.path.join(settings, "quillmoor.toml"), "w") as out:
        out.write('[place]\ncity = "Duluth, MN"\n')
    server = Server(program, data, work)
    try:
        print("page %s: %s" % (scenario, scenarios[scenario](server, work)))
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
