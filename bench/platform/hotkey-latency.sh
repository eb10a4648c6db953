#!/usr/bin/env bash
# Measures, on a private test desktop, the time from starting `xdotool key` with a registered global
# hotkey to the program's press callback (velmora-cli hotkey listen printing the press), next to how long
# the whole `xdotool key` process takes (its start-up and its pauses between key events). Prints the medians of ROUNDS presses (default 50). Run by hand,
# never by ctest:
#   bench/platform/hotkey-latency.sh [ROUNDS]
# VELMORA_BUILD_DIR names an already built tree to take velmora-cli from (default: build/default).
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds="${1:-50}"
build="${VELMORA_BUILD_DIR:-build/default}"
if [ -z "${VELMORA_DESKTOP_SCRATCH:-}" ]; then
  if [ -z "${VELMORA_BUILD_DIR:-}" ]; then
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target velmora-cli >/dev/null
  fi
  export VELMORA_BUILD_DIR="$build"
  exec tests/e2e/run-desktop.sh "$0" "$rounds"
fi

cli="$build/tools/cli/velmora-cli"
work="$VELMORA_DESKTOP_SCRATCH/hotkey-latency"
mkdir -p "$work"
mkfifo "$work/presses"

"$cli" hotkey listen Ctrl+Alt+H --count "$rounds" >"$work/presses" 2>"$work/listen.log" &
listener=$!
trap 'kill "$listener" 2>/dev/null || true' EXIT
exec 4<"$work/presses"
IFS= read -r -t 10 -u 4 line
[ "$line" = "registered 1 Ctrl+Alt+H" ] || { echo "hotkey-latency: $line $(cat "$work/listen.log")" >&2; exit 1; }

now() { date +%s%N; }
callback=()
keying=()
for _ in $(seq 1 "$rounds"); do
  # The callback is timed as soon as it is printed, while xdotool may still be finishing.
  start=$(now)
  timeout 10 xdotool key ctrl+alt+h &
  keyer=$!
  IFS= read -r -t 10 -u 4 _line
  callback+=($(($(now) - start)))
  wait "$keyer"
  keying+=($(($(now) - start)))
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
ours=$(median "${callback[@]}")
peer=$(median "${keying[@]}")
awk -v ours="$ours" -v peer="$peer" -v rounds="$rounds" 'BEGIN {
  printf "xdotool key started -> hotkey callback: median %.2f ms over %d presses\n", ours / 1e6, rounds
  printf "the whole xdotool key process:           median %.2f ms\n", peer / 1e6
}'
