#!/bin/sh
# Runs one fuzzer for a bounded time, starting from a copy of its corpus so that the inputs it
# finds stay in the build folder. Fails on any crash, sanitizer report, leak, slow input or broken
# property, and then prints the end of the fuzzer's log; the input that caused it is kept in the
# work folder.
#   run-fuzzer.sh <fuzzer> <corpus folder> <work folder> <seconds> [<longest input in bytes>]
set -eu
fuzzer=$1
corpus=$2
work=$3
seconds=$4
max_len=${5:-1024}

rm -rf "$work"
mkdir -p "$work/corpus" "$work/tmp"
cp "$corpus"/* "$work/corpus/"

# Stack traces name functions and lines when the symbolizer of the fuzzers' clang is there.
if symbolizer=$(command -v llvm-symbolizer-14); then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

# The scratch files of the name check go to the work folder too.
status=0
TMPDIR="$work/tmp" "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" \
    > "$work/fuzzer.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/fuzzer.log"
    echo "the fuzzer failed (status $status); its input is kept in $work"
    exit 1
fi
grep -E '^(Done|stat::)' "$work/fuzzer.log"
