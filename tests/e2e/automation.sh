#!/usr/bin/env bash
# End-to-end scenarios of the automation interface on a private test desktop (see run-desktop.sh): the
# running program serves com.morvex.Velmora on the session bus, and velmora-cli scripts it.
#
#   automation.sh CASE    with VELMORA and VELMORA_CLI set
set -euo pipefail
case_name="$1"
work="$VELMORA_DESKTOP_SCRATCH/automation"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

export HOME="$work/home"
mkdir -p "$HOME/Documents"
velmora_pid=""

service_up() { gdbus introspect --session --dest com.morvex.Velmora --object-path /com/morvex/Velmora >/dev/null 2>&1; }

start_velmora() {
  "$VELMORA" "$@" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  wait_for service_up
}

history_size_is() { [ "$("$VELMORA_CLI" history size)" = "$1" ]; }

# Runs velmora-cli, expecting exit code $1 and, on standard error, the text $2 (when given).
expect_cli() {
  local code="$1" message="$2" status=0
  shift 2
  "$VELMORA_CLI" "$@" >"$work/cli.txt" 2>"$work/cli.err" || status=$?
  [ "$status" = "$code" ] || fail "velmora-cli $* exited $status, not $code: $(cat "$work/cli.err")"
  [ -z "$message" ] || grep -qF "$message" "$work/cli.err" || fail "velmora-cli $* said: $(cat "$work/cli.err")"
}

case "$case_name" in
  introspect)
    start_velmora
    gdbus introspect --session --dest com.morvex.Velmora --object-path /com/morvex/Velmora >"$work/manager.txt"
    grep -q 'CreateSession(out o' "$work/manager.txt" || fail "no CreateSession: $(cat "$work/manager.txt")"
    ;;
  history)
    start_velmora
    printf 'copied text' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for history_size_is 1
    [ "$("$VELMORA_CLI" history 0)" = "copied text" ] || fail "history 0"
    id="$("$VELMORA_CLI" history add "from a script")"
    printf 'with\0nul' | "$VELMORA_CLI" history add - >/dev/null
    [ "$("$VELMORA_CLI" history size)" = 3 ] || fail "history size"
    "$VELMORA_CLI" history 0 | cmp -s - <(printf 'with\0nul') || fail "the NUL byte did not survive"
    "$VELMORA_CLI" history --json 1 | python3 -c 'import json, sys; assert json.load(sys.stdin)["text"] == "from a script"' ||
      fail "history --json"
    [ "$("$VELMORA_CLI" clip get "$id")" = "from a script" ] || fail "clip get"
    "$VELMORA_CLI" clip delete "$id"
    expect_cli 1 "No clip or folder has the ID $id" clip get "$id"
    expect_cli 1 "there is no clip 5" history 5
    ;;
  collections)
    start_velmora
    id="$("$VELMORA_CLI" collection new "$work/Scripted.vmc")"
    [ "$id" -gt 3 ] || fail "collection new gave $id"
    [ ! -e "$work/Scripted.vmc" ] || fail "a new collection was written before it was saved"
    expect_cli 1 "already open" collection new "$work/Scripted.vmc"
    printf 'precious' >"$work/Kept.vmc"
    expect_cli 1 "already exists" collection new "$work/Kept.vmc"
    [ "$(cat "$work/Kept.vmc")" = precious ] || fail "an existing file was touched"
    expect_cli 1 "could not open" collection open "$work/Kept.vmc"
    "$VELMORA_CLI" collection close "$id"
    expect_cli 1 "No open collection has the ID $id" collection close "$id"
    ;;
  window)
    start_velmora
    "$VELMORA_CLI" hide
    "$VELMORA_CLI" show
    expect_cli 1 "There is no window 12345" velpaste 12345
    # VelPaste for another program's window, as the hotkey would begin it; Ctrl+Enter pastes there.
    printf 'for the target' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for history_size_is 1
    start_target qt
    "$VELMORA_CLI" velpaste "$target"
    wait_for sh -c "[ \"\$(xdotool getactivewindow getwindowname)\" = 'Velmora - VelPaste into Velmora target é' ]"
    xdotool key alt+2
    sleep 0.2
    xdotool key ctrl+Return
    expect_text qt 'for the target'
    expect_cli 2 "WINDOW must be a number" veltype notepad
    ;;
  not_running)
    expect_cli 3 "Velmora is not running" history size
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: automation $case_name"
