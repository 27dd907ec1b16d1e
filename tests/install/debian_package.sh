#!/bin/sh
# Builds the Debian package of the build (cpack -G DEB, as make package does)
# and checks it with dpkg-deb: its control fields and dependencies, every
# file a user gets (the command, the program, the data, the manual page, the
# service unit), the unit as it is installed (disabled, a dynamic user, the
# system read-only, loopback), and the command unpacked into a scratch root.
#
#   sh debian_package.sh BUILD_DIR
set -eu
build=$1
command -v cpack >/dev/null 2>&1 || { echo "SKIP: no cpack" >&2; exit 77; }
command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIP: no dpkg-deb" >&2; exit 77; }
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "SKIP: no dpkg-shlibdeps (dpkg-dev)" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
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
for file in ./usr/bin/quillmoor ./usr/libexec/quillmoor/quillmoor ./usr/share/quillmoor/STATES.DAT \
    ./usr/share/quillmoor/GENERIC.TIP ./usr/share/quillmoor/DEMO ./usr/share/quillmoor/ORDER \
    ./usr/share/man/man1/quillmoor.1 ./usr/lib/systemd/system/quillmoor-serve.service \
    ./usr/libexec/quillmoor/lib/libquillmoor-http.so ./usr/libexec/quillmoor/lib/libquillmoor-geonames.so \
    ./usr/libexec/quillmoor/lib/libquillmoor-cups.so; do
    echo "$contents" | grep -q " $file\$" || fail "$file is not in the package"
done
echo "$contents" | grep -q ' ./etc/systemd/system/multi-user.target.wants' && fail "the service is enabled by the package"

root=$work/root
dpkg-deb --extract "$deb" "$root"
unit=$root/usr/lib/systemd/system/quillmoor-serve.service
for line in 'DynamicUser=yes' 'ProtectSystem=strict' 'NoNewPrivileges=yes' 'Environment=QUILLMOOR_LISTEN=127.0.0.1:8080' \
    'ExecStart=/usr/bin/quillmoor serve --listen ${QUILLMOOR_LISTEN}' 'WantedBy=multi-user.target'; do
    grep -qxF "$line" "$unit" || fail "the unit lacks $line"
done
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'postinst|prerm')" ] || fail "the package runs scripts"
"$root/usr/bin/quillmoor" --version | grep -q '^quillmoor ' || fail "the unpacked command does not run"
"$root/usr/bin/quillmoor" --help | grep -q 'serve' || fail "the unpacked command has no serve"
echo "package: $(basename "$deb") holds the command, the program, the data, the manual page and the service unit"
