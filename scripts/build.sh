#!/usr/bin/env bash
# Configures (once) and builds Plenna into build/ with every core of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# PLENNA_CMAKE_ARGS adds configure options (the test command turns warnings into errors with it).
if [ ! -f build/build.ninja ] || [ -n "${PLENNA_CMAKE_ARGS:-}" ]; then
    # shellcheck disable=SC2086
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${PLENNA_CMAKE_ARGS:-} >/dev/null
fi
cmake --build build --parallel "$(nproc)"
