#!/usr/bin/env python3
"""Start to ready and memory on a private test desktop: the time from starting the program with a ClipHistory
of 10,000 clips until its main window is mapped, the resident memory of all its processes then, and the
memory after ten copies of a 5 MB text (with the time each took to be captured); CopyQ the same way where
installed. Run by run.sh startup-memory, which starts the desktop."""
import glob
import json
import os
import signal
import statistics
import subprocess
import sys
import time

RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 5
from program_bench import HISTORY, JOURNAL, WORK, make_history, wait_until, window_shown, write_settings


def processes():
    """Pid -> (parent pid, command name, resident KiB) of every process."""
    table = {}
    for status in glob.glob("/proc/[0-9]*/status"):
        try:
            with open(status) as file:
                fields = dict(line.split(":", 1) for line in file if ":" in line)
        except OSError:
            continue
        resident = int(fields["VmRSS"].split()[0]) if "VmRSS" in fields else 0
        table[int(fields["Pid"])] = (int(fields["PPid"]), fields["Name"].strip(), resident)
    return table


def resident_below(root):
    """Resident KiB by pid of process Root and every process below it. Only the processes this run started
    count, not other programs of the same name on the machine (another desktop's tests)."""
    table = processes()

    def below_root(pid):
        while pid > 1:
            if pid == root:
                return True
            pid = table.get(pid, (0,))[0]
        return False

    return {pid: kib for pid, (_, _, kib) in table.items() if below_root(pid)}


def resident_with_setting(name, variable):
    """Resident KiB by pid of the processes called Name that run with this run's value of the environment
    Variable: a server that detaches from the process that started it is found this way."""
    wanted = f"{variable}={os.environ[variable]}".encode()
    found = {}
    for pid, (_, command, kib) in processes().items():
        if command != name:
            continue
        try:
            with open(f"/proc/{pid}/environ", "rb") as file:
                if wanted in file.read().split(b"\0"):
                    found[pid] = kib
        except OSError:
            continue
    return found


def resident_mib(root):
    return sum(resident_below(root).values()) / 1024


def start_velmora():
    make_history(10000)
    start = time.perf_counter()
    process = subprocess.Popen([os.environ["VELMORA"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: window_shown(process.pid))
    return process, time.perf_counter() - start


def stop(process):
    process.send_signal(signal.SIGTERM)
    process.wait(timeout=60)


def capture_big_copy(text):
    """Another application copies Text; the automatic capture skips it (it is over the size limit), so the
    capture hotkey (Ctrl+Alt+C) takes it. Returns the time from the key to the journalled clip."""
    process = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(text)
    process.stdin.close()
    process.wait()
    size = os.stat(JOURNAL).st_size
    start = time.perf_counter()
    subprocess.run(["xdotool", "key", "ctrl+alt+c"], check=True)
    try:
        wait_until(lambda: os.stat(JOURNAL).st_size > size, 20, 0.0005)
    except TimeoutError:
        sys.exit(f"the capture hotkey took nothing (journal {size} bytes; settings: "
                 f"{open(os.path.join(os.environ['XDG_CONFIG_HOME'], 'Morvex', 'Velmora.reg')).read()})")
    return time.perf_counter() - start


def measure_velmora():
    ready, memory = [], []
    for _ in range(RUNS):
        process, elapsed = start_velmora()
        time.sleep(0.5)  # settled
        ready.append(elapsed)
        memory.append(resident_mib(process.pid))
        stop(process)
    # Ten copies of 5 MB: capture time and memory afterwards.
    process, _ = start_velmora()
    time.sleep(0.5)
    before = resident_mib(process.pid)
    captures = [capture_big_copy(f"big {n} ".encode() + b"z" * (5 * 1024 * 1024)) for n in range(10)]
    time.sleep(0.5)
    after = resident_mib(process.pid)
    stop(process)
    return ready, memory, captures, before, after


def measure_copyq():
    if subprocess.run(["which", "copyq"], stdout=subprocess.DEVNULL).returncode != 0:
        return None
    os.environ["COPYQ_SETTINGS_PATH"] = os.path.join(WORK, "copyq")
    ready, memory = [], []
    for _ in range(RUNS):
        start = time.perf_counter()
        server = subprocess.Popen(["copyq", "--start-server", "show"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        # The server is a process of its own; its window appears when it is ready.
        wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "copyq"],
                                          stdout=subprocess.DEVNULL).returncode == 0)
        ready.append(time.perf_counter() - start)
        time.sleep(0.5)
        # The server detaches from the process started here, with helper processes of its own.
        ours = resident_with_setting("copyq", "COPYQ_SETTINGS_PATH")
        memory.append(sum(ours.values()) / 1024)
        subprocess.run(["copyq", "exit"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        server.wait(timeout=30)
        wait_until(lambda: not resident_with_setting("copyq", "COPYQ_SETTINGS_PATH"), 30)
    return ready, memory


def main():
    write_settings('"ClipHistoryHotkeyEnabled"=dword:00000001')
    ready, memory, captures, before, after = measure_velmora()
    print(f"start to ready with a ClipHistory of 10,000 clips, {RUNS} starts (median): "
          f"Velmora {statistics.median(ready) * 1000:.1f} ms, {statistics.median(memory):.1f} MiB resident")
    print(f"ten copies of 5 MB taken by the capture hotkey: key to journalled clip, median "
          f"{statistics.median(captures) * 1000:.1f} ms; "
          f"resident {before:.1f} MiB before, {after:.1f} MiB after")
    peer = measure_copyq()
    if peer:
        print(f"CopyQ: start to window {statistics.median(peer[0]) * 1000:.1f} ms, "
              f"{statistics.median(peer[1]):.1f} MiB resident (all its processes)")


main()
