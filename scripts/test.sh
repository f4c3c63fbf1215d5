#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test, the store's integration tests included, under a
# private D-Bus session with its own EDS (no display, no session bus needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/checks.sh
# Warnings are errors here, so none lands.
PLENNA_CMAKE_ARGS="-DPLENNA_WERROR=ON" scripts/build.sh

EDS_TMP=$(mktemp -d)
trap 'rm -rf "$EDS_TMP"' EXIT
export HOME=$EDS_TMP/home XDG_RUNTIME_DIR=$EDS_TMP/run GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
timeout 1500 dbus-run-session -- bash -c '
    gdbus wait --session --timeout 30 --activate org.gnome.evolution.dataserver.Sources5 \
        org.gnome.evolution.dataserver.Sources5 &&
    ctest --test-dir build --output-on-failure -j "${PLENNA_JOBS:-$(nproc)}" --timeout 300'
