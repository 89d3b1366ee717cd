#!/bin/sh
# Configures and builds the fuzzers with clang in a folder of their own; prints the log on failure.
#   build-fuzzers.sh <source folder> <build folder> <clang++> <Qt6_DIR>
set -eu
log="$2.log"
if cmake -S "$1" -B "$2" -DCMAKE_CXX_COMPILER="$3" -DQt6_DIR="$4" > "$log" 2>&1 &&
    cmake --build "$2" -j"$(nproc)" >> "$log" 2>&1; then
    echo "fuzzers built in $2"
else
    cat "$log"
    exit 1
fi
