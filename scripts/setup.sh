#!/bin/sh
# Installs what building, running and testing the program needs. As root on a
# Debian machine it installs the missing packages with apt-get; otherwise it
# names the packages to install and stops.
set -eu

packages="cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev
tmux faketime groff-base clang libclang-rt-14-dev clang-tidy cppcheck
libcairo2-dev libfontconfig-dev fonts-dejavu-core poppler-utils python3 procps"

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
