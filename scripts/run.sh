#!/usr/bin/env bash
# Sets up what is missing, builds and starts Plenna.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh
exec build/src/app/plenna "$@"
