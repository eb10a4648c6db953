#!/usr/bin/env bash
# Builds the link highlighting benchmarks in the default preset, runs them and prints a table: the full
# colouring of 10 MB with 20,000 links next to grep -c -E 'https?://|@' (ratio), a keystroke inside a link
# of that text, and the link scanner on 1 MB adversarial texts (absolute). Extra arguments go to the program
# (e.g. --benchmark_filter=Adversary). VELMORA_BUILD_DIR names an already configured build tree to run from
# instead of the default preset.
set -euo pipefail
cd "$(dirname "$0")/../.."

source bench/editor/run-benchmark.sh
run_editor_benchmark velmora_link_bench "$@"
python3 - "$report" <<'PYTHON'
import json
import re
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    runs = {re.sub(r"/(iterations:\d+|real_time)", "", run["name"]): run
            for run in json.load(file)["benchmarks"] if run.get("run_type", "iteration") == "iteration"}

def time(name, unit):
    run = runs.get(name)
    if not run or run.get("error_occurred"):
        return None
    seconds = run["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return seconds * {"ms": 1e3, "us": 1e6}[unit]

def cell(value, unit):
    return "n/a" if value is None else f"{value:,.2f} {unit}"

rows = [("colour 10 MB with 10,000 URLs and 10,000 addresses vs grep -c -E",
         time("BM_HighlightLinks", "ms"), time("BM_GrepLinks", "ms"), "ms"),
        ("a keystroke inside a link of that text vs the same without colouring",
         time("BM_TypeInLink/Colouring", "us"), time("BM_TypeInLink/Plain", "us"), "us")]
for name in ("HyphenRun", "AtRun", "DotsAfterAt", "LocalPart", "Schemes", "MailsEatingSchemes", "PunctuationTail"):
    rows.append((f"scan 1 MB adversary {name}", time(f"BM_ScanAdversary/{name}", "ms"), None, "ms"))
rows.append(("for scale: backtracking regex on 80 KB of a-a-a-", time("BM_RegexHyphenRun80K", "ms"), None, "ms"))

print(f"{'figure':<68} {'ours':>14} {'baseline':>14} {'ratio':>7}")
print("-" * 106)
for figure, ours, base, unit in rows:
    ratio = f"{ours / base:.3g}" if ours is not None and base else ""
    print(f"{figure:<68} {cell(ours, unit):>14} {cell(base, unit) if base is not None else '':>14} {ratio:>7}")
PYTHON
