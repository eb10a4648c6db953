#!/usr/bin/env python3
"""The clipboard watcher's latency on a private test desktop: from the start of another application's copy
(xclip) of a 10 KB text to the watcher's line for it, next to how long `xclip -o` takes to read the same text
back. Each watcher line is read whole from a buffered pipe and timed here: a shell `read` takes a pipe one
byte at a time, which for a 10 KB line costs more than the capture itself.

Run by latency.sh, which starts the desktop:  latency.py VELMORA_CLI ROUNDS"""
import select
import statistics
import subprocess
import sys
import time

CLI, ROUNDS = sys.argv[1], int(sys.argv[2])


def line_within(stream, seconds):
    ready, _, _ = select.select([stream], [], [], seconds)
    if not ready:
        sys.exit("the watcher printed nothing in time")
    return stream.readline()


def main():
    watcher = subprocess.Popen([CLI, "clipboard", "watch"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        while b"watching" not in line_within(watcher.stderr, 10):
            pass
        capture, copying, readback = [], [], []
        for round_number in range(ROUNDS):
            # A different 10 KB text each round, so every copy is a change.
            text = (f"round {round_number} ".encode() + b"x" * 10240)[:10240]
            start = time.perf_counter()
            copy = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            copy.stdin.write(text)
            copy.stdin.close()
            # The line is waited for first: xclip -i returns once it owns the clipboard, which may be after
            # the watcher has already read the text.
            line_within(watcher.stdout, 10)
            capture.append(time.perf_counter() - start)
            copy.wait(timeout=10)
            copying.append(time.perf_counter() - start)

            start = time.perf_counter()
            subprocess.run(["xclip", "-selection", "clipboard", "-o"], stdout=subprocess.DEVNULL, timeout=10)
            readback.append(time.perf_counter() - start)
    finally:
        watcher.kill()
        watcher.wait()

    ours, copied, peer = (statistics.median(values) * 1000 for values in (capture, copying, readback))
    print(f"copy by xclip -> captured by the watcher: median {ours:.2f} ms over {ROUNDS} changes")
    print(f"  xclip -i until it returned:              median {copied:.2f} ms")
    print(f"xclip -o reading the same text:            median {peer:.2f} ms")
    print(f"ratio: {ours / peer:.2f}")


main()
