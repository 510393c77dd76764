#!/usr/bin/env bash
# Builds Varkona with its tests and runs every test twice: once as built for
# use (build folder build/), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build folder build-asan/), where any report
# fails the run.
#   bash scripts/test.sh
#   VARKONA_ASAN=0 bash scripts/test.sh     (skips the sanitizer passes)
# The computation tests also run under ThreadSanitizer (build-tsan/), since
# conversions spread their points over threads.
# VARKONA_DATA_DIR may name the folder of the built-in tables
# (default: data/ in the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
data=()
[ -n "${VARKONA_DATA_DIR:-}" ] && data+=("-DVARKONA_DATA_DIR=$VARKONA_DATA_DIR")

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${data[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${VARKONA_ASAN:-1}" != 0 ]; then
  # Every report stops the program with a failure: the first fault is the one
  # to look at. Leaks are reported too; the only ones forgiven are those of
  # system libraries (scripts/lsan-system.supp), never ours.
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:detect_invalid_pointer_pairs=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-system.supp:print_suppressions=0"
  # The float-to-integer conversions are checked as well: a value outside the
  # integer's range is undefined, not merely inexact.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKONA_BENCH=OFF \
    "-DVARKONA_SANITIZE=address,undefined,float-cast-overflow" "${data[@]}"
  cmake --build build-asan -j "$jobs"
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKONA_BENCH=OFF -DVARKONA_UI=OFF \
    -DVARKONA_SANITIZE=thread "${data[@]}"
  cmake --build build-tsan -j "$jobs"
  # The exhaustive fence-selection comparison runs on one thread and takes
  # some ninety seconds under ThreadSanitizer: nothing there for it to see.
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -E '^VyberOhradou\.StejnyJakoPostupnePruchody$'
fi
