#!/usr/bin/env bash
# Start to ready and resident memory of the program next to CopyQ (when installed), on a private test desktop.
# Run by hand, never by ctest:   bench/program/startup-memory.sh [STARTS]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${VELMORA_DESKTOP_SCRATCH:-}" ]; then
  scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target velmora velmora-cli >/dev/null
  exec tests/e2e/run-desktop.sh "$0" "$@"
fi
export VELMORA="$PWD/build/default/src/app/velmora"
export VELMORA_CLI="$PWD/build/default/tools/cli/velmora-cli"
exec python3 bench/program/startup_memory.py "$@"
