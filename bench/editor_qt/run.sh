#!/usr/bin/env bash
# Builds the editor widget benchmark in the default preset and runs it on a private test desktop (Xvfb with
# a window manager, the real DejaVu fonts), then prints the control's figures next to QPlainTextEdit's and
# their ratios. Extra arguments go to the program (e.g. --benchmark_filter=Keystroke). Run by hand, never
# by ctest:
#   bench/editor_qt/run.sh [ARGUMENTS...]
# VELMORA_BUILD_DIR names an already configured build tree to run from instead of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VELMORA_BUILD_DIR:-}"
if [ -z "${VELMORA_DESKTOP_SCRATCH:-}" ]; then
  if [ -z "$build" ]; then
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target velmora_editor_widget_bench
  fi
  exec tests/e2e/run-desktop.sh "$0" "$@"
fi

build="${build:-build/default}"
report="$VELMORA_DESKTOP_SCRATCH/editor-widget-bench.json"
"$build/bench/editor_qt/velmora_editor_widget_bench" --benchmark_out="$report" --benchmark_out_format=json "$@"
echo
python3 bench/editor_qt/widget_table.py "$report"
