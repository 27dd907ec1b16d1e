#!/bin/sh
# The server under load on this machine, as a benchmark (not a test): the
# program serving on a free port of 127.0.0.1 with THREADS threads (default
# 4), asked for the 13-month calendar feed of a town from CONNECTIONS
# connections (default 64) for SECONDS seconds (default 10), twice:
#  - by wrk from Debian, each connection asking again as soon as it is
#    answered (as many requests a second as the server can answer);
#  - by bench/serve_load_client at a fixed RATE (default 2000 a second),
#    each request's latency counted from its scheduled time.
#
# CACHE_MB is the server's answer cache (default its own, 64; 0 for none,
# each feed computed afresh).
#
#   sh bench/serve_load.sh BUILD_DIR [THREADS] [CONNECTIONS] [SECONDS] [RATE] [CACHE_MB]
set -eu
build=$1 threads=${2:-4} connections=${3:-64} seconds=${4:-10} rate=${5:-2000} cacheMegabytes=${6:-64}
command -v wrk >/dev/null 2>&1 || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-load.XXXXXX")
(cd "$build/data" && exec "$build/quillmoor" serve --listen 127.0.0.1:0 --threads "$threads" --cache-mb "$cacheMegabytes" --log /dev/null) \
    2>"$work/stderr.txt" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
tries=0
until port=$(sed -n 's/.*serving on http:\/\/127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$work/stderr.txt") && [ -n "$port" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { cat "$work/stderr.txt" >&2; exit 1; }
    sleep 0.1
done
url="http://127.0.0.1:$port/calendar.ics?place=Duluth,%20MN"
curl -sf -o /dev/null "$url"  # the town's match, kept from the first request on
echo "server: $threads threads, a cache of $cacheMegabytes MB; client: wrk, $connections connections for $seconds s; $url"
echo "== wrk: as fast as the server answers"
wrk -t4 -c"$connections" -d"${seconds}s" --latency "$url"
echo "== at $rate requests a second"
"$build/bench/serve_load_client" "$port" "/calendar.ics?place=Duluth,%20MN" "$rate" "$connections" "$seconds"
