#!/usr/bin/env bash
# Builds the text engine benchmarks in the default preset, runs them and prints a table of the engine's
# figures next to QScintilla's and their ratios. Extra arguments go to the program
# (e.g. --benchmark_filter=Wrap). VELMORA_BUILD_DIR names an already configured build tree to run from
# instead of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VELMORA_BUILD_DIR:-}"
if [ -z "$build" ]; then
  scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target velmora_engine_bench
  build=build/default
fi

report="$(mktemp "${TMPDIR:-/tmp}/velmora-engine-bench.XXXXXX.json")"
trap 'rm -f "$report"' EXIT
"$build/bench/editor/velmora_engine_bench" --benchmark_out="$report" --benchmark_out_format=json "$@"
echo
python3 bench/editor/engine_table.py "$report"
