#!/usr/bin/env bash
# Builds the text engine benchmarks in the default preset, runs them and prints a table of the engine's
# figures next to QScintilla's and their ratios. Extra arguments go to the program
# (e.g. --benchmark_filter=Wrap). VELMORA_BUILD_DIR names an already configured build tree to run from
# instead of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

source bench/editor/run-benchmark.sh
run_editor_benchmark velmora_engine_bench "$@"
python3 bench/editor/engine_table.py "$report"
