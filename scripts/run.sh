#!/usr/bin/env bash
# Sets up what is missing, builds and starts Plenna over the desktop's calendar store (Evolution Data Server),
# showing the week. Without a session bus (or without EDS on it) Plenna gets a private session bus with its
# own EDS for this run. Without a display it renders the main window to a PNG and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh

app=$PWD/build/src/app/plenna
headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless=1
    png=${PLENNA_RUN_PNG:-$PWD/build/plenna-week.png}
    # Automation mode over the real store: the offscreen platform, the week view, one capture, then exit.
    # EDS delivers the events shortly after the calendars open; the delay gives it that time.
    export PLENNA_SNAPSHOT=$png PLENNA_REAL=1 PLENNA_VIEW=week PLENNA_DELAY=${PLENNA_DELAY:-3}
fi

eds_on_bus() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] &&
        gdbus wait --session --timeout 10 --activate org.gnome.evolution.dataserver.Sources5 \
            org.gnome.evolution.dataserver.Sources5 >/dev/null 2>&1
}

start() {
    if eds_on_bus; then
        "$app" "$@"
    else
        # A private bus of our own: EDS is activated on it and reads the user's calendars from the usual
        # XDG folders, so events written in this run stay in the user's local calendars.
        if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
            XDG_RUNTIME_DIR=$(mktemp -d)
            export XDG_RUNTIME_DIR
            trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
        fi
        export GSETTINGS_BACKEND=${GSETTINGS_BACKEND:-memory}
        dbus-run-session -- bash -c '
            gdbus wait --session --timeout 30 --activate org.gnome.evolution.dataserver.Sources5 \
                org.gnome.evolution.dataserver.Sources5 >/dev/null &&
            exec "$0" "$@"' "$app" "$@"
    fi
}

if [ "$headless" = 1 ]; then
    set +e
    out=$(start "$@")
    status=$?
    set -e
    if [ "$status" -eq 0 ] && grep -q '^snapshot: ' <<<"$out"; then
        echo "Plenna: no display; the week was rendered to $png"
    else
        printf '%s\n' "$out" >&2
        echo "Plenna: no display, and rendering the week failed (status $status)" >&2
        exit 1
    fi
else
    start "$@"
fi
