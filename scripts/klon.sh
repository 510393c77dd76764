#!/usr/bin/env bash
# Clones the repository (its committed state) into an empty folder with
# nothing beside it, then builds it and runs its tests there as a new user
# would: proves that a fresh clone needs nothing from outside it.
#   bash scripts/klon.sh
set -euo pipefail
cd "$(dirname "$0")/.."

prazdna=$(mktemp -d "${TMPDIR:-/tmp}/varkona-klon.XXXXXX")
trap 'rm -rf "$prazdna"' EXIT
git clone --quiet --no-local . "$prazdna/varkona"
# Nothing may come from the environment either.
unset VARKONA_DATA_DIR
cd "$prazdna/varkona"
VARKONA_ASAN=0 bash scripts/test.sh
echo "klon.sh: a fresh clone builds and passes its tests on its own"
