#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build folder build-fuzz/) and runs
# each for a while, all at once, starting from the seeds in tests/fuzz/korpus/.
# A crash, an input that takes longer than 10 s, a leak or any sanitizer
# report fails the run; the input that did it is kept in build-fuzz/nalezy/.
#   bash scripts/fuzz.sh            (30 s each)
#   bash scripts/fuzz.sh 600        (10 minutes each)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

sekund="${1:-30}"
data=()
[ -n "${VARKONA_DATA_DIR:-}" ] && data+=("-DVARKONA_DATA_DIR=$VARKONA_DATA_DIR")
cmake -S . -B build-fuzz -DVARKONA_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "${data[@]}"
cmake --build build-fuzz -j "$(nproc)"

cile=(TextNaCislo NactiSeznam NactiParametry)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/nalezy build-fuzz/log
declare -A procesy
for cil in "${cile[@]}"; do
  # New inputs go to the build folder; the seeds in the checkout stay as written.
  mkdir -p "build-fuzz/korpus/$cil"
  build-fuzz/tests/fuzz/fuzz_"$cil" "build-fuzz/korpus/$cil" "tests/fuzz/korpus/$cil" \
    -max_total_time="$sekund" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/nalezy/$cil-" > "build-fuzz/log/$cil.log" 2>&1 &
  procesy[$cil]=$!
done

selhalo=0
for cil in "${cile[@]}"; do
  if wait "${procesy[$cil]}"; then
    behy=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/log/$cil.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$cil: $behy runs in $sekund s, nothing found"
  else
    selhalo=1
    echo "fuzz_$cil FAILED; its log ends:"
    tail -n 60 "build-fuzz/log/$cil.log"
  fi
done
exit "$selhalo"
