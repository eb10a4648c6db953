#!/usr/bin/env python3
"""Capture latency on a private test desktop: from the start of another application's copy (xclip) of a
10 KB text to the clip being held by the clipboard tool, next to the time `xclip -o` takes to read the same
text back, for Velmora (clip journalled) and for CopyQ (item in its list), all in one run.

Run by run.sh capture-latency, which starts the desktop and sets VELMORA, VELMORA_CLI and the XDG folders."""
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 50
from program_bench import HISTORY, JOURNAL, WORK, make_history, wait_until, window_shown, write_settings


def text_for(round_number, tag):
    head = f"{tag} round {round_number} ".encode()
    # 10 KB: the default size limit of the ClipHistory (10,000 characters) is inclusive.
    return (head + b"x" * 10000)[:10000]


def copy(text):
    """Starts a copy by xclip, the way another application would; returns its process."""
    process = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(text)
    process.stdin.close()
    return process


def read_back():
    start = time.perf_counter()
    subprocess.run(["xclip", "-selection", "clipboard", "-o"], stdout=subprocess.DEVNULL, timeout=10)
    return time.perf_counter() - start








def velmora_round(round_number, tag):
    size = os.stat(JOURNAL).st_size
    start = time.perf_counter()
    process = copy(text_for(round_number, tag))
    wait_until(lambda: os.stat(JOURNAL).st_size > size)
    elapsed = time.perf_counter() - start
    process.wait()
    return elapsed


def measure_velmora(clips):
    make_history(clips)
    velmora = subprocess.Popen([os.environ["VELMORA"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: os.path.exists(JOURNAL), 20)
        wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velmora$"],
                                          stdout=subprocess.DEVNULL).returncode == 0, 20)
        ours, reads = [], []
        for round_number in range(ROUNDS):
            try:
                ours.append(velmora_round(round_number, f"velmora-{clips}"))
            except TimeoutError:
                sys.exit(f"velmora did not capture copy {round_number} (ClipHistory of {clips} clips)")
            reads.append(read_back())
        return ours, reads
    finally:
        velmora.send_signal(signal.SIGTERM)
        velmora.wait(timeout=30)


def copyq(*arguments, **options):
    return subprocess.run(["copyq", *arguments], capture_output=True, timeout=30, **options)


def measure_copyq():
    if shutil.which("copyq") is None:
        return None
    os.environ["COPYQ_SETTINGS_PATH"] = os.path.join(WORK, "copyq")
    server = subprocess.Popen(["copyq"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: copyq("size").returncode == 0, 20)
        times = []
        for round_number in range(ROUNDS):
            # A client script that prints the time (ms since the epoch) at which the item count grows.
            watcher = subprocess.Popen(
                ["copyq", "eval", "var n = size(); var t = Date.now(); "
                 "while (size() == n && Date.now() - t < 10000) sleep(1); print(String(Date.now()))"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            time.sleep(0.3)  # the watcher has read the count
            start = time.time()
            process = copy(text_for(round_number, "copyq"))
            held = float(watcher.communicate(timeout=20)[0].decode().strip() or "nan") / 1000.0
            process.wait()
            times.append(held - start)
        return times
    finally:
        copyq("exit")
        server.wait(timeout=30)


def summary(values):
    ordered = sorted(values)
    return statistics.median(ordered) * 1000, ordered[int(round(0.95 * (len(ordered) - 1)))] * 1000


def main():
    write_settings()
    results = {}
    for clips in (10, 10000):
        ours, reads = measure_velmora(clips)
        results[clips] = (summary(ours), summary(reads))
    peer = measure_copyq()
    print(f"capture of a 10 KB copy, {ROUNDS} copies each (ms, median / 95th percentile)")
    for clips, ((ours_median, ours_p95), (read_median, read_p95)) in results.items():
        print(f"  Velmora, ClipHistory of {clips:>5} clips: {ours_median:7.2f} / {ours_p95:7.2f}"
              f"   xclip -o: {read_median:6.2f} / {read_p95:6.2f}   ratio {ours_median / read_median:.2f}")
    if peer:
        copyq_median, copyq_p95 = summary(peer)
        ours_median = results[10][0][0]
        print(f"  CopyQ:                             {copyq_median:7.2f} / {copyq_p95:7.2f}"
              f"   CopyQ / Velmora (10 clips): {copyq_median / ours_median:.1f}x")


main()
