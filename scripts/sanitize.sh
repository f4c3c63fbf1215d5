#!/usr/bin/env bash
# The sanitizer job: builds build-asan from the "asan" preset (AddressSanitizer and UndefinedBehaviorSanitizer),
# runs every test there under the same private D-Bus and EDS as scripts/test.sh, then builds the libFuzzer targets
# (the "fuzz" preset, clang, into build-fuzz) and gives each a short run (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
# No compiler cache: CI builds a clean clone, where one would only cost. PLENNA_CMAKE_ARGS adds options.
build() {
    # shellcheck disable=SC2086
    cmake --preset "$1" -DCMAKE_CXX_COMPILER_LAUNCHER= ${PLENNA_CMAKE_ARGS:-} >/dev/null
    cmake --build --preset "$1" --parallel "${PLENNA_JOBS:-$(nproc)}"
}
build asan

# Any report fails the test that caused it. Leaks are looked for only with PLENNA_LEAKS=1 (then those of the system
# libraries below us are left out, scripts/lsan.supp): a leak costs memory, not data, and must not stop the job.
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:detect_leaks=${PLENNA_LEAKS:-0}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
timeout 1500 scripts/test-bus.sh \
    ctest --preset asan -j "${PLENNA_JOBS:-$(nproc)}"

build fuzz
scripts/fuzz.sh
