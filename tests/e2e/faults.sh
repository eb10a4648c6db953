#!/usr/bin/env bash
# Faults injected into the velmora program on a private test desktop (see run-desktop.sh): killed at
# random moments while it saves, a full disk, a read-only documents folder, and a folder, a named pipe or a
# symbolic link where the ClipHistory file should be. Files are checked with velmora-cli, which reads
# them with the program's own reader.
#
#   faults.sh CASE    with VELMORA, VELMORA_CLI set; exits 77 (skipped) when a case cannot be set up here
set -euo pipefail
case_name="$1"
work="$VELMORA_DESKTOP_SCRATCH/faults"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

export HOME="$work/home"
documents="$HOME/Documents"
mkdir -p "$documents"
history="$documents/Velmora ClipHistory.vmc"
journal="$history.journal"
recycle="$documents/Velmora Recycle Bin.vmc"
# A prefix for the program's command line (the read-only case drops root's right to ignore permissions).
run_as=()
mounted=()

cleanup_extra() {
  kill_velmora
  local point
  for point in "${mounted[@]}"; do umount -l "$point" 2>/dev/null || true; done
  chmod -R u+rwX "$work" 2>/dev/null || true
}

skip() {
  echo "SKIP: $*"
  exit 77
}

start_velmora() {
  "${run_as[@]}" "$VELMORA" "$@" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  # The window shows once the ClipHistory is loaded: a start that hangs on a file never shows it.
  wait_for velmora_window_shown
}
velmora_running() { kill -0 "$velmora_pid" 2>/dev/null; }
velmora_ended() { ! velmora_running; }
# A message box of the program is on the screen, and its text went to the program's standard error.
told() {
  wait_for grep -qF "$1" "$work/velmora.out"
  wait_for message_box_shown
}
message_box_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name '^Oops!$' >/dev/null 2>&1; }
# Asks the program to end as the session does; it ends, or (CHECK=running) it refuses and runs on.
stop_velmora() {
  kill -TERM "$velmora_pid"
  wait_for velmora_ended
  wait "$velmora_pid" 2>/dev/null || true
}

# The texts of a collection file, one JSON string per line, in file order; fails on a file that the
# program's reader refuses (a damaged, cut or empty file).
texts_of() {
  "$VELMORA_CLI" dump "$1" | python3 -c '
import json, sys
for child in json.load(sys.stdin)["children"]:
    print(json.dumps(child.get("text")))'
}
# The newest ClipHistory clip of the running program, through its automation interface.
newest_clip_is() { [ "$("$VELMORA_CLI" history 0 2>/dev/null)" = "$1" ]; }

build_collection() {  # FILE TEXT...
  local file="$1"
  shift
  python3 -c '
import json, sys
children = [{"type": "clip", "kind": 0, "label": "", "abbreviation": "", "indent": False, "text": t}
            for t in sys.argv[1:]]
print(json.dumps({"name": "x", "sorted": False, "children": children}))' "$@" | "$VELMORA_CLI" build "$file"
}
# Temporary files of interrupted saves: a dot, the file's name and six random characters.
temporary_files() { find "$documents" -maxdepth 1 -name '.*.vmc.??????' | wc -l; }

# Mounts a file system for the case, or skips it where mounting is not allowed: as root directly, else
# once more inside a user namespace of its own.
mount_or_skip() {
  if mount "$@" 2>"$work/mount.out"; then
    mounted+=("${@: -1}")
    return 0
  fi
  if [ -z "${VELMORA_FAULTS_IN_NAMESPACE:-}" ] && command -v unshare >/dev/null &&
      unshare -rm true 2>/dev/null; then
    cleanup
    trap - EXIT
    VELMORA_FAULTS_IN_NAMESPACE=1 exec unshare -rm --keep-caps "$0" "$case_name"
  fi
  skip "cannot mount here ($(cat "$work/mount.out")); the case needs a file system of its own"
}

case "$case_name" in
  kill_during_save)
    # 50 times: the program starts with a 10,000-clip collection, captures a copy into the ClipHistory
    # (and its journal), deletes a clip of the collection through the automation interface, is asked to
    # end (which writes the collection, the ClipHistory, the Recycle Bin and the settings) and is killed at
    # a random moment of that. Every file must then read back as either what it
    # held before or what the program was writing, never a mixture or an empty file, and at the end the
    # ClipHistory holds every capture exactly once: the journal replayed what the killed runs captured.
    rounds="${VELMORA_FAULT_ROUNDS:-50}"
    big="$documents/Big.vmc"
    python3 -c '
import json
children = [{"type": "clip", "kind": 0, "label": "", "abbreviation": "", "indent": False,
             "text": "clip %05d %s" % (i, "lorem ipsum " * 16)} for i in range(10000)]
print(json.dumps({"name": "Big", "sorted": False, "children": children}))' | "$VELMORA_CLI" build "$big"
    texts_of "$big" >"$work/big.before"
    : >"$work/history.all"  # every capture, newest first
    : >"$work/history.before"
    : >"$work/recycle.before"
    killed=0 interrupted=0 checked=0 damaged=0 longest_ms=0
    for round in $(seq 0 "$rounds"); do
      start_velmora "$big"
      # What a killed save left beside the ClipHistory and the Recycle Bin is gone once the program is up
      # (a collection's leftover is the test's to remove: other programs may write where it lives).
      [ "$(temporary_files)" = 0 ] || fail "round $round: the start left temporary files: $(ls -A "$documents")"
      copy_captured "capture $round"
      { echo "\"capture $round\""; cat "$work/history.all"; } >"$work/history.next" &&
        mv "$work/history.next" "$work/history.all"
      root="$("$VELMORA_CLI" collection open "$big")"
      first="$("$VELMORA_CLI" clip get $((root + 1)) --json | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["text"]))')"
      [ "$first" = "$(head -n1 "$work/big.before")" ] || fail "the first clip of Big.vmc is not ID $((root + 1))"
      "$VELMORA_CLI" clip delete $((root + 1))
      tail -n +2 "$work/big.before" >"$work/big.after"
      # The interface deletes for good: the Recycle Bin is written again with the clips it held.
      cp "$work/recycle.before" "$work/recycle.after"

      started=$(date +%s%N)
      kill -TERM "$velmora_pid"
      if [ "$round" = 0 ]; then
        # The first round ends by itself: the last file it wrote sets the range of the kill moments, a few
        # milliseconds past the end of the writing.
        wait_for velmora_ended
        written_ns="$(python3 -c 'import os, sys; print(max(os.stat(p).st_mtime_ns for p in sys.argv[1:]))' \
          "$big" "$history" "$recycle")"
        longest_ms=$(( (written_ns - started) / 1000000 + 5 ))
      else
        delay_ms=$((RANDOM % longest_ms))
        sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
        if kill -KILL "$velmora_pid" 2>/dev/null; then killed=$((killed + 1)); fi
      fi
      wait "$velmora_pid" 2>/dev/null || true
      left=$(temporary_files)
      [ "$left" -gt 0 ] && interrupted=$((interrupted + 1))
      find "$documents" -maxdepth 1 -name '.Big.vmc.??????' -delete

      # Each file is whole: the old version or the new one.
      outcome=""
      for file in big history recycle; do
        case $file in
          big) path="$big" ;;
          history) path="$history" ;;
          recycle) path="$recycle" ;;
        esac
        new="$work/$file.after"
        [ "$file" = history ] && new="$work/history.all"
        if [ ! -e "$path" ] && [ ! -s "$work/$file.before" ]; then
          continue  # not written yet, and nothing to lose
        fi
        checked=$((checked + 1))
        if ! texts_of "$path" >"$work/$file.now" 2>"$work/check.out"; then
          damaged=$((damaged + 1))
          fail "round $round: $path cannot be read: $(cat "$work/check.out")"
        fi
        if cmp -s "$work/$file.now" "$new"; then
          outcome+=" $file:new"
        elif cmp -s "$work/$file.now" "$work/$file.before"; then
          outcome+=" $file:old"
        else
          damaged=$((damaged + 1))
          fail "round $round: $path holds neither its old nor its new clips: $(diff "$new" "$work/$file.now" | cut -c 1-60 | head -20)"
        fi
        cp "$work/$file.now" "$work/$file.before"
      done
      if [ -e "$XDG_CONFIG_HOME/Morvex/Velmora.reg" ]; then
        head -n1 "$XDG_CONFIG_HOME/Morvex/Velmora.reg" | grep -q '^Windows Registry Editor Version 5.00' ||
          fail "round $round: the settings file is damaged"
        checked=$((checked + 1))
      fi
      echo "round $round: killed after ${delay_ms:-(ended)} ms,$outcome, temporary files: $left"
    done
    # The journal brings back every capture of the killed runs; the last shutdown writes them all.
    start_velmora "$big"
    [ "$(temporary_files)" = 0 ] || fail "the last start left temporary files: $(ls -A "$documents")"
    stop_velmora
    texts_of "$history" >"$work/history.now"
    cmp -s "$work/history.now" "$work/history.all" ||
      fail "the ClipHistory lost or repeated captures: $(diff "$work/history.all" "$work/history.now" | head -20)"
    echo "kills during the shutdown's saves: $killed of $rounds; saves interrupted mid-write: $interrupted;" \
      "files checked: $checked; files damaged: $damaged; kill moments 0-$longest_ms ms after the request"
    ;;
  full_disk)
    # The documents folder is a small file system that fills up while the program runs: saving fails,
    # the old ClipHistory file stays as it was, the user is told, and capture goes on. Once there is room
    # again everything is written.
    mount_or_skip -t tmpfs -o size=2m,mode=0755 tmpfs "$documents"
    build_collection "$history" "old 2" "old 1"
    texts_of "$history" >"$work/history.before"
    start_velmora
    copy_captured "before the disk was full"
    dd if=/dev/zero of="$documents/filler" bs=4k 2>/dev/null || true
    # A text the full disk cannot take, in the journal or the ClipHistory file (under the capture's size
    # limit).
    large="$(printf 'large %.0s' $(seq 1 1500))"
    printf '%s' "$large" | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for newest_clip_is "$large"
    kill -TERM "$velmora_pid"
    told "Unable to save ClipHistory into file $history"
    sleep 0.5
    velmora_running || fail "the program ended although the ClipHistory could not be written"
    texts_of "$history" >"$work/history.now"
    cmp -s "$work/history.now" "$work/history.before" || fail "the old ClipHistory file changed"
    [ "$(temporary_files)" = 0 ] || fail "a temporary file was left on the full disk"
    printf 'after the disk was full' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for newest_clip_is "after the disk was full"
    rm "$documents/filler"
    stop_velmora
    texts_of "$history" >"$work/history.all"
    head -n 3 "$work/history.all" >"$work/history.now"
    printf '"after the disk was full"\n"%s"\n"before the disk was full"\n' \
      "$large" | cmp -s - "$work/history.now" ||
      fail "the ClipHistory lacks the clips captured while the disk was full"
    ;;
  readonly_folder)
    # A documents folder the program may not write to: no journal can be made and no file saved; the user
    # is told each time, nothing in the folder changes, and capture goes on in memory. With the right to
    # write back, the shutdown writes everything. As root, the program runs without the capability to
    # ignore permissions, so the folder means the same to it as to any user.
    build_collection "$history" "old 2" "old 1"
    build_collection "$documents/Notes.vmc" "first note" "second note"
    before="$(cd "$documents" && ls -lA --time-style=+%s.%N)"
    chmod 0555 "$documents"
    if [ "$(id -u)" = 0 ]; then
      run_as=(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search --)
      "${run_as[@]}" sh -c "touch '$documents/probe' 2>/dev/null" && skip "root still writes into a read-only folder here"
    fi
    start_velmora "$documents/Notes.vmc"
    told "Cannot create the capture journal \"$journal\""
    printf 'captured while read-only' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for newest_clip_is "captured while read-only"
    # A change of the collection, whose save at shutdown fails first: the program asks what to do, and
    # Cancel Close (Esc) keeps it running.
    root="$("$VELMORA_CLI" collection open "$documents/Notes.vmc")"
    "$VELMORA_CLI" clip delete $((root + 1))
    kill -TERM "$velmora_pid"
    wait_for active_title_is "Close Velmora Collection"
    sleep 0.5  # the box takes its focus within after it became active
    xdotool key --clearmodifiers Escape
    wait_for sh -c '! xdotool search --onlyvisible --name "^Close Velmora Collection\$" >/dev/null 2>&1'
    velmora_running || fail "the program ended although nothing could be written"
    [ "$(cd "$documents" && ls -lA --time-style=+%s.%N)" = "$before" ] || fail "the read-only folder changed"
    chmod 0755 "$documents"
    stop_velmora
    [ "$(texts_of "$history" | head -n1)" = '"captured while read-only"' ] || fail "the capture was lost"
    [ "$(texts_of "$documents/Notes.vmc")" = '"second note"' ] || fail "the collection's change was lost"
    ;;
  history_folder | history_pipe)
    # A folder or a named pipe where the ClipHistory file should be: the program starts without waiting on
    # it, says so, leaves it where it is and never writes over it; captures go to the journal beside it,
    # so a kill loses none of them.
    if [ "$case_name" = history_folder ]; then
      mkdir "$history"
      echo "the user's" >"$history/inside.txt"
      kind="a folder"
    else
      mkfifo "$history"
      kind="a named pipe"
    fi
    start_velmora
    told "The ClipHistory file \"$history\" is $kind, not a file."
    copy_captured "kept in the journal"
    kill -TERM "$velmora_pid"
    told "Unable to save ClipHistory into file $history"
    sleep 0.5
    velmora_running || fail "the program ended although the ClipHistory has nowhere to go"
    kill -KILL "$velmora_pid"
    wait "$velmora_pid" 2>/dev/null || true
    if [ "$case_name" = history_folder ]; then
      [ -d "$history" ] && [ "$(cat "$history/inside.txt")" = "the user's" ] || fail "the folder was changed"
    else
      [ -p "$history" ] || fail "the named pipe was replaced"
    fi
    [ "$(ls -A "$documents" | grep -vxF -e 'Velmora ClipHistory.vmc' -e 'Velmora ClipHistory.vmc.journal')" = "" ] ||
      fail "other files appeared: $(ls -A "$documents")"
    start_velmora
    wait_for newest_clip_is "kept in the journal"
    ;;
  history_link)
    # The ClipHistory file is a symbolic link to a file elsewhere (another disk, a synchronised folder):
    # it is read through the link and written through it, atomically, in the target's folder; the link
    # stays a link and no file appears anywhere else. A link whose target is missing is written through
    # as well, creating the target.
    mkdir -p "$work/elsewhere"
    build_collection "$work/elsewhere/History.vmc" "old"
    chmod 0640 "$work/elsewhere/History.vmc"
    ln -s "$work/elsewhere/History.vmc" "$history"
    start_velmora
    copy_captured "through the link"
    stop_velmora
    [ -L "$history" ] && [ "$(readlink "$history")" = "$work/elsewhere/History.vmc" ] || fail "the link was replaced"
    [ "$(texts_of "$history" | tr '\n' '|')" = '"through the link"|"old"|' ] || fail "the target holds $(texts_of "$history")"
    [ "$(stat -c %a "$work/elsewhere/History.vmc")" = 640 ] || fail "the target lost its permissions"
    [ "$(ls -A "$work/elsewhere")" = History.vmc ] || fail "other files appeared beside the target: $(ls -A "$work/elsewhere")"

    rm "$work/elsewhere/History.vmc"
    start_velmora
    ! grep -q "could not be read" "$work/velmora.out" || fail "a link to a missing file was taken for a damaged file"
    copy_captured "into a new target"
    stop_velmora
    [ -L "$history" ] || fail "the link to a missing file was replaced"
    [ "$(texts_of "$work/elsewhere/History.vmc" | head -n1)" = '"into a new target"' ] || fail "the target was not created"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
# What the user was told, for the test log.
grep '^velmora: ' "$work/velmora.out" | cut -c 1-200 | sort -u || true
echo "PASS: $case_name"
