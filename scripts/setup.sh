#!/bin/sh
# Installs the Debian packages that a purpose needs:
#   sh scripts/setup.sh run    building and running the program (make run)
#   sh scripts/setup.sh test   that, and everything the tests use (make test)
# As root on a Debian machine it installs the missing ones with apt-get;
# otherwise it names them and stops unless none is missing.
set -eu

# Building and running the program: compiler and build tools, the terminal
# library, the PDF drawing (cairo, fontconfig and a monospaced face), the
# print server's client library, the libraries of the command line, the
# settings file, the exports and the calendar, the time zone data, the town
# gazetteer and the transliteration of names into Latin letters, the tide
# stations' library and harmonic constants, the HTTP server, gettext's tools
# that build the catalogues of po/ (msgfmt) and extract their messages
# (xgettext), and the Debian package's tools (make package: dpkg-dev, and
# file, which cpack uses to find the libraries the program needs).
run_packages="cmake g++ make pkg-config libncurses-dev
libcairo2-dev libfontconfig-dev fonts-dejavu-core libcups2-dev
libtomlplusplus-dev libhowardhinnant-date-dev libcli11-dev nlohmann-json3-dev libical-dev tzdata
libgeonames-dev libicu-dev libcpp-httplib-dev libtcd-dev xtide-data gettext dpkg-dev file"

# Testing it, on top of the above: unit tests and benchmarks, the end-to-end
# harness (tmux, the faked clock, the manual page check), sanitizers, fuzzing
# and static analysis, PDF reading, a private print server with a PDF
# printer, the Python used by checks and reference computations, ps; a
# calendar program the calendars are imported into (khal), and the server's
# clients: curl, khal, a browser (chromium) and the load client of its
# benchmark (wrk); the cache in front of it (nginx); and the Debian package's
# checks (lintian, systemd-analyze from systemd).
test_packages="libgtest-dev libbenchmark-dev tmux faketime groff-base
clang libclang-rt-14-dev clang-tidy cppcheck poppler-utils
cups cups-client cups-filters cups-ipp-utils python3 python3-ephem python3-icalendar procps
curl khal chromium wrk nginx lintian systemd"

case ${1:-test} in
run) packages=$run_packages ;;
test) packages="$run_packages $test_packages" ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
else
    echo "Please install these packages first:$missing" >&2
    echo "  sudo apt-get install$missing" >&2
    exit 1
fi
