#!/usr/bin/env bash
# Runs each fuzz target of build-fuzz (built by scripts/sanitize.sh) for PLENNA_FUZZ_SECONDS (60 by default), side
# by side, each from its seed corpus in tests/fuzz/corpus/<target>/. What a run finds (a crash, a sanitizer
# report, an input slower than 10 s) fails it and is kept in build-fuzz/runs/<target>/ to replay with
# `build-fuzz/tests/fuzz/<target> <file>`.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${PLENNA_FUZZ_SECONDS:-60}
targets=(fuzz_date_parser_ja fuzz_date_parser_en fuzz_sets_file)
pids=()
for t in "${targets[@]}"; do
    out=build-fuzz/runs/$t
    rm -rf "$out" && mkdir -p "$out/corpus"
    # New inputs go to a scratch corpus; the seeds in the tree are only read.
    build-fuzz/tests/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
        -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" "tests/fuzz/corpus/$t" >"$out/log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz: ${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "build-fuzz/runs/${targets[$i]}/log" |
            awk '{print $2}') inputs in ${seconds} s, nothing found"
    else
        failed=1
        echo "fuzz: ${targets[$i]} found a fault; its log follows, its input is in build-fuzz/runs/${targets[$i]}/" >&2
        tail -n 60 "build-fuzz/runs/${targets[$i]}/log" >&2
    fi
done
exit "$failed"
