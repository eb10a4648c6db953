#!/usr/bin/env bash
# End-to-end scenarios of pasting into other applications: the velmora program, started hidden beside a
# tray host, pastes into a Qt text window of another process (its text lands in a file) or into a GTK
# entry (zenity prints it when the entry is confirmed). Run inside run-desktop.sh as
#   paste.sh CASE    with VELMORA, VELMORA_CLI, VELMORA_TEXT_TARGET and VELMORA_SELECTION_OWNER set
set -euo pipefail
work="$VELMORA_DESKTOP_SCRATCH/paste"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"
cli="${VELMORA_CLI:?}"

export HOME="$work/home"
mkdir -p "$HOME/Documents"
journal="$HOME/Documents/Velmora ClipHistory.vmc.journal"
# A failed scenario must not leave modifier keys down, nor the program waiting for an answer.
cleanup_extra() {
  xdotool keyup shift ctrl alt 2>/dev/null || true
  kill_velmora
}

write_settings() {
  mkdir -p "$XDG_CONFIG_HOME/Morvex"
  { echo "Windows Registry Editor Version 5.00"; echo; echo '[HKEY_CURRENT_USER\Software\Morvex\Velmora\Prefs]'
    printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/Morvex/Velmora.reg"
}

# Starts the program hidden in the tray; it is ready once it captures a copy (the hotkeys are registered
# before it reads the clipboard). The journal is made while it starts: a copy counts once it exists.
start_velmora() {
  trayer --edge bottom --align right --widthtype request --expand false >"$work/trayer.out" 2>&1 &
  background+=($!)
  wait_for "${VELMORA_SELECTION_OWNER:?}" _NET_SYSTEM_TRAY_S0 >/dev/null
  "$VELMORA" --minimized >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  wait_for test -e "$journal"
  copy_captured "ready $RANDOM"
}

# A window of the program with this title (a pattern) is shown; is active.
velmora_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name "$1" >/dev/null 2>&1; }
# The main window (main_window, noted while it was in a mode) is no longer shown. The tray icon is a
# window of the program too, so the window is named by its id.
velmora_hidden() { ! xwininfo -id "$main_window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
main_window=""

expect_held() {
  local held
  held="$(timeout 10 "$cli" keys held)"
  [ "$held" = "held $1" ] || fail "the modifiers held after the paste are '$held', not 'held $1'"
}

# The VelPaste hotkey in the active window; the program comes up in VelPaste mode on the ClipHistory.
velpaste_into() {
  xdotool key ctrl+alt+v
  wait_for active_title_is "Velmora - VelPaste into $1"
  main_window="$(xdotool getactivewindow)"
  xdotool key alt+2
  sleep 0.2
}

case_velpaste_qt() {
  start_velmora
  copy_captured "older clip"
  copy_captured "pasted by VelPaste"
  start_target qt
  velpaste_into "Velmora target é"
  # Ctrl+Enter while the user still holds Ctrl: Ctrl+V goes out, and Ctrl is down again afterwards.
  xdotool keydown ctrl
  xdotool key Return
  expect_text qt 'pasted by VelPaste'
  wait_for active_title_is "Velmora target é"
  expect_held 4
  xdotool keyup ctrl
  expect_held 0
  wait_for velmora_hidden
  # The clip on the clipboard is the program's own: the ClipHistory did not take it again.
  copy_captured "after the paste"
  kill -TERM "$velmora_pid"
  wait "$velmora_pid" || true
  local texts
  texts="$("$cli" dump "$HOME/Documents/Velmora ClipHistory.vmc" | python3 -c '
import json, sys
print("|".join(c.get("text") for c in json.load(sys.stdin)["children"]))')"
  [ "${texts%%|ready*}" = "after the paste|pasted by VelPaste|older clip" ] || fail "the ClipHistory holds $texts"
}

case_velpaste_gtk() {
  start_velmora
  copy_captured "into GTK ü"
  timeout 60 zenity --entry --title "Zenity target" --text "Paste here" >"$work/zenity.txt" 2>"$work/zenity.out" &
  background+=($!)
  local zenity=$!
  wait_for active_title_is "Zenity target"
  # The test desktop's window manager keeps dialog windows above all others and holds the keyboard on
  # them, so no program could come to the front over the entry. Mapped again as a normal window, it is
  # stacked and focused as on a full desktop.
  local entry
  entry="$(xdotool getactivewindow)"
  xdotool windowunmap --sync "$entry"
  xprop -id "$entry" -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL
  xdotool windowmap --sync "$entry"
  wait_for active_title_is "Zenity target"
  velpaste_into "Zenity target"
  xdotool key ctrl+Return
  wait_for active_title_is "Zenity target"
  wait_for velmora_hidden
  sleep 0.3
  xdotool key Return
  wait "$zenity" || fail "zenity did not end with OK"
  [ "$(cat "$work/zenity.txt")" = "into GTK ü" ] || fail "the GTK entry holds '$(cat "$work/zenity.txt")'"
  expect_held 0
}

case_typing_mode() {
  write_settings '"VelPasteUnawareClipboard"=dword:00000000'
  start_velmora
  copy_captured $'Ab\ncD'
  start_target typed
  velpaste_into "Velmora target é"
  # Ctrl held from Ctrl+Enter does not turn the typed letters into shortcuts.
  xdotool keydown ctrl
  xdotool key Return
  expect_text typed 'Ab\ncD'
  expect_held 4
  xdotool keyup ctrl
  # A line of characters a US keymap lacks.
  copy_captured "Grüße – €"
  xdotool windowactivate --sync "$target" >/dev/null 2>&1 || true
  wait_for active_title_is "Velmora target é"
  velpaste_into "Velmora target é"
  xdotool key ctrl+Return
  expect_text typed 'Ab\ncDGr\303\274\303\237e \342\200\223 \342\202\254'
  expect_held 0
}

case_veltype_abbreviation() {
  start_velmora
  start_target veltype
  xdotool key ctrl+alt+q
  wait_for active_title_is "Velmora - VelType into Velmora target é"
  main_window="$(xdotool getactivewindow)"
  sleep 0.2
  xdotool type --delay 20 sig
  xdotool key Return
  # The signature clip of the Getting Started collection.
  expect_text veltype 'Best regards,\n\nAlex Sample\nalex.sample@example.com'
  wait_for velmora_hidden
  expect_held 0
}

case_target_closed() {
  start_velmora
  copy_captured "must not arrive"
  start_target other
  local other_pid=$target_pid
  start_target gone
  velpaste_into "Velmora target é"
  kill "$target_pid"
  wait_for sh -c "! '$cli' window describe '$target' >/dev/null 2>&1"
  xdotool key ctrl+Return
  # The program says so and stays; no key went anywhere else.
  wait_for velmora_shown '^Oops!$'
  sleep 0.5
  [ ! -s "$work/other.txt" ] || fail "the other window received $(cat "$work/other.txt")"
  kill -0 "$other_pid" || fail "the other window went away"
  expect_held 0
}

case_sequence_down() {
  start_velmora
  copy_captured "C-"
  copy_captured "B-"
  copy_captured "A-"
  start_target sequence
  velpaste_into "Velmora target é"
  # F5 in VelPaste mode arms SequencePaste Down and pastes the first entry at once; each VelPaste hotkey
  # press in the target then pastes the next one without showing the program.
  xdotool key F5
  expect_text sequence 'A-'
  wait_for velmora_hidden
  wait_for active_title_is "Velmora target é"
  xdotool key ctrl+alt+v
  expect_text sequence 'A-B-'
  # Held a while, as a user does: the paste goes out once the hotkey's key is up, with Ctrl and Alt still
  # held. They are let go only once the text is there: xdotool presses keys on the same input device as
  # the program's key sender, so a release sent while the program lends the modifiers out would be lost
  # and the program would give back a key nobody holds (a real keyboard is a device of its own). The
  # text cannot arrive before the program has given the modifiers back: it serves the clipboard after.
  xdotool keydown ctrl+alt+v
  sleep 0.3
  xdotool keyup v
  expect_text sequence 'A-B-C-'
  xdotool keyup alt ctrl
  velmora_hidden || fail "the program came up during SequencePaste"
  expect_held 0
}

case_hotkey_taken() {
  # Another program holds Ctrl+Alt+Q: the program says so in words and VelPaste still works.
  timeout 30 "$cli" hotkey listen Ctrl+Alt+Q --count 1 >"$work/other.out" 2>&1 &
  background+=($!)
  wait_for grep -q "^registered 1" "$work/other.out"
  start_velmora
  wait_for velmora_shown '^Oops!$'
  wait_for active_title_is "Oops!"
  xdotool key Return
  wait_for sh -c "! xdotool search --onlyvisible --name '^Oops!\$' >/dev/null 2>&1"
  copy_captured "still pasted"
  start_target qt
  velpaste_into "Velmora target é"
  xdotool key ctrl+Return
  expect_text qt 'still pasted'
}

"case_${1:?usage: paste.sh CASE}"
