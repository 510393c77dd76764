#!/usr/bin/env bash
# Builds Varkona and starts it.
#   bash scripts/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

args=(-S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -n "${VARKONA_DATA_DIR:-}" ] && args+=("-DVARKONA_DATA_DIR=$VARKONA_DATA_DIR")
cmake "${args[@]}"
cmake --build build -j "$(nproc)" --target varkona
exec build/ui/varkona "$@"
