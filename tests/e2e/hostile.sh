#!/usr/bin/env bash
# End-to-end scenarios of the velmora program against hostile clipboard owners on a private test desktop
# (see run-desktop.sh): an owner that never answers, one that sends 1 GiB, and one that changes the
# clipboard 100 times a second. In each the event loop of the program is never blocked for more than
# 100 ms (measured by the stall probe the program runs with VELMORA_STALL_PROBE), its peak memory grows by
# less than a bound, and the ClipHistory (read through velmora-cli) holds nothing twice. The figures go to
# standard output.
#
#   hostile.sh CASE    with VELMORA, VELMORA_CLI and VELMORA_HOSTILE_OWNER set
set -euo pipefail
case_name="$1"
work="$VELMORA_DESKTOP_SCRATCH/hostile"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

export HOME="$work/home"
mkdir -p "$HOME/Documents"
journal="$HOME/Documents/Velmora ClipHistory.vmc.journal"
stall_report="$work/stall"
# The most the peak memory of the program may grow during a scenario: a 1 GiB owner must not get near it.
memory_bound_kb=$((64 * 1024))


report_value() { sed -n "s/^$1=//p" "$stall_report" 2>/dev/null; }
probe_reset() { [ "$(report_value resets)" = 1 ]; }
peak_memory_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$velmora_pid/status"; }

# Starts the program with the stall probe, and restarts the probe's measurement once the window is up, so
# the figures cover the scenario and not the start.
start_velmora() {
  # The sanitizer build keeps freed memory aside (256 MB by default), which would count as growth here.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}quarantine_size_mb=8" VELMORA_STALL_PROBE="$stall_report" \
    "$VELMORA" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  wait_for velmora_window_shown
  kill -USR1 "$velmora_pid"
  wait_for probe_reset
  peak_before=$(peak_memory_kb)
}

# Ends the program as the session would; it must end cleanly (the sanitizer build also checks for leaks).
stop_velmora() {
  kill -TERM "$velmora_pid"
  local status=0
  timeout 20 tail --pid="$velmora_pid" -f /dev/null || fail "velmora did not end after SIGTERM"
  wait "$velmora_pid" || status=$?
  velmora_pid=""
  [ "$status" = 0 ] || fail "velmora ended with status $status"
}

start_owner() {
  timeout 100 "${VELMORA_HOSTILE_OWNER:?}" "$1" >"$work/owner.out" 2>&1 &
  owner_pid=$!
  background+=("$owner_pid")
  wait_for grep -q ready "$work/owner.out"
}

# The stall and memory figures of the scenario, checked against their bounds.
check_figures() {
  kill -0 "$velmora_pid" 2>/dev/null || fail "velmora ended"
  local longest stalls peak_after grown
  longest=$(report_value longest_stall_ms)
  stalls=$(report_value stalls)
  peak_after=$(peak_memory_kb)
  grown=$((peak_after - peak_before))
  echo "figures: $case_name: longest stall ${longest} ms (late by $(report_value longest_lateness_ms) ms with waits for a processor), stalls over 100 ms: ${stalls}, peak memory ${peak_after} kB (grew ${grown} kB)"
  [ -n "$longest" ] && [ "$stalls" = 0 ] || fail "the event loop was blocked for ${longest} ms (${stalls} stalls over 100 ms)"
  [ "$grown" -lt "$memory_bound_kb" ] || fail "the peak memory grew by ${grown} kB"
}

# The ClipHistory's texts, newest first, one JSON string per line.
history_texts() {
  "$VELMORA_CLI" history --json | python3 -c '
import json, sys
for clip in json.load(sys.stdin):
    print(json.dumps(clip.get("text")))'
}

# A copy by another application that the program captures after the hostile owner, as its newest clip.
expect_captured_after() {
  copy_captured "$1"
  [ "$(history_texts | head -n1)" = "\"$1\"" ] || fail "the newest clip is not \"$1\": $(history_texts | head -n3)"
}

case "$case_name" in
  silent_owner)
    # The owner never answers: the capture of its change gives up in the background, and the next copy of
    # another application is captured.
    start_velmora
    start_owner silent
    sleep 1
    expect_captured_after "after the silent owner"
    [ "$(history_texts | wc -l)" = 1 ] || fail "the ClipHistory holds more than the one copy"
    check_figures
    stop_velmora
    ;;
  huge_owner)
    # 1 GiB through INCR: refused at once when the owner announces it, and at the chunk that passes the
    # bound when it announces 1 KiB; the rest is not read.
    start_velmora
    start_owner huge
    sleep 1
    expect_captured_after "after the huge owner"
    kill "$owner_pid"
    start_owner lying
    sleep 1
    expect_captured_after "after the lying owner"
    [ "$(history_texts | wc -l)" = 2 ] || fail "the ClipHistory holds more than the two copies"
    check_figures
    stop_velmora
    ;;
  flood)
    # 1,000 changes in 10 seconds: every captured text is distinct and in order, and a copy after the flood
    # is captured.
    start_velmora
    start_owner flood
    for _ in $(seq 1 20); do grep -q done "$work/owner.out" && break; sleep 1; done
    grep -q done "$work/owner.out" || fail "the flood did not end"
    expect_captured_after "after the flood"
    history_texts >"$work/texts"
    python3 - "$work/texts" <<'PY' || fail "the flood's clips are repeated or out of order"
import json, sys
texts = [json.loads(line) for line in open(sys.argv[1])]
flood = texts[1:]
numbers = [int(t.split()[1]) for t in flood if t.startswith("flood ")]
assert len(numbers) == len(flood), "a clip that is neither the flood's nor the last copy"
assert all(a > b for a, b in zip(numbers, numbers[1:])), "repeated or out of order"
print("figures: flood: %d of 901 distinct texts captured" % len(numbers))
PY
    check_figures
    stop_velmora
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
