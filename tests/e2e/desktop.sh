#!/usr/bin/env bash
# Single-instance, tray and shell scenarios of velmora-cli; run inside run-desktop.sh as
#   desktop.sh CASE
# with VELMORA_CLI and VELMORA_SELECTION_OWNER set. Every command runs under a timeout; background
# processes are stopped by pid when the case ends.
set -euo pipefail

cli="${VELMORA_CLI:?}"
work="$(mktemp -d "${VELMORA_DESKTOP_SCRATCH:-/tmp}/desktop.XXXXXX")"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

# Starts the first instance in the background with output to $1; waits until it listens. Sets first_pid
# (the timeout guarding it) and instance_pid (velmora-cli itself).
start_first() {
  local out="$1"
  shift
  timeout 60 "$cli" instance "$@" >"$out" 2>&1 &
  background+=($!)
  first_pid=$!
  wait_for grep -q "^first instance, listening at " "$out"
  instance_pid="$(cat "/proc/$first_pid/task/$first_pid/children")"
}

case_instance_handover() {
  mkdir -p "$work/docs/sub"
  touch "$work/docs/my notes.vmc" "$work/docs/my" "$work/docs/b.vmc" "$work/docs/.hidden.vmc" "$work/docs/sub/c.vmc"
  ln -s "$work/docs/sub/c.vmc" "$work/docs/link-to-c"
  start_first "$work/first.out" --exit-after 4 "$work/docs/b.vmc"

  # An unquoted name with a blank, relative to the second instance's own working folder.
  (cd "$work/docs" && timeout 20 "$cli" instance my notes.vmc) >"$work/second.out" 2>&1 ||
    fail "the second instance did not hand over"
  grep -qx "handed over" "$work/second.out" || fail "the second instance did not report the hand-over"
  # A wildcard (hidden files included, sorted ignoring case) and a symbolic link.
  (cd "$work/docs" && timeout 20 "$cli" instance '*.vmc' >/dev/null) || fail "wildcard hand-over failed"
  (cd "$work/docs/sub" && timeout 20 "$cli" instance ../link-to-c >/dev/null) || fail "link hand-over failed"
  # No names: bring to front.
  timeout 20 "$cli" instance >/dev/null || fail "bring-to-front hand-over failed"

  wait "$first_pid" || fail "the first instance did not end after four messages"
  cat >"$work/want" <<EOT
first instance, listening at $XDG_RUNTIME_DIR/velmora.sock
open $work/docs/b.vmc
open $work/docs/my notes.vmc
open $work/docs/.hidden.vmc
open $work/docs/b.vmc
open $work/docs/my notes.vmc
open $work/docs/sub/c.vmc
front
EOT
  diff -u "$work/want" "$work/first.out" >&2 || fail "the first instance received something else"
  [ ! -e "$XDG_RUNTIME_DIR/velmora.sock" ] || fail "the socket was not removed at a clean end"
}

case_instance_stale_lock() {
  touch "$work/a.vmc"
  start_first "$work/killed.out"
  kill -9 "$instance_pid"
  wait "$first_pid" 2>/dev/null || true
  # The crash leaves both files behind.
  [ -S "$XDG_RUNTIME_DIR/velmora.sock" ] || fail "no stale socket was left to recover from"
  [ -e "$XDG_RUNTIME_DIR/velmora.lock" ] || fail "no stale lock file was left to recover from"

  start_first "$work/next.out" --exit-after 1
  (cd "$work" && timeout 20 "$cli" instance a.vmc >/dev/null) || fail "hand-over to the restarted instance failed"
  wait "$first_pid" || fail "the restarted instance did not end"
  grep -qx "open $work/a.vmc" "$work/next.out" || fail "the restarted instance did not receive the file"
}

case_instance_garbage() {
  # A peer that is not an instance, or announces an absurd size, is refused; the instance keeps serving.
  start_first "$work/first.out" --exit-after 1
  local answer
  answer="$(printf 'VLMI\377\377\377\177' | timeout 10 python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); s.sendall(sys.stdin.buffer.read())
print(s.recv(1).hex())' "$XDG_RUNTIME_DIR/velmora.sock")"
  [ "$answer" = "02" ] || fail "an absurd length was answered with '$answer', not refused"
  timeout 20 "$cli" instance >/dev/null || fail "the instance stopped serving after a refused peer"
  wait "$first_pid" || fail "the first instance did not end"
  grep -q "refused a message" "$work/first.out" || fail "the refusal was not logged"
}

case_tray() {
  local status=0
  timeout 30 "$cli" tray probe --wait-ms 3000 >"$work/probe.out" 2>&1 || status=$?
  [ "$status" -eq 3 ] || fail "without a tray host the probe exited $status, not 3"
  grep -q "^tray: missing" "$work/probe.out" || fail "the missing tray was not reported"

  trayer --edge bottom --align right --widthtype request --expand false >"$work/trayer.out" 2>&1 &
  background+=($!)
  wait_for "${VELMORA_SELECTION_OWNER:?}" _NET_SYSTEM_TRAY_S0 >/dev/null
  timeout 30 "$cli" tray probe --wait-ms 10000 >"$work/probe.out" 2>&1 || fail "the probe failed with a tray host"
  grep -q "^tray: present, icon embedded at " "$work/probe.out" || fail "the icon was not embedded"
}

case_shell() {
  # Trash: into the freedesktop trash of the private data folder, with its restore information.
  echo keep >"$work/old notes.vmc"
  timeout 20 "$cli" shell trash "$work/old notes.vmc" || fail "trash failed"
  [ ! -e "$work/old notes.vmc" ] || fail "the file is still in place"
  [ "$(cat "$XDG_DATA_HOME/Trash/files/old notes.vmc")" = keep ] || fail "the trashed file is not in the trash"
  grep -q "^Path=" "$XDG_DATA_HOME/Trash/info/old notes.vmc.trashinfo" || fail "no restore information"
  local status=0
  timeout 20 "$cli" shell trash "$work/missing.vmc" 2>"$work/trash.out" || status=$?
  [ "$status" -eq 1 ] && grep -q "Cannot move" "$work/trash.out" || fail "trashing a missing file was not an error"

  # Open: handed to xdg-open (a stand-in that records its arguments).
  mkdir "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  PATH="$work/bin:$PATH" timeout 20 "$cli" shell open "mailto:support@velmora.example?subject=Velmora%201.1.1" ||
    fail "opening a mailto: address failed"
  PATH="$work/bin:$PATH" timeout 20 "$cli" shell open "https://velmora.example/cgi-bin/version.pl?ver=5" ||
    fail "opening a URL failed"
  # The stand-in runs detached from velmora-cli: wait until both lines are there (counted afresh each time).
  opened_lines() { [ "$(wc -l <"$work/opened" 2>/dev/null || echo 0)" -ge 2 ]; }
  wait_for opened_lines
  grep -qx "mailto:support@velmora.example?subject=Velmora%201.1.1" "$work/opened" || fail "mailto: not passed on"
  grep -qx "https://velmora.example/cgi-bin/version.pl?ver=5" "$work/opened" || fail "URL not passed on"
  status=0
  timeout 20 "$cli" shell open "not a url" 2>/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "an invalid URL was reported as opened"

  # The auto-start entry in the private config folder.
  timeout 20 "$cli" shell autostart create /usr/bin/velmora --minimized >/dev/null || fail "autostart create failed"
  grep -qx "Exec=/usr/bin/velmora --minimized" "$XDG_CONFIG_HOME/autostart/velmora.desktop" ||
    fail "the auto-start entry is not where the session looks"
  timeout 20 "$cli" shell autostart exists >/dev/null || fail "the entry is not reported"
  timeout 20 "$cli" shell autostart remove || fail "autostart remove failed"
  ! timeout 20 "$cli" shell autostart exists >/dev/null || fail "a removed entry is still reported"
}

"case_${1:?usage: desktop.sh CASE}"
