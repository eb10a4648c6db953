#!/usr/bin/env bash
# Builds the wrapping-conversion benchmark in the default preset, runs it and prints a table: limiting the
# line length of 10 MB of prose to 72 columns with and without justification, reflowing the hard-broken text
# and justifying it, each with its undo and redo, against the 1 s budget, and GNU fmt on the same text.
# Extra arguments go to the program. VELMORA_BUILD_DIR names an already configured build tree to run from.
set -euo pipefail
cd "$(dirname "$0")/../.."

source bench/editor/run-benchmark.sh
run_editor_benchmark velmora_wrap_bench "$@"
python3 - "$report" <<'PYTHON'
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    runs = [run for run in json.load(file)["benchmarks"] if run.get("run_type", "iteration") == "iteration"]
conversions = {int(run["name"].split(":")[1].split("/")[0]): run for run in runs if run["name"].startswith("BM_Conversion")}
fmt = next((run["real_time"] for run in runs if run["name"].startswith("BM_FmtReference")), None)

names = ["limit line length to 72, align left", "limit line length to 72, justified",
         "reflow the 72-column text", "justify the 72-column text at 72"]
print(f"{'10 MB of prose':<40} {'convert':>10} {'undo':>10} {'redo':>10} {'budget':>8} {'vs fmt':>8}")
print("-" * 91)
for key, name in enumerate(names):
    run = conversions.get(key)
    if run is None:
        continue
    convert = run["convert_ms"]
    ratio = f"{convert / fmt:.2f}" if fmt else "n/a"
    met = "met" if convert < 1000 else "MISSED"
    print(f"{name:<40} {convert:>8.1f}ms {run['undo_ms']:>8.1f}ms {run['redo_ms']:>8.1f}ms {met:>8} {ratio:>8}")
if fmt:
    print(f"{'GNU fmt -w 72 on the 72-column text':<40} {fmt:>8.1f}ms")
reflow = conversions.get(2)
if reflow is not None:
    print("reflowing gives back the original prose:", "yes" if reflow.get("gives_back_the_prose") else "no")
PYTHON
