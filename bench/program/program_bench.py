"""What the program benchmarks share: the scratch home with the ClipHistory file, its settings and waiting."""
import json
import os
import subprocess
import time

WORK = os.path.join(os.environ["VELMORA_DESKTOP_SCRATCH"], "program-bench")
HOME = os.path.join(WORK, "home")
HISTORY = os.path.join(HOME, "Documents", "Velmora ClipHistory.vmc")
JOURNAL = HISTORY + ".journal"
os.makedirs(os.path.dirname(HISTORY), exist_ok=True)
os.environ["HOME"] = HOME


def wait_until(condition, timeout=10.0, step=0.0001):
    deadline = time.perf_counter() + timeout
    while not condition():
        if time.perf_counter() > deadline:
            raise TimeoutError("timed out")
        time.sleep(step)


def write_settings(*values):
    """The program's settings: the ClipHistory keeps up to 10,000 clips (so a large one is not trimmed),
    plus Values, lines such as '"ClipHistoryHotkeyEnabled"=dword:00000001'."""
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Morvex")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Velmora.reg"), "w") as settings:
        settings.write("Windows Registry Editor Version 5.00\n\n"
                       "[HKEY_CURRENT_USER\\Software\\Morvex\\Velmora\\Prefs]\n"
                       "\"ClipHistoryItemLimit\"=dword:00002710\n")
        for value in values:
            settings.write(value + "\n")


def make_history(clips):
    """A ClipHistory file of Clips texts of about 200 bytes, and no journal."""
    children = [{"type": "clip", "kind": 0, "label": "", "abbreviation": "", "indent": False,
                 "text": f"older clip {i} " + "y" * 200} for i in range(clips)]
    document = json.dumps({"name": "ClipHistory", "sorted": False, "children": children})
    subprocess.run([os.environ["VELMORA_CLI"], "build", HISTORY], input=document.encode(), check=True)
    if os.path.exists(JOURNAL):
        os.remove(JOURNAL)


def window_shown(pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
