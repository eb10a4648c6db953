#!/usr/bin/env bash
# Builds the settings hive benchmarks in the default preset, runs them and prints a table of the figures
# and their ratios to the block reads and writes. Extra arguments go to the program (e.g.
# --benchmark_filter=Load). VELMORA_BUILD_DIR names an already configured build tree to run from instead.
set -euo pipefail
cd "$(dirname "$0")/../.."

build="${VELMORA_BUILD_DIR:-}"
if [ -z "$build" ]; then
  scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target velmora_settings_bench
  build=build/default
fi
program="$build/bench/settings/velmora_settings_bench"

# The program makes its scratch folder inside this one; removing it here also cleans up after a crash.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/velmora-settings-bench-run.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
report="$scratch/report.json"

TMPDIR="$scratch" "$program" --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
  --benchmark_out="$report" --benchmark_out_format=json "$@"
echo
python3 - "$report" <<'PYTHON'
import json
import sys

with open(sys.argv[1], encoding="utf-8") as file:
    runs = json.load(file)["benchmarks"]
medians = {run["run_name"]: run for run in runs if run.get("aggregate_name") == "median"}
if not medians:  # a single repetition gives no aggregates
    medians = {run["name"]: run for run in runs if run.get("run_type", "iteration") == "iteration"}

def microseconds(name):
    run = medians.get(name)
    if not run or run.get("error_occurred"):
        return None
    return run["real_time"] * {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run["time_unit"]]

def cell(value):
    return "n/a" if value is None else f"{value:,.1f} us"

# (figure, ours, baseline)
rows = [
    ("Load 500 values vs std::ifstream read of the file", "BM_LoadHive", "BM_ReadFileBlock"),
    ("  of which parsing the bytes in memory", "BM_ParseHiveText", None),
    ("Save 500 values vs atomic write of the same bytes", "BM_SaveHive", "BM_WriteFileBlockAtomically"),
    ("Save 500 values vs plain std::ofstream write", "BM_SaveHive", "BM_WriteFileBlock"),
    ("  of which formatting the text in memory", "BM_FormatHiveText", None),
]
print(f"{'figure':<54} {'ours':>12} {'baseline':>12} {'ratio':>8}")
print("-" * 89)
for figure, ours, base in rows:
    mine, theirs = microseconds(ours), microseconds(base) if base else None
    ratio = f"{mine / theirs:.3g}" if mine is not None and theirs else ""
    print(f"{figure:<54} {cell(mine):>12} {cell(theirs) if base else '':>12} {ratio:>8}")
PYTHON
