#!/usr/bin/env bash
# End-to-end scenarios of the velmora program on a private test desktop (see run-desktop.sh): other
# applications copy with xclip, and what the ClipHistory kept is read back from its file with velmora-cli
# after the program was ended as the session would end it (SIGTERM).
#
#   program.sh CASE    with VELMORA, VELMORA_CLI and VELMORA_COPY_TEXT set
set -euo pipefail
case_name="$1"
work="$VELMORA_DESKTOP_SCRATCH/program"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

export HOME="$work/home"
mkdir -p "$HOME/Documents"
history="$HOME/Documents/Velmora ClipHistory.vmc"
journal="$history.journal"

start_velmora() {
  "$VELMORA" "$@" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  # The window shows once the ClipHistory is loaded, the clipboard joined and the signals handled.
  wait_for velmora_window_shown
}


# Ends the program as the session would, and waits until it has stored everything.
stop_velmora() {
  kill -TERM "$velmora_pid"
  local _
  for _ in $(seq 1 100); do
    kill -0 "$velmora_pid" 2>/dev/null || { wait "$velmora_pid" 2>/dev/null || true; return 0; }
    sleep 0.1
  done
  fail "velmora did not end after SIGTERM"
}

# The main window, or the Tower, of the program is shown (--all: the pid and the title both match).
main_window_shown() { xdotool search --all --onlyvisible --pid "$velmora_pid" --name '^Velmora$' >/dev/null 2>&1; }
main_window_hidden() { ! main_window_shown; }
tower_shown() { xdotool search --all --onlyvisible --pid "$velmora_pid" --name '^Velmora Tower$' >/dev/null 2>&1; }
# The title of the window that has the keyboard, as the platform layer reads it.
active_window_is() {
  [ "$("$VELMORA_CLI" window active 2>/dev/null | python3 -c 'import json, sys; print(json.load(sys.stdin)["title"])' 2>/dev/null)" = "$1" ]
}

merge_dialog_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name '^Merge Clips$' >/dev/null 2>&1; }
# The dialog is kept for the next use, so its window stays; the main window being active again says it closed.
merge_dialog_closed() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Velmora ]; }

# Copies a text that must not be captured, then a marker that must: once the marker is in, the first copy
# was handled.
copy_skipped() {
  "$@"
  copy_captured "marker $RANDOM"
}

# The texts of the ClipHistory file, one JSON string per line, newest first.
history_texts() {
  "$VELMORA_CLI" dump "$history" | python3 -c '
import json, sys
for child in json.load(sys.stdin)["children"]:
    text = child.get("text")
    print(json.dumps(text if isinstance(text, str) else text, ensure_ascii=False))'
}

expect_texts() {
  local got expected
  got="$(history_texts)"
  expected="$(printf '%s\n' "$@")"
  [ "$got" = "$expected" ] || fail "ClipHistory holds
$got
expected
$expected"
}

own_clip_offered() { timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q 'Velmora Clip'; }

write_settings() {
  mkdir -p "$XDG_CONFIG_HOME/Morvex"
  { echo "Windows Registry Editor Version 5.00"; echo; printf '%s\n' "$@"; } >"$XDG_CONFIG_HOME/Morvex/Velmora.reg"
}

# A collection file in the work folder with one plain clip of Text.
build_collection() {
  "$VELMORA_CLI" build "$1" <<<"{\"name\": \"x\", \"sorted\": false, \"children\": [{\"type\": \"clip\", \"kind\": 0, \"label\": \"\", \"abbreviation\": \"\", \"indent\": false, \"text\": \"$2\"}]}"
}

# The texts of the clips of a collection file, one JSON string per line.
collection_texts() {
  "$VELMORA_CLI" dump "$1" | python3 -c '
import json, sys
print("\n".join(json.dumps(c.get("text")) for c in json.load(sys.stdin)["children"]))'
}

# The program's window has the keyboard focus (matchbox gives it to the newest window).
focus_velmora() {
  local window
  window="$(xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' | head -n1)"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
}

# Types Text at the end of the text of the clip shown on the active page, through the clip panel's keys.
edit_shown_clip() {
  focus_velmora
  wait_for active_title_is "Velmora"
  xdotool key --clearmodifiers alt+t
  sleep 0.3
  xdotool key --clearmodifiers ctrl+End
  xdotool type --delay 20 "$1"
}

# A message box or dialog of the program with this title is shown, and has the keyboard.
box_shown() { xdotool search --all --onlyvisible --pid "$velmora_pid" --name "^$1\$" >/dev/null 2>&1; }
# Waits until the box has the keyboard and has taken its focus within (keys sent earlier are lost).
wait_for_box() {
  wait_for active_title_is "$1"
  sleep 0.5
}
# Ends the program at the end of a case that may leave it waiting for an answer.
file_holds() { [ "$(collection_texts "$1" | tr '\n' '|')" = "$2" ]; }

case "$case_name" in
  capture_order)
    # A, B, A: three clips, the latest first; SIGTERM writes the ClipHistory file. The account is new: its
    # documents folder, where the ClipHistory and its journal live, does not exist yet.
    rm -rf "$HOME/Documents"
    start_velmora
    copy_captured "A"
    copy_captured "B"
    copy_captured "A"
    stop_velmora
    expect_texts '"A"' '"B"' '"A"'
    [ "$(stat -c %a "$history")" = 600 ] || fail "the ClipHistory file is not private"
    ;;
  skipped_copies)
    # The same text twice gives one clip; a text over the size limit, a copy carrying the ignore marker
    # (the program's own format, written by velmora-cli) and a password manager's secret are not captured.
    write_settings '[HKEY_CURRENT_USER\Software\Morvex\Velmora\Prefs]' '"ClipHistorySizeLimit"=dword:00000064'
    "$VELMORA_CLI" build "$work/own.vmc" <<<'{"name": "Own", "sorted": false, "children": [{"type": "clip", "kind": 0, "label": "Own", "abbreviation": "", "indent": false, "text": "own text"}]}'
    start_velmora
    copy_captured "twice"
    copy_skipped sh -c 'printf twice | xclip -selection clipboard -i >/dev/null 2>&1'
    copy_skipped sh -c "head -c 101 /dev/zero | tr '\\0' x | xclip -selection clipboard -i >/dev/null 2>&1"
    "$VELMORA_CLI" clipboard copy "$work/own.vmc" 'Own' --serve-ms 3000 >"$work/own.out" 2>&1 &
    background+=($!)
    wait_for own_clip_offered
    copy_captured "after own"
    "$VELMORA_COPY_TEXT" "secret password" x-kde-passwordManagerHint secret >"$work/secret.out" 2>&1 &
    background+=($!)
    wait_for grep -q copied "$work/secret.out"
    copy_captured "after secret"
    stop_velmora
    texts="$(history_texts)"
    grep -q '"twice"' <<<"$texts" || fail "the first copy is missing"
    [ "$(grep -c '"twice"' <<<"$texts")" = 1 ] || fail "a duplicate was captured: $texts"
    ! grep -q 'xxxx\|own text\|secret password' <<<"$texts" || fail "a skipped copy was captured: $texts"
    ;;
  binary_text)
    # A text holding a NUL byte arrives whole, as binary data.
    start_velmora
    before=$(journal_size)
    printf 'a\0b' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for journal_grew_past "$before"
    stop_velmora
    kind="$("$VELMORA_CLI" dump "$history" | python3 -c 'import json,sys; c=json.load(sys.stdin)["children"][0]; print(c["kind"], repr(c["text"]))')"
    [ "$kind" = "2 'a\\x00b'" ] || fail "the NUL text was kept as: $kind"
    ;;
  crash_replay)
    # Killed without warning after three copies: the next start finds all three.
    start_velmora
    copy_captured "one"
    copy_captured "two"
    copy_captured "three"
    kill -KILL "$velmora_pid"
    wait "$velmora_pid" 2>/dev/null || true
    start_velmora
    stop_velmora
    expect_texts '"three"' '"two"' '"one"'
    ;;
  damaged_history)
    # A ClipHistory file that cannot be read is kept aside, never saved over, and the program runs.
    printf 'VELMORA garbage that is no collection' >"$history"
    start_velmora
    ls "$HOME/Documents" | grep -q 'Velmora ClipHistory.vmc.damaged-' || fail "the damaged file was not kept aside"
    copy_captured "new"
    stop_velmora
    expect_texts '"new"'
    grep -q 'garbage' "$HOME/Documents"/*.damaged-* || fail "the damaged file's bytes were lost"
    ;;
  handover)
    # A second start with a collection file hands it to the running program and ends; the page of that
    # file is there and the next start restores the page order.
    "$VELMORA_CLI" build "$work/Notes.vmc" <<<'{"name": "Notes", "sorted": false, "children": []}'
    start_velmora
    timeout 20 "$VELMORA" "$work/Notes.vmc" >"$work/second.out" 2>&1 || fail "the second start did not end cleanly"
    kill -0 "$velmora_pid" || fail "the first instance ended"
    stop_velmora
    grep -q "Notes.vmc" "$XDG_CONFIG_HOME/Morvex/Velmora.reg" || fail "the handed-over file is not among the pages"
    tabs_before="$(grep -A1 '"Tabs"' "$XDG_CONFIG_HOME/Morvex/Velmora.reg")"
    start_velmora
    stop_velmora
    [ "$(grep -A1 '"Tabs"' "$XDG_CONFIG_HOME/Morvex/Velmora.reg")" = "$tabs_before" ] ||
      fail "the page order changed over a restart"
    ;;
  item_limit)
    # A ClipHistory at its item limit: each capture trims the oldest clip while the list shows them all.
    write_settings '[HKEY_CURRENT_USER\Software\Morvex\Velmora\Prefs]' '"ClipHistoryItemLimit"=dword:00000064'
    python3 -c '
import json
children = [{"type": "clip", "kind": 0, "label": "", "abbreviation": "", "indent": False, "text": "old %d" % i}
            for i in range(100)]
print(json.dumps({"name": "ClipHistory", "sorted": False, "children": children}))' | "$VELMORA_CLI" build "$history"
    start_velmora
    copy_captured "new 1"
    copy_captured "new 2"
    copy_captured "new 3"
    stop_velmora
    texts="$(history_texts)"
    [ "$(wc -l <<<"$texts")" = 100 ] || fail "the ClipHistory holds $(wc -l <<<"$texts") clips, not 100"
    [ "$(head -n 3 <<<"$texts" | tr '\n' ' ')" = '"new 3" "new 2" "new 1" ' ] || fail "the new clips are not first"
    [ "$(tail -n 1 <<<"$texts")" = '"old 96"' ] || fail "the oldest clips were not the ones trimmed"
    ;;
  autosave_kill)
    # Two collections from the command line; a clip edited by keys is saved automatically (the delay and the
    # timer shortened by the developer settings), so killing the program loses nothing.
    build_collection "$work/one.vmc" "first"
    build_collection "$work/two.vmc" "second"
    export VELMORA_AUTOSAVE_DELAY_MS=1500 VELMORA_AUTOSAVE_TICK_MS=200
    start_velmora "$work/one.vmc" "$work/two.vmc"
    edit_shown_clip " edited"
    wait_for file_holds "$work/one.vmc" '"first edited"|'
    kill -KILL "$velmora_pid"
    wait "$velmora_pid" 2>/dev/null || true
    [ "$(collection_texts "$work/one.vmc")" = '"first edited"' ] || fail "one.vmc holds $(collection_texts "$work/one.vmc")"
    [ "$(collection_texts "$work/two.vmc")" = '"second"' ] || fail "two.vmc changed"
    ;;
  shutdown_asks)
    # Automatic saving off: shutting down with an unsaved collection asks; Cancel Close keeps the program
    # running with the collection unsaved, No: Don't Save ends it and leaves the file as it was.
    write_settings '[HKEY_CURRENT_USER\Software\Morvex\Velmora\Prefs]' '"CollectionAutoSave"=dword:00000000'
    build_collection "$work/notes.vmc" "kept"
    start_velmora "$work/notes.vmc"
    edit_shown_clip " unsaved"
    # (Keys only: the test desktop's window manager takes Alt with letters for itself.)
    kill -TERM "$velmora_pid"
    wait_for_box "Close Velmora Collection"
    xdotool key --clearmodifiers Escape
    sleep 1
    kill -0 "$velmora_pid" 2>/dev/null || fail "Cancel Close ended the program"
    ! box_shown "Close Velmora Collection" || fail "the question is still shown"
    [ "$(collection_texts "$work/notes.vmc")" = '"kept"' ] || fail "notes.vmc was written"
    kill -TERM "$velmora_pid"
    wait_for_box "Close Velmora Collection"
    xdotool key --clearmodifiers Tab space
    wait_for sh -c "! kill -0 $velmora_pid 2>/dev/null"
    [ "$(collection_texts "$work/notes.vmc")" = '"kept"' ] || fail "notes.vmc was written"
    ;;
  rename_move)
    # Rename / Move of an open collection into another folder: the new file holds the collection, the old
    # one is gone, the page shows the new name and the next start reopens it from there.
    build_collection "$work/old.vmc" "moving"
    mkdir -p "$work/moved"
    start_velmora "$work/old.vmc"
    focus_velmora
    # The window's menu from the free end of its toolbar, then its Rename / Move item by its access key.
    window="$(xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' | head -n1)"
    width="$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')"
    xdotool mousemove --window "$window" $((width - 40)) 12 click 3
    sleep 0.5
    xdotool key --clearmodifiers r
    wait_for_box "Rename or Move an Velmora Collection"
    xdotool type --delay 10 "$work/moved/New Name"
    xdotool key --clearmodifiers Return
    wait_for test -f "$work/moved/New Name.vmc"
    # The old file goes after the new one is written: under load that is a moment later.
    wait_for test ! -e "$work/old.vmc"
    [ "$(collection_texts "$work/moved/New Name.vmc")" = '"moving"' ] || fail "the moved file is wrong"
    stop_velmora
    grep -q "moved/New Name.vmc" "$XDG_CONFIG_HOME/Morvex/Velmora.reg" || fail "the moved file is not among the pages"
    grep -q 'HistoryClipOpen' "$XDG_CONFIG_HOME/Morvex/Velmora.reg" || fail "the reopen list was not stored"
    ;;
  merge_three)
    # Four copies; the three newest rows of the ClipHistory list are selected with the keyboard and merged
    # with ", " typed into the Merge Clips dialog: they become one clip in list order, the fourth stays.
    start_velmora
    copy_captured "one"
    copy_captured "two"
    copy_captured "three"
    copy_captured "four"
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' | head -n1)"
    xdotool key alt+2
    sleep 0.3
    xdotool key ctrl+F9
    sleep 0.3
    xdotool key shift+Down shift+Down
    sleep 0.3
    xdotool key ctrl+g
    wait_for merge_dialog_shown
    xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "$velmora_pid" --name '^Merge Clips$' | head -n1)"
    sleep 0.3
    # Other characters, into its editor, type the delimiter, leave the editor and press OK.
    xdotool key alt+o
    sleep 0.2
    xdotool key Tab
    sleep 0.2
    xdotool type --delay 30 ', '
    sleep 0.2
    xdotool key ctrl+Tab
    sleep 0.2
    xdotool key Return
    wait_for merge_dialog_closed
    stop_velmora
    expect_texts '"four, three, two"' '"one"'
    grep -q 'ClipMerge' "$XDG_CONFIG_HOME/Morvex/Velmora.reg" || fail "the typed delimiter was not remembered"
    ;;
  tower_windows)
    # Ctrl+F8 shows the Tower beside the main window with the keyboard in it; F8 then switches the editor
    # off, leaving the Tower alone; bringing the program to the front (a second start, as the tray's Restore
    # does) shows exactly the Tower, and the next start comes up as the Tower alone.
    start_velmora
    focus_velmora
    xdotool key --clearmodifiers ctrl+F8
    wait_for tower_shown
    main_window_shown || fail "the main window went away when the Tower came"
    wait_for active_window_is "Velmora Tower"
    sleep 0.5  # the window takes its focus within after it became active
    xdotool key --clearmodifiers F8
    wait_for main_window_hidden
    tower_shown || fail "F8 hid the Tower too"
    timeout 20 "$VELMORA" >"$work/second.out" 2>&1 || fail "the second start did not end cleanly"
    wait_for active_window_is "Velmora Tower"
    ! main_window_shown || fail "Restore showed the main window, which is not in use"
    stop_velmora
    grep -q '"UseMain"=dword:00000000' "$XDG_CONFIG_HOME/Morvex/Velmora.reg" &&
      grep -q '"UseTower"=dword:00000001' "$XDG_CONFIG_HOME/Morvex/Velmora.reg" ||
      fail "the window mode was not stored"
    "$VELMORA" >>"$work/velmora.out" 2>&1 &
    velmora_pid=$!
    background+=("$velmora_pid")
    wait_for tower_shown
    sleep 1
    ! main_window_shown || fail "the next start showed the main window"
    stop_velmora
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
