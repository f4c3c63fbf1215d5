#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test, the store's integration tests included, under a
# private D-Bus session with its own EDS (no display, no session bus needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/checks.sh
# Warnings are errors here, so none lands.
PLENNA_CMAKE_ARGS="-DPLENNA_WERROR=ON" scripts/build.sh

timeout 1500 scripts/test-bus.sh \
    ctest --test-dir build --output-on-failure -j "${PLENNA_JOBS:-$(nproc)}" --timeout 300
