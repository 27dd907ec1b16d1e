#!/usr/bin/python3
"""End-to-end scenario of the server's answer cache: the real program on a
free loopback port, its clock faked to start ten seconds before midnight
(UTC) and running on, with a cache of one megabyte.

  - a repeated request is answered from the cache (Cache-Status: hit), the
    same body and tag; a held tag is answered 304 from it;
  - a second feed of some 600 KB does not fit beside the first: the first
    is given up and made again when asked;
  - after midnight the same request is made afresh: a new stamp, a new tag.

Usage: serve_cache_e2e.py PROGRAM DATA_DIR. Exits 77 (skipped) without
libfaketime. Every request goes to 127.0.0.1 only; every wait is bounded.
"""

import glob
import http.client
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
START = "2027-05-17 23:59:50"
SECONDS_TO_MIDNIGHT = 10


def fail(why, err=None):
    print("FAIL: " + why, file=sys.stderr)
    if err is not None:
        err.seek(0)
        print("--- the server's standard error:\n" + err.read(), file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, data = sys.argv[1:]
    libraries = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + glob.glob("/usr/lib/faketime/libfaketime.so.1"))
    if not libraries:
        print("SKIP: libfaketime is not installed", file=sys.stderr)
        return SKIP
    work = tempfile.mkdtemp(prefix="quillmoor-cache.")
    err = open(os.path.join(work, "stderr.txt"), "w+")
    env = dict(os.environ, LANG="C.UTF-8", TZ="UTC", XDG_CONFIG_HOME=os.path.join(work, "config"),
               LD_PRELOAD=libraries[0], FAKETIME="@" + START, ASAN_OPTIONS="verify_asan_link_order=0")
    env.pop("QUILLMOOR_CONFIG", None)
    started = time.monotonic()
    server = subprocess.Popen([program, "serve", "--listen", "127.0.0.1:0", "--threads", "2", "--cache-mb", "1",
                               "--log", os.path.join(work, "access.log")],
                              cwd=data, stdout=subprocess.DEVNULL, stderr=err, env=env)
    try:
        port = None
        while port is None:
            if time.monotonic() - started > 20 or server.poll() is not None:
                fail("the server did not say where it listens", err)
            err.seek(0)
            found = re.search(r"serving on http://127\.0\.0\.1:(\d+) ", err.read())
            if found:
                port = int(found.group(1))
            else:
                time.sleep(0.05)

        def get(target, headers=None):
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            connection.request("GET", target, headers=headers or {})
            answer = connection.getresponse()
            body = answer.read()
            connection.close()
            return answer.status, dict((k.lower(), v) for k, v in answer.getheaders()), body

        def stamp(body):
            found = re.search(rb"DTSTAMP:(\d{8})", body)
            return found.group(1).decode() if found else None

        feed = "/calendar.ics?place=Duluth,%20MN"
        other = feed + "&months=12"
        status, head, body = get(feed)
        if status != 200 or head.get("cache-status") != "quillmoor; fwd=uri-miss; stored":
            fail("the first feed: %d %r" % (status, head), err)
        if stamp(body) != "20270517":
            fail("the first feed was not made on the faked day (stamp %s): the machine is too slow" % stamp(body))
        tag = head["etag"]
        status, head, again = get(feed)
        if status != 200 or head.get("cache-status") != "quillmoor; hit" or again != body or head["etag"] != tag:
            fail("the repeated feed: %d %r, the same body: %s" % (status, head, again == body), err)
        status, head, held = get(feed, {"If-None-Match": tag})
        if status != 304 or held != b"" or head.get("cache-status") != "quillmoor; hit" or head.get("etag") != tag:
            fail("the held tag: %d %r" % (status, head), err)

        # Two feeds do not fit in one megabyte.
        status, head, second = get(other)
        if status != 200 or head.get("cache-status") != "quillmoor; fwd=uri-miss; stored":
            fail("the second feed: %d %r" % (status, head), err)
        if len(body) + len(second) <= 1 << 20:
            fail("the two feeds (%d and %d bytes) would fit in the bound" % (len(body), len(second)))
        status, head, remade = get(feed)
        if head.get("cache-status") != "quillmoor; fwd=uri-miss; stored" or remade != body:
            fail("the first feed after the second: %r, the same body: %s" % (head, remade == body), err)
        if stamp(remade) != "20270517":
            fail("midnight came before the bound was seen (stamp %s): the machine is too slow" % stamp(remade))

        # After midnight, the same request is made afresh.
        time.sleep(max(0.0, started + SECONDS_TO_MIDNIGHT + 1 - time.monotonic()))
        status, head, tomorrow = get(feed)
        if status != 200 or head.get("cache-status") != "quillmoor; fwd=uri-miss; stored":
            fail("the feed after midnight: %d %r" % (status, head), err)
        if stamp(tomorrow) != "20270518" or head["etag"] == tag:
            fail("after midnight the feed's stamp is %s and its tag %s" % (stamp(tomorrow), head["etag"]))
        status, head, _ = get(feed, {"If-None-Match": tag})
        if status != 200:
            fail("yesterday's tag was answered %d" % status, err)
    finally:
        server.terminate()
        try:
            server.wait(timeout=20)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        err.close()
        shutil.rmtree(work, ignore_errors=True)
    print("serve cache: a repeat and a held tag from the cache, the bound of 1 MB held, a new day made afresh")
    return 0


if __name__ == "__main__":
    sys.exit(main())
