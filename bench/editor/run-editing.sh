#!/usr/bin/env bash
# Builds the editing benchmarks in the default preset, runs them and prints a table of the figures: times per
# typed character for typing, undoing all and redoing all, the bytes the undo history holds per typed
# character, and block indent of 100,000 lines with its undo. Extra arguments go to the program (e.g.
# --benchmark_filter=Indent). VELMORA_BUILD_DIR names an already configured build tree to run from instead
# of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

source bench/editor/run-benchmark.sh
run_editor_benchmark velmora_editing_bench "$@"
python3 - "$report" <<'PYTHON'
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    runs = {run["name"].split("/iterations")[0].replace("/manual_time", ""): run
            for run in json.load(file)["benchmarks"] if run.get("run_type", "iteration") == "iteration"}

def row(figure, run, key, unit, digits=1):
    value = runs.get(run, {}).get(key)
    shown = "n/a" if value is None else f"{value:,.{digits}f} {unit}"
    print(f"{figure:<66} {shown:>16}")

print(f"{'figure':<66} {'value':>16}")
print("-" * 83)
for arg, label in (("0", "in one run"), ("1", "as words, a caret move after each 8")):
    name = f"BM_TypeUndoRedo/words:{arg}"
    row(f"typing 100,000 characters into 10 MB {label}: per character", name, "type_ns_per_char", "ns")
    row("  undoing all of it: per character", name, "undo_ns_per_char", "ns")
    row("  redoing all of it: per character", name, "redo_ns_per_char", "ns")
    row("  undo history held: per typed character", name, "history_bytes_per_char", "bytes")
    row("  undo steps", name, "undo_steps", "", 0)
    row("  the same typing without an undo manager: per character", f"BM_TypeWithoutUndo/words:{arg}",
        "type_ns_per_char", "ns")
row("block indent of 100,000 selected lines (10 MB text)", "BM_IndentUndo", "indent_ms", "ms")
row("  its undo", "BM_IndentUndo", "undo_ms", "ms")
row("  its redo", "BM_IndentUndo", "redo_ms", "ms")
row("  undo history held", "BM_IndentUndo", "history_bytes", "bytes", 0)
PYTHON
