#!/usr/bin/env bash
# Builds Varkona with its tests and runs every test.
#   bash scripts/test.sh            (build folder: build/)
# VARKONA_DATA_DIR may name the folder of the built-in tables
# (default: ../shared/data beside the checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
args=(-S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -n "${VARKONA_DATA_DIR:-}" ] && args+=("-DVARKONA_DATA_DIR=$VARKONA_DATA_DIR")
cmake "${args[@]}"
cmake --build build -j "$jobs"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir build --output-on-failure -j "$jobs"
