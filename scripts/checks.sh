#!/usr/bin/env bash
# The house rules a machine can check: includes point down the floors, and every C++ file is formatted as
# .clang-format says (Debian 12's clang-format 14).
set -euo pipefail
cd "$(dirname "$0")/.."
python3 scripts/check-includes.py
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror 2>/tmp/plenna-format.$$; then
    grep 'error:' /tmp/plenna-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/plenna-format.$$
    echo "checks: run clang-format -i on the files above" >&2
    exit 1
fi
rm -f /tmp/plenna-format.$$
