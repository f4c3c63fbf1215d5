#!/usr/bin/env bash
# Installs every Debian package that Plenna needs to build, run and test, when it is missing.
# Runs apt-get update once, and only when something is missing. Works as root or through sudo.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config python3 clang-format
    clang libclang-rt-14-dev
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libicu-dev libical-dev libecal2.0-dev libebook1.2-dev evolution-data-server dbus dbus-daemon libglib2.0-bin
    libssl-dev libarchive-dev openssl libjemalloc-dev
    libxcb1-dev xvfb
    libplist-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk
    desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
echo "setup-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
