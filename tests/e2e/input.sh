#!/usr/bin/env bash
# Hotkey, key-sending and active-window scenarios of velmora-cli against a Qt text window of another
# process; run inside run-desktop.sh as
#   input.sh CASE
# with VELMORA_CLI and VELMORA_TEXT_TARGET set. Every command runs under a timeout; background processes
# are stopped by pid when the case ends.
set -euo pipefail

cli="${VELMORA_CLI:?}"
work="$(mktemp -d "${VELMORA_DESKTOP_SCRATCH:-/tmp}/input.XXXXXX")"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"
# A failed scenario must not leave modifier keys down for the next one.
cleanup_extra() { xdotool keyup shift ctrl alt 2>/dev/null || true; }

case_hotkey_fires() {
  timeout 30 "$cli" hotkey listen Ctrl+Alt+V 0x2074 --count 4 >"$work/listen.out" 2>&1 &
  background+=($!)
  local listener=$!
  wait_for grep -q "^registered 2 Shift+F5" "$work/listen.out"
  xdotool key ctrl+alt+v
  xdotool key shift+F5
  # Caps Lock and Num Lock on: the hotkeys still fire.
  xdotool key Caps_Lock Num_Lock
  xdotool key ctrl+alt+v
  xdotool key Caps_Lock Num_Lock
  xdotool key ctrl+v  # not registered: nothing
  xdotool key ctrl+alt+v
  wait "$listener" || fail "the listener did not end after four presses"
  cat >"$work/want" <<EOT
registered 1 Ctrl+Alt+V
registered 2 Shift+F5
pressed 1 Ctrl+Alt+V
pressed 2 Shift+F5
pressed 1 Ctrl+Alt+V
pressed 1 Ctrl+Alt+V
EOT
  diff -u "$work/want" "$work/listen.out" >&2 || fail "the presses were reported otherwise"
}

case_hotkey_taken() {
  timeout 30 "$cli" hotkey listen Ctrl+Alt+Q --count 1 >"$work/first.out" 2>&1 &
  background+=($!)
  local first=$!
  wait_for grep -q "^registered 1" "$work/first.out"
  local status=0
  timeout 20 "$cli" hotkey listen F9 ctrl+alt+q >"$work/second.out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "a second grab of the same key exited $status, not 1"
  grep -qx "failed 2 Ctrl+Alt+Q: Cannot register the hotkey Ctrl+Alt+Q: another program already uses it" \
    "$work/second.out" || fail "the second grab was not reported as taken"
  # The failed process released what it had grabbed, and the first still owns its key.
  timeout 20 "$cli" hotkey listen F9 --count 0 >/dev/null || fail "F9 was left grabbed"
  xdotool key ctrl+alt+q
  wait "$first" || fail "the first listener lost its hotkey"
  # An unusable code is a failure in words too.
  status=0
  timeout 20 "$cli" hotkey listen 0x4092 >"$work/unusable.out" 2>&1 || status=$?
  [ "$status" -eq 1 ] && grep -q "cannot be used on this desktop" "$work/unusable.out" ||
    fail "an unusable key was not reported"
}

case_paste_ctrl_v() {
  start_target paste
  printf 'pasted from the clipboard' | xclip -selection clipboard -i >/dev/null 2>&1
  # The user still holds Ctrl+Alt of the hotkey: Ctrl+Alt+V would paste nothing.
  xdotool keydown ctrl alt
  timeout 20 "$cli" keys paste --window "$target" >"$work/paste.out" 2>&1 || fail "keys paste failed"
  expect_text paste 'pasted from the clipboard'
  [ "$(timeout 10 "$cli" keys held)" = "held 20" ] || fail "Ctrl and Alt were not held again after the paste"
  xdotool keyup ctrl alt
  # Shift+Insert pastes as well.
  timeout 20 "$cli" keys paste --shift-insert --window "$target" >/dev/null || fail "Shift+Insert failed"
  expect_text paste 'pasted from the clipboardpasted from the clipboard'
}

case_type_text() {
  start_target typed
  # Line breaks of all three kinds, a tab, and characters a US keymap lacks.
  timeout 20 "$cli" keys type $'Aé€\nb\r\nc\rD\tß≠' --window "$target" >"$work/type.out" 2>&1 ||
    fail "keys type failed"
  grep -qx "typed" "$work/type.out" || fail "characters were skipped"
  expect_text typed 'A\303\251\342\202\254\nb\nc\nD\t\303\237\342\211\240'
  # The keymap is as before: no key keeps a lent character.
  local keymap
  keymap="$(xmodmap -pke)"
  grep -q "= a A" <<<"$keymap" || fail "xmodmap printed no keymap"
  ! grep -qiE "EuroSign|0x10020ac|U20AC|ssharp" <<<"$keymap" || fail "a lent key was not given back"
}

case_active_window() {
  timeout 30 "$cli" window watch --count 3 >"$work/watch.out" 2>"$work/watch.err" &
  background+=($!)
  local watcher=$!
  wait_for grep -q "watching" "$work/watch.err"
  start_target one
  local one="$target"
  start_target two
  local two="$target"
  timeout 20 "$cli" window activate "$one" >/dev/null || fail "the first window could not be activated"
  wait "$watcher" || fail "the watcher did not see three changes"
  grep -c . "$work/watch.out" | grep -qx 3 || fail "the watcher printed other than three lines"
  sed -n 1p "$work/watch.out" | grep -q "\"id\":\"$one\"" || fail "the first change does not name the target"
  sed -n 2p "$work/watch.out" | grep -q "\"id\":\"$two\"" || fail "the second change does not name the target"
  sed -n 3p "$work/watch.out" | grep -q "\"id\":\"$one\"" || fail "the activation was not announced"
  grep -q '"class":"velmora-e2e-target"' "$work/watch.out" || fail "the class is missing"
  grep -q '"title":"Velmora target é"' "$work/watch.out" || fail "the UTF-8 title is missing"
  # A window that no longer exists cannot be activated, and is reported so.
  kill "${background[-1]}"
  wait_for sh -c "! '$cli' window describe '$two' >/dev/null 2>&1"
  local status=0
  timeout 20 "$cli" window activate "$two" 2>"$work/gone.out" || status=$?
  [ "$status" -eq 1 ] || fail "activating a closed window exited $status, not 1"
}

case_modifiers_restored() {
  start_target held
  # Shift held (as xdotool keydown holds it): the typed text is not shifted, and Shift is down afterwards.
  xdotool keydown shift
  timeout 20 "$cli" keys type 'ab' --window "$target" >/dev/null || fail "keys type failed"
  [ "$(timeout 10 "$cli" keys held)" = "held 1" ] || fail "Shift was not held again"
  xdotool keyup shift
  [ "$(timeout 10 "$cli" keys held)" = "held 0" ] || fail "a modifier stuck after the user let go"
  expect_text held 'ab'
  # A chord with its own modifiers on top of a held Ctrl.
  xdotool keydown ctrl
  timeout 20 "$cli" keys chord Shift+Home --window "$target" >/dev/null || fail "keys chord failed"
  [ "$(timeout 10 "$cli" keys held)" = "held 4" ] || fail "Ctrl was not held again after the chord"
  xdotool keyup ctrl
  timeout 20 "$cli" keys type 'X' >/dev/null || fail "typing over the selection failed"
  expect_text held 'X'
  # Caps Lock on: letters keep their case, and Caps Lock is on again afterwards.
  xdotool key Caps_Lock
  timeout 20 "$cli" keys type 'yZ' >/dev/null || fail "typing with Caps Lock on failed"
  expect_text held 'XyZ'
  xset q | grep -q "Caps Lock: *on" || fail "Caps Lock was not switched on again"
}

"case_${1:?usage: input.sh CASE}"
