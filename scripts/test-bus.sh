#!/usr/bin/env bash
# Runs a command under a private D-Bus session with its own Evolution Data Server, in a throw-away home (no
# display, no session bus needed): the store's integration tests run there, never over the user's calendars.
#   scripts/test-bus.sh ctest --test-dir build --output-on-failure
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: scripts/test-bus.sh COMMAND [ARGUMENT...]" >&2; exit 2; }

EDS_TMP=$(mktemp -d)
trap 'rm -rf "$EDS_TMP"' EXIT
export HOME=$EDS_TMP/home XDG_RUNTIME_DIR=$EDS_TMP/run GSETTINGS_BACKEND=memory
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- bash -c '
    gdbus wait --session --timeout 30 --activate org.gnome.evolution.dataserver.Sources5 \
        org.gnome.evolution.dataserver.Sources5 &&
    "$@"' test-bus "$@"
