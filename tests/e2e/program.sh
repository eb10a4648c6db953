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
velmora_pid=""

start_velmora() {
  "$VELMORA" "$@" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  # The window shows once the ClipHistory is loaded, the clipboard joined and the signals handled.
  wait_for velmora_window_shown
}

velmora_window_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' >/dev/null 2>&1; }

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

merge_dialog_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name '^Merge Clips$' >/dev/null 2>&1; }
# The dialog is kept for the next use, so its window stays; the main window being active again says it closed.
merge_dialog_closed() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = Velmora ]; }

journal_size() { stat -c %s "$journal" 2>/dev/null || echo 0; }
journal_grew_past() { [ "$(journal_size)" -gt "$1" ]; }

# Copies a text with xclip and waits until the program has journalled a capture.
copy_captured() {
  local before
  before=$(journal_size)
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
  wait_for journal_grew_past "$before"
}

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
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
