#!/usr/bin/env bash
# Configures (once) and builds Plenna into build/ with every core of the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# PLENNA_CMAKE_ARGS adds configure options (the test command turns warnings into errors with it).
if [ ! -f build/build.ninja ] || [ -n "${PLENNA_CMAKE_ARGS:-}" ]; then
    launcher=()
    # ccache, where a developer has it, keeps rebuilds of several work trees short.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # shellcheck disable=SC2086
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" ${PLENNA_CMAKE_ARGS:-} >/dev/null
fi
# PLENNA_JOBS limits the parallel jobs (several builds on one machine); every core by default.
cmake --build build --parallel "${PLENNA_JOBS:-$(nproc)}"
