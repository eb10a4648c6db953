#!/usr/bin/env python3
"""Prints the figures of a velmora_engine_bench JSON report as one table: each figure for the engine and
for QScintilla, the peer, and their ratio (engine / peer: below 1.0 means the engine is faster)."""
import json
import re
import sys

# (figure, benchmark without editor name, engine name, peer name, value, unit, absolute budget or None)
ROWS = [
    ("load 100 MB of 2,000,000 lines, wrap off", "BM_Load", "Engine", "QScintilla", "time", "ms", None),
    ("type a character at the caret + line lookup: median", "BM_Typing", "Engine", "QScintilla",
     "insert_median_ns", "ns", None),
    ("Backspace at the caret + line lookup: median", "BM_Typing", "Engine", "QScintilla",
     "backspace_median_ns", "ns", None),
    ("both kinds, 20,000 operations: median", "BM_Typing", "Engine", "QScintilla", "median_ns", "ns", None),
    ("both kinds, 20,000 operations: 99th percentile", "BM_Typing", "Engine", "QScintilla", "p99_ns", "ns",
     None),
    ("position to line, random, per lookup", "BM_LineFromPosition", "Engine", "QScintilla", "lookup_ns", "ns",
     None),
    ("line to position, random, per lookup", "BM_LineStart", "Engine", "QScintilla", "lookup_ns", "ns", None),
    ("wrap 10 MB of prose at 80 columns, column mode", "BM_Wrap", "Engine/Columns", "QScintilla", "time", "ms",
     500.0),
    ("wrap 10 MB of prose at 80 columns, pixel mode", "BM_Wrap", "Engine/Pixels", "QScintilla", "time", "ms",
     500.0),
]


def Milliseconds(run):
    return run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]


def main(path):
    with open(path, encoding="utf-8") as report:
        runs = json.load(report)["benchmarks"]
    byName = {re.sub(r"/(iterations:\d+|real_time|manual_time)", "", run.get("run_name", run["name"])): run
              for run in runs if run.get("run_type", "iteration") == "iteration"}

    def Value(name, value):
        run = byName.get(name)
        if run is None or run.get("error_occurred"):
            return None
        return Milliseconds(run) if value == "time" else run.get(value)

    def Cell(value, unit):
        return "n/a" if value is None else f"{value:,.1f} {unit}"

    header = f"{'figure':<54} {'engine':>14} {'QScintilla':>14} {'ratio':>7}  budget"
    print(header)
    print("-" * (len(header) + 12))
    for figure, benchmark, engine, peer, value, unit, budget in ROWS:
        ours = Value(f"{benchmark}/{engine}", value)
        theirs = Value(f"{benchmark}/{peer}", value)
        ratio = f"{ours / theirs:.3g}" if ours is not None and theirs else ""
        verdict = ""
        if budget is not None and ours is not None:
            verdict = f"< {budget:g} {unit}: {'met' if ours < budget else 'MISSED'}"
        print(f"{figure:<54} {Cell(ours, unit):>14} {Cell(theirs, unit):>14} {ratio:>7}  {verdict}")

    for name, run in byName.items():
        if run.get("error_occurred"):
            print(f"    {name}: {run.get('error_message', 'failed')}")
    for name, run in byName.items():
        if name.startswith("BM_Wrap/") and not run.get("error_occurred"):
            print(f"    {name}: {run['display_lines']:,.0f} display lines, "
                  f"first wrap {run['first_ms']:,.0f} ms, mean {Milliseconds(run):,.0f} ms")
    typing = byName.get("BM_Typing/QScintilla")
    if typing and "clock_ns" in typing:
        print(f"    each typing figure includes one pair of clock readings ({typing['clock_ns']:.0f} ns)")


if __name__ == "__main__":
    main(sys.argv[1])
