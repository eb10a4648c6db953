#!/usr/bin/env bash
# Measures, on a private test desktop, how long a 10 KB text copied by another application (xclip) takes
# to reach the program's clipboard watcher, next to how long `xclip -o` takes to read the same text back.
# Prints the medians of ROUNDS changes (default 50) and their ratio. Run by hand, never by ctest:
#   bench/clipboard/latency.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-50}"
if [ -z "${VELMORA_DESKTOP_SCRATCH:-}" ]; then
  scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target velmora-cli >/dev/null
  exec tests/e2e/run-desktop.sh "$0" "$rounds"
fi

exec python3 bench/clipboard/latency.py build/default/tools/cli/velmora-cli "$rounds"
