#!/usr/bin/env bash
# Builds the hex engine benchmarks in the default preset, runs them and prints a table: opening a 100 MB
# file of random bytes (with the resident memory it added), jumping to its end and back, and a one-byte
# edit at a random place (overwriting, and inserting), in the hex engine next to the text engine on the
# same file (ratio). Extra arguments go to the program (e.g. --benchmark_filter=Open). VELMORA_BUILD_DIR
# names an already configured build tree to run from instead of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

source bench/editor/run-benchmark.sh
run_editor_benchmark velmora_hex_bench "$@"
python3 - "$report" <<'PYTHON'
import json
import re
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    runs = {re.sub(r"/(iterations:\d+|real_time)", "", run["name"]): run
            for run in json.load(file)["benchmarks"] if run.get("run_type", "iteration") == "iteration"}

def time(name):
    run = runs.get(name)
    if not run or run.get("error_occurred"):
        return None
    return run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]

def cell(value, unit="ms"):
    return "n/a" if value is None else f"{value:,.3f} {unit}"

print(f"{'figure (100 MB of random bytes)':<52} {'hex':>14} {'text':>14} {'hex/text':>9}")
print("-" * 92)
for figure, name in (("open the file and paint the first page", "BM_Open"),
                     ("Ctrl+End and Ctrl+Home, each page painted", "BM_JumpToEndAndBack"),
                     ("one byte overwritten at a random place", "BM_OneByteEditAtRandom"),
                     ("one byte inserted at a random place", "BM_OneByteInsertAtRandom")):
    hex_time, text_time = time(f"{name}/Hex"), time(f"{name}/Text")
    ratio = f"{hex_time / text_time:.3g}" if hex_time is not None and text_time else ""
    print(f"{figure:<52} {cell(hex_time):>14} {cell(text_time):>14} {ratio:>9}")
for engine in ("Hex", "Text"):
    run = runs.get(f"BM_Open/{engine}", {})
    if "rss_growth_MB" in run:
        print(f"resident memory added by the open, {engine.lower()} engine: {run['rss_growth_MB']:.1f} MB"
              f" for a {run['file_MB']:.0f} MB file")
PYTHON
