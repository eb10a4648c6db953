#!/usr/bin/env python3
"""Paste latency on a private test desktop, with the program started hidden beside a tray host and a Qt text
window of another process as the target:
  - from the start of `xdotool key ctrl+alt+v` in the target to the program's window being the active
    window in VelPaste mode (as the window manager announces it);
  - from the start of `xdotool key ctrl+Return` on the chosen clip to the target holding the clip's text
    (read from the file the target writes after every change).
Medians of ROUNDS (default 20) each, next to how long the whole `xdotool key` process takes.

Run by run.sh paste-latency, which starts the desktop and sets VELMORA, VELMORA_CLI, VELMORA_TEXT_TARGET,
VELMORA_SELECTION_OWNER and the XDG folders."""
import json
import os
import queue
import statistics
import subprocess
import sys
import threading
import time

from program_bench import JOURNAL, WORK, make_history, wait_until, write_settings

ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 20
CLIP = "pasted by the benchmark"
TARGET_FILE = os.path.join(WORK, "target.txt")


class ActiveWindows:
    """The active window's changes as `velmora-cli window watch` prints them, each with the time it was read."""

    def __init__(self):
        self.process = subprocess.Popen([os.environ["VELMORA_CLI"], "window", "watch"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.changes = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            self.changes.put((time.perf_counter(), json.loads(line)))

    def wait_for(self, title_start, timeout=10.0):
        """The time the first change to a window whose title starts with Title_start was read."""
        deadline = time.perf_counter() + timeout
        while True:
            when, window = self.changes.get(timeout=max(0.01, deadline - time.perf_counter()))
            if window.get("title", "").startswith(title_start):
                return when

    def drain(self):
        while not self.changes.empty():
            self.changes.get_nowait()


def key(*keys):
    """Starts `xdotool key`; returns the start time and the process."""
    start = time.perf_counter()
    return start, subprocess.Popen(["xdotool", "key", *keys])


def target_size():
    try:
        return os.stat(TARGET_FILE).st_size
    except FileNotFoundError:
        return 0


def main():
    write_settings()
    make_history(0)
    background = [subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                                    "--expand", "false"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    wait_until(lambda: subprocess.run([os.environ["VELMORA_SELECTION_OWNER"], "_NET_SYSTEM_TRAY_S0"],
                                      stdout=subprocess.DEVNULL).returncode == 0, step=0.1)
    try:
        background.append(subprocess.Popen([os.environ["VELMORA"], "--minimized"], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
        # Ready once it captures a copy: the hotkeys are registered before it reads the clipboard. The journal
        # is made while the program starts, so the copy is made again until it grows.
        wait_until(lambda: os.path.exists(JOURNAL), timeout=20, step=0.01)
        journal_size = lambda: os.stat(JOURNAL).st_size
        for attempt in range(40):
            size = journal_size()
            copier = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            copier.communicate(CLIP.encode())
            try:
                wait_until(lambda: journal_size() > size, timeout=0.5, step=0.01)
                break
            except TimeoutError:
                if attempt == 39:
                    raise

        windows = ActiveWindows()
        background.append(windows.process)
        target = subprocess.Popen([os.environ["VELMORA_TEXT_TARGET"], TARGET_FILE], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        background.append(target)
        windows.wait_for("Velmora target")

        shown, keying_shown = [], []
        for _ in range(ROUNDS):
            windows.drain()
            start, process = key("ctrl+alt+v")
            shown.append(windows.wait_for("Velmora - VelPaste into") - start)
            process.wait()
            keying_shown.append(time.perf_counter() - start)
            # Esc leaves the mode and returns to the target.
            key("Escape")[1].wait()
            windows.wait_for("Velmora target")

        def ms(values):
            return statistics.median(values) * 1000
        print(f"hotkey -> window shown in VelPaste mode: median {ms(shown):.1f} ms over {ROUNDS} presses "
              f"(goal under 50 ms); the whole xdotool key process: {ms(keying_shown):.1f} ms", flush=True)

        pasted, keying_pasted = [], []
        for _ in range(ROUNDS):
            windows.drain()
            key("ctrl+alt+v")[1].wait()
            windows.wait_for("Velmora - VelPaste into")
            # The ClipHistory page with its list focused, where the copied clip is the current one.
            key("alt+2")[1].wait()
            time.sleep(0.2)
            size = target_size()
            start, process = key("ctrl+Return")
            wait_until(lambda: target_size() >= size + len(CLIP))
            pasted.append(time.perf_counter() - start)
            process.wait()
            keying_pasted.append(time.perf_counter() - start)
            windows.wait_for("Velmora target")
        print(f"Ctrl+Enter -> target holds the text:     median {ms(pasted):.1f} ms over {ROUNDS} pastes "
              f"(goal under 100 ms); the whole xdotool key process: {ms(keying_pasted):.1f} ms")
    finally:
        for process in reversed(background):
            process.terminate()
            process.wait()


if __name__ == "__main__":
    main()
