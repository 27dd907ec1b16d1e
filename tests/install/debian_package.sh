#!/bin/sh
# Builds the Debian package of the build (cpack -G DEB, as make package does)
# and checks it as Debian would take it: its control fields and
# dependencies, every file a user gets (the command, the programs stripped,
# the data, the manual page and the changelog compressed, the copyright
# file, the service unit), lintian's verdict (no error), the unit's exposure
# by systemd-analyze (2.0 or lower), the maintainer scripts' calls of
# systemd's helpers, and the unpacked server answering with no capability,
# no new privileges and another user's identity.
#
#   sh debian_package.sh BUILD_DIR
set -eu
build=$1
command -v cpack >/dev/null 2>&1 || { echo "SKIP: no cpack" >&2; exit 77; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: no dpkg-deb" >&2; exit 77; }
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "SKIP: no dpkg-shlibdeps (dpkg-dev)" >&2; exit 77; }
command -v lintian >/dev/null 2>&1 || { echo "SKIP: no lintian" >&2; exit 77; }
command -v systemd-analyze >/dev/null 2>&1 || { echo "SKIP: no systemd-analyze (systemd)" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-deb.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(ls "$work"/quillmoor_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no quillmoor_*.deb in $(ls "$work")"

info=$(dpkg-deb --info "$deb")
for field in 'Package: quillmoor' 'Section: misc' "Architecture: $(dpkg --print-architecture)"; do
    echo "$info" | grep -qxF " $field" || fail "no $field in the control file: $info"
done
depends=$(dpkg-deb --field "$deb" Depends)
for package in libcpp-httplib libgeonames libcups2 libical libcairo2 libicu fonts-dejavu-core tzdata; do
    echo "$depends" | grep -q "$package" || fail "the package does not depend on $package: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/quillmoor ./usr/libexec/quillmoor/quillmoor ./usr/libexec/quillmoor/DEMO \
    ./usr/libexec/quillmoor/ORDER ./usr/share/quillmoor/STATES.DAT ./usr/share/quillmoor/GENERIC.TIP ./usr/share/quillmoor/sky.segments \
    ./usr/share/man/man1/quillmoor.1.gz ./usr/share/doc/quillmoor/copyright \
    ./usr/share/doc/quillmoor/changelog.Debian.gz ./usr/lib/systemd/system/quillmoor-serve.service \
    ./usr/libexec/quillmoor/lib/libquillmoor-http.so ./usr/libexec/quillmoor/lib/libquillmoor-geonames.so \
    ./usr/libexec/quillmoor/lib/libquillmoor-cups.so; do
    echo "$contents" | grep -q " $file\$" || fail "$file is not in the package"
done
for program in DEMO ORDER; do
    echo "$contents" | grep -q " ./usr/share/quillmoor/$program -> ../../libexec/quillmoor/$program\$" ||
        fail "the data folder does not link to $program"
done
echo "$contents" | grep -q ' ./etc/systemd/system/multi-user.target.wants' && fail "the service is enabled by the package"

root=$work/root
dpkg-deb --extract "$deb" "$root"
for program in quillmoor DEMO ORDER; do
    readelf -S "$root/usr/libexec/quillmoor/$program" | grep -qE '\.(debug_info|symtab)' &&
        fail "$program is not stripped"
done
gzip -t "$root/usr/share/man/man1/quillmoor.1.gz" "$root/usr/share/doc/quillmoor/changelog.Debian.gz" ||
    fail "the compressed documents do not read back"
head -1 "$root/usr/share/doc/quillmoor/copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"

# lintian: no error; its warnings are shown.
lintian --allow-root "$deb" >"$work/lintian.txt" 2>&1 || true
grep -q '^E: ' "$work/lintian.txt" && { cat "$work/lintian.txt" >&2; fail "lintian finds errors"; }
warnings=$(grep -c '^W: ' "$work/lintian.txt" || true)

unit=$root/usr/lib/systemd/system/quillmoor-serve.service
for line in 'DynamicUser=yes' 'ProtectSystem=strict' 'NoNewPrivileges=yes' 'CapabilityBoundingSet=' 'PrivateUsers=yes' \
    'Environment=QUILLMOOR_LISTEN=127.0.0.1:8080' 'ExecStart=/usr/bin/quillmoor serve --listen ${QUILLMOOR_LISTEN}' \
    'WantedBy=multi-user.target'; do
    grep -qxF "$line" "$unit" || fail "the unit lacks $line"
done
grep -qE '^MemoryMax=[0-9]+[KMG]$' "$unit" || fail "the unit bounds no memory"
systemd-analyze security --offline=true "$unit" >"$work/exposure.txt" 2>&1 || true
exposure=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' "$work/exposure.txt")
[ -n "$exposure" ] || { cat "$work/exposure.txt" >&2; fail "systemd-analyze gave no exposure"; }
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || fail "the unit's exposure is $exposure, over 2.0"

# The maintainer scripts, with systemd's helpers standing in as recorders:
# installed, the unit stays disabled; removed, it is disabled; purged,
# forgotten.
dpkg-deb --control "$deb" "$work/control"
for script in postinst prerm postrm; do
    [ -x "$work/control/$script" ] || fail "the package has no $script"
done
mkdir "$work/helpers"
for helper in deb-systemd-helper deb-systemd-invoke systemctl; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$helper" "$work" >"$work/helpers/$helper"
    chmod +x "$work/helpers/$helper"
done
for step in "postinst configure" "prerm remove" "postrm remove" "postrm purge"; do
    # shellcheck disable=SC2086
    PATH="$work/helpers:$PATH" sh "$work/control/${step%% *}" ${step#* } || fail "$step failed"
done
grep -q '^deb-systemd-helper update-state quillmoor-serve.service$' "$work/calls" || fail "postinst: $(cat "$work/calls")"
grep -q 'deb-systemd-helper enable' "$work/calls" && fail "the package enables the service"
grep -q '^deb-systemd-helper disable quillmoor-serve.service$' "$work/calls" || fail "postrm remove: $(cat "$work/calls")"
grep -q '^deb-systemd-helper purge quillmoor-serve.service$' "$work/calls" || fail "postrm purge: $(cat "$work/calls")"
# Stopping a running server needs a running systemd: the script's line is checked.
grep -q 'deb-systemd-invoke stop "$unit"' "$work/control/prerm" || fail "prerm does not stop the service"

"$root/usr/bin/quillmoor" --version | grep -q '^quillmoor ' || fail "the unpacked command does not run"
"$root/usr/bin/quillmoor" --help | grep -q 'serve' || fail "the unpacked command has no serve"

# The unpacked server as the unit runs it, as far as this machine allows
# without systemd: another user, no capability, no new privileges, UMask=0077.
said=""
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 && command -v curl >/dev/null 2>&1; then
    chmod 755 "$work"
    # The sanitizer build's leak suppressions, where that other user can read them.
    leaks=""
    case "${LSAN_OPTIONS:-}" in
    suppressions=*)
        cp "${LSAN_OPTIONS#suppressions=}" "$work/leak_suppressions.txt"
        chmod 644 "$work/leak_suppressions.txt"
        leaks="LSAN_OPTIONS=suppressions=$work/leak_suppressions.txt" ;;
    esac
    (umask 077; exec setpriv --reuid=65534 --regid=65534 --clear-groups --no-new-privs --bounding-set=-all \
        --inh-caps=-all env -u XDG_CONFIG_HOME -u QUILLMOOR_CONFIG HOME=/nonexistent ${leaks:+"$leaks"} \
        "$root/usr/bin/quillmoor" serve --listen 127.0.0.1:0 --threads 2) 2>"$work/serve.err" &
    server=$!
    port=""
    for _ in $(seq 200); do
        port=$(sed -n 's|.*serving on http://127\.0\.0\.1:\([0-9]*\) .*|\1|p' "$work/serve.err")
        [ -n "$port" ] && break
        sleep 0.05
    done
    [ -n "$port" ] || fail "the restricted server did not start: $(cat "$work/serve.err")"
    [ "$(curl -sS --max-time 20 "http://127.0.0.1:$port/health")" = ok ] || fail "the restricted server: no health"
    curl -sS --max-time 30 "http://127.0.0.1:$port/?state=MN&month=2027-06" | grep -q '<table class="days">' ||
        fail "the restricted server gave no page"
    kill "$server"
    wait "$server" || fail "the restricted server did not end with 0 on SIGTERM: $(cat "$work/serve.err")"
    server=""
    said="; the unpacked server answered as nobody with no capability"
fi
echo "package: $(basename "$deb"): stripped, lintian no error ($warnings warnings), exposure $exposure$said"
