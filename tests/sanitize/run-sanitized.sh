#!/bin/sh
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the test suite there. Any sanitizer report ends the test it occurs in with a failure. The tests
# that build the program again (the package, the fuzzers and this one) are left out.
#   run-sanitized.sh <source folder> <build folder> <generator> <C++ compiler> <Qt6_DIR>
set -eu
source=$1
build=$2
generator=$3
compiler=$4
qt=$5

log="$build.log"
if cmake -S "$source" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER="$compiler" -DQt6_DIR="$qt" -DTARVIK_SANITIZE=ON > "$log" 2>&1 &&
    cmake --build "$build" -j"$(nproc)" >> "$log" 2>&1; then
    echo "built with the sanitizers in $build"
else
    cat "$log"
    exit 1
fi

# Leaks are looked for at every test's end; no library's leak is suppressed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1:print_stacktrace=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure --no-tests=error -E '^package$'
