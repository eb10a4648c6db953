#!/usr/bin/env bash
# The program's benchmarks on a private test desktop, next to CopyQ when it is installed (apt-get install
# copyq). Run by hand, never by ctest:
#   bench/program/run.sh capture-latency [COPIES]   a 10 KB copy until held, next to xclip -o and CopyQ
#   bench/program/run.sh startup-memory [STARTS]    start to window, resident memory, ten 5 MB captures
#   bench/program/run.sh paste-latency [ROUNDS]      hotkey to VelPaste mode, Ctrl+Enter to the target's text
set -euo pipefail
cd "$(dirname "$0")/../.."
case "${1:-}" in
  capture-latency | startup-memory | paste-latency) ;;
  *) echo "usage: bench/program/run.sh capture-latency|startup-memory|paste-latency [COUNT]" >&2; exit 2 ;;
esac
if [ -z "${VELMORA_DESKTOP_SCRATCH:-}" ]; then
  scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target velmora velmora-cli velmora_e2e_text_target velmora_e2e_selection_owner >/dev/null
  exec tests/e2e/run-desktop.sh "$0" "$@"
fi
export VELMORA="$PWD/build/default/src/app/velmora"
export VELMORA_CLI="$PWD/build/default/tools/cli/velmora-cli"
export VELMORA_TEXT_TARGET="$PWD/build/default/tests/e2e/velmora_e2e_text_target"
export VELMORA_SELECTION_OWNER="$PWD/build/default/tests/e2e/velmora_e2e_selection_owner"
benchmark="${1//-/_}"
shift
exec python3 "bench/program/$benchmark.py" "$@"
