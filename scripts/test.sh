#!/usr/bin/env bash
# Sets up and runs the whole test suite: the optimised build, the sanitizer build, and every fuzz target for a
# few seconds on its corpus plus fresh mutations.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in default asan; do
  echo "== $preset build"
  scripts/build.sh "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done
echo "== fuzz targets"
scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
