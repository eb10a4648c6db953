#!/usr/bin/env python3
"""Prints the figures of a velmora_editor_widget_bench JSON report as one table: each figure for the
editor control and for QPlainTextEdit on the same text, and their ratio (control / peer: below 1.0 means
the control is faster)."""
import json
import re
import sys

# (figure, benchmark name without the editor, argument, value: "time" in ms or a counter, unit)
ROWS = [
    ("open 10 MB and first paint, window-edge wrap", "BM_OpenAndFirstPaint", "wrap:1", "time", "ms"),
    ("open 10 MB and first paint, no wrap", "BM_OpenAndFirstPaint", "wrap:0", "time", "ms"),
    ("keystroke at the end of 10 MB: median", "BM_Keystroke", "middle:0", "median_us", "us"),
    ("keystroke in the middle of 10 MB: median", "BM_Keystroke", "middle:1", "median_us", "us"),
    ("keystroke at the end of 10 MB: 99th percentile", "BM_Keystroke", "middle:0", "p99_us", "us"),
    ("keystroke in the middle of 10 MB: 99th percentile", "BM_Keystroke", "middle:1", "p99_us", "us"),
]


def Value(run, value):
    if run is None or run.get("error_occurred"):
        return None
    if value == "time":
        return run["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run.get(value)


def main(path):
    with open(path, encoding="utf-8") as report:
        runs = json.load(report)["benchmarks"]
    byName = {re.sub(r"/(iterations:\d+|manual_time)", "", run["name"]): run for run in runs
              if run.get("run_type", "iteration") == "iteration"}
    print(f"{'figure':52} {'control':>12} {'QPlainTextEdit':>15} {'ratio':>7}")
    for figure, name, argument, value, unit in ROWS:
        ours = Value(byName.get(f"{name}/Velmora/{argument}"), value)
        peer = Value(byName.get(f"{name}/QPlainTextEdit/{argument}"), value)
        ratio = f"{ours / peer:.2f}" if ours is not None and peer else "n/a"
        cell = lambda v: "n/a" if v is None else f"{v:.1f} {unit}"
        print(f"{figure:52} {cell(ours):>12} {cell(peer):>15} {ratio:>7}")


if __name__ == "__main__":
    main(sys.argv[1])
