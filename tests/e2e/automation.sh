#!/usr/bin/env bash
# End-to-end scenarios of the automation interface on a private test desktop (see run-desktop.sh): the
# running program serves com.morvex.Velmora on the session bus; velmora-cli scripts it, and a client written
# for the test (automation_client.py) drives it as another program would, events included. The activation
# cases start the program through a bus of their own that knows the build's service file.
#
#   automation.sh CASE    with VELMORA, VELMORA_CLI, VELMORA_TEXT_TARGET and VELMORA_DBUS_SERVICES set
set -euo pipefail
case_name="$1"
work="$VELMORA_DESKTOP_SCRATCH/automation"
mkdir -p "$work"
# shellcheck source=scenario-helpers.sh
source "$(dirname "$0")/scenario-helpers.sh"

export HOME="$work/home"
mkdir -p "$HOME/Documents"
# A client still holding its session keeps the program from ending on a plain kill: it only hides.

service_up() { gdbus introspect --session --dest com.morvex.Velmora --object-path /com/morvex/Velmora >/dev/null 2>&1; }

start_velmora() {
  "$VELMORA" "$@" >>"$work/velmora.out" 2>&1 &
  velmora_pid=$!
  background+=("$velmora_pid")
  wait_for service_up
}

history_size_is() { [ "$("$VELMORA_CLI" history size)" = "$1" ]; }

# The test's own automation client (Python with dbus-python; the system interpreter has the modules).
client="$(dirname "$0")/automation_client.py"
# Runs a client scenario to its end; its lines go to $work/client.out.
run_client() {
  /usr/bin/python3 "$client" "$@" >"$work/client.out" 2>&1 || fail "the client failed in $1"
  cat "$work/client.out"
}
# Starts a client scenario in the background (client_pid); its lines go to $work/$1.out.
start_client() {
  local name="$1"
  shift
  /usr/bin/python3 "$client" "$@" >"$work/$name.out" 2>&1 &
  client_pid=$!
  background+=("$client_pid")
  wait_for grep -q '^ready' "$work/$name.out"
}
client_said() { grep -qE "$2" "$work/$1.out"; }
velmora_ended() { ! kill -0 "$1" 2>/dev/null; }

# A session bus of the test's own that starts Velmora for a client from the service file of the build
# (VELMORA_DBUS_SERVICES), as a desktop's bus does from share/dbus-1/services.
start_activating_bus() {
  local info
  mkdir -p "$work/bus"
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/bus</listen>
  <servicedir>${VELMORA_DBUS_SERVICES:?}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  info="$(dbus-daemon --config-file="$work/bus.conf" --fork --print-address=1 --print-pid=1 2>>"$work/bus.out")"
  DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$info")"
  export DBUS_SESSION_BUS_ADDRESS
  background+=("$(sed -n 2p <<<"$info")")
}
bus_query() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    "org.freedesktop.DBus.$1" string:com.morvex.Velmora 2>/dev/null
}
# Asked without starting it: does a program serve com.morvex.Velmora; which process is it (velmora_pid).
service_owned() { bus_query NameHasOwner | grep -q true; }
service_gone() { bus_query NameHasOwner | grep -q false; }
note_velmora_pid() {
  velmora_pid="$(bus_query GetConnectionUnixProcessID | awk '{print $NF}')"
  [ -n "$velmora_pid" ] || fail "nothing serves com.morvex.Velmora"
}
# No window of the program is shown (there is no tray on this desktop, so no tray icon either).
velmora_shows_nothing() { ! xdotool search --onlyvisible --pid "$velmora_pid" --class . >/dev/null 2>&1; }

# Writes the collection file $1 from JSON on standard input.
build_collection() { "$VELMORA_CLI" build "$1" || fail "cannot write $1"; }
copy_text() {
  local before
  before="$("$VELMORA_CLI" history size)"
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
  wait_for history_size_is $((before + 1))
}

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
    wait_for active_title_is 'Velmora - VelPaste into Velmora target é'
    xdotool key alt+2
    sleep 0.2
    xdotool key ctrl+Return
    expect_text qt 'for the target'
    expect_cli 2 "WINDOW must be a number" veltype notepad
    ;;
  client_collections)
    # A client reads the ClipHistory, then changes a collection it opened and reads back and saves it.
    start_velmora
    copy_text "first copy"
    copy_text "second copy"
    build_collection "$work/Scripted.vmc" <<<'{"name": "Scripted", "sorted": false, "children": [
      {"type": "folder", "name": "Drafts", "children": [{"type": "clip", "kind": 0, "label": "", "abbreviation": "", "indent": false, "text": "first draft"}]},
      {"type": "clip", "kind": 0, "label": "loose", "abbreviation": "", "indent": false, "text": "a loose clip"}]}'
    run_client collections "$work" "second copy" "first copy"
    ;;
  client_refusals)
    # Every refusal of the service, as named errors over the bus; nothing changes and the program stays up.
    today="$(/usr/bin/python3 -c 'import datetime; print((datetime.date.today() - datetime.date(1899, 12, 30)).days)')"
    build_collection "$HOME/Documents/Velmora Recycle Bin.vmc" <<<"{\"name\": \"Recycle Bin\", \"sorted\": false, \"children\": [
      {\"type\": \"recycled\", \"kind\": 0, \"label\": \"\", \"abbreviation\": \"\", \"indent\": false, \"text\": \"in the bin\", \"deletedOn\": $today}]}"
    start_velmora
    build_collection "$work/Refusals.vmc" <<<'{"name": "Refusals", "sorted": false, "children": [
      {"type": "folder", "name": "Outer", "children": [{"type": "folder", "name": "Inner", "children": []}]},
      {"type": "clip", "kind": 0, "label": "keep me", "abbreviation": "k", "indent": false, "text": "kept"}]}'
    mkdir -p "$work/sub"
    ln -sfn "$work" "$work/link"
    run_client refusals "$work"
    kill -0 "$velmora_pid" || fail "the program ended"
    ;;
  client_events)
    # A client connects a window of its own: the VelPaste hotkey there and Ctrl+Enter send the clip as an
    # event (nothing is typed into the window); VelType there starts from the client's answer; Shut Down
    # tells the client, which lets go, and the program ends.
    start_velmora
    copy_text "pasted by event"
    start_target aware
    start_client events events "$target" sig
    client_said events '^QuerySupportedVersion' || fail "ConnectWindow did not ask for the version"
    xdotool windowactivate --sync "$target"
    xdotool key ctrl+alt+v
    wait_for active_title_is 'Velmora - VelPaste into Velmora target é'
    xdotool key alt+2
    sleep 0.2
    xdotool key ctrl+Return
    wait_for client_said events "^VelPaste $target \"pasted by event\"\$"
    wait_for sh -c "[ \"\$(xdotool getactivewindow)\" = $((target)) ]"
    xdotool key ctrl+alt+q
    wait_for client_said events "^QueryVelType $target\$"
    wait_for active_title_is 'Velmora - VelType into Velmora target é'
    sleep 0.2
    xdotool key Return
    # The abbreviation the client answered finds the signature clip of the Getting Started collection.
    wait_for client_said events '^VelPaste .*"Best regards,'
    [ ! -s "$work/aware.txt" ] || fail "keys reached the connected window: $(cat "$work/aware.txt")"
    kill -TERM "$velmora_pid"
    wait_for client_said events '^ShutdownNotification$'
    wait_for client_said events '^released$'
    wait_for velmora_ended "$velmora_pid"
    ;;
  client_no_receiver)
    # A client that connected its window but advised no receiver cannot take a clip as an event: the
    # window is pasted into as any other, through the clipboard and Ctrl+V.
    start_velmora
    copy_text "pasted by keys"
    start_target plain
    start_client plain_client connect-only "$target"
    xdotool key ctrl+alt+v
    wait_for active_title_is 'Velmora - VelPaste into Velmora target é'
    xdotool key alt+2
    sleep 0.2
    xdotool key ctrl+Return
    expect_text plain 'pasted by keys'
    ;;
  client_dies)
    # A client that keeps its session holds the program up at Shut Down (it only hides and still
    # answers); once the client is killed without releasing, the Shut Down completes by itself.
    start_velmora
    start_client keeper session keep
    kill -TERM "$velmora_pid"
    wait_for client_said keeper '^ShutdownNotification$'
    [ "$("$VELMORA_CLI" history size)" = 0 ] || fail "the program does not answer after Shut Down"
    kill -0 "$velmora_pid" || fail "the program ended although a client keeps its session"
    ! xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' >/dev/null 2>&1 ||
      fail "the program's window is still shown"
    kill -KILL "$client_pid"
    wait_for velmora_ended "$velmora_pid"
    ;;
  cli_commands)
    # The velmora-cli commands the other cases leave out: the ClipHistory listed (plain and JSON), a
    # collection opened, read and closed by its file name, a folder as JSON, and VelType for a window.
    start_velmora
    copy_text "older"
    copy_text "newer"
    [ "$("$VELMORA_CLI" history)" = "$(printf '0\tnewer\n1\tolder')" ] || fail "history lists $("$VELMORA_CLI" history)"
    "$VELMORA_CLI" history --json | /usr/bin/python3 -c '
import json, sys
clips = json.load(sys.stdin)
assert [c["text"] for c in clips] == ["newer", "older"], clips
assert all(c["id"] > 255 for c in clips), clips' || fail "history --json"
    build_collection "$work/Listed.vmc" <<<'{"name": "Listed", "sorted": false, "children": [
      {"type": "folder", "name": "Group", "children": [{"type": "clip", "kind": 0, "label": "one", "abbreviation": "o", "indent": false, "text": "first"}]}]}'
    id="$("$VELMORA_CLI" collection open "$work/Listed.vmc")"
    [ "$id" -gt 3 ] || fail "collection open gave $id"
    [ "$("$VELMORA_CLI" collection open "$work/Listed.vmc")" = "$id" ] || fail "opening it again gave another ID"
    "$VELMORA_CLI" clip get "$id" | /usr/bin/python3 -c '
import json, sys
root = json.load(sys.stdin)
assert root["name"] == "Listed" and root["children"][0]["name"] == "Group", root
assert root["children"][0]["children"][0]["text"] == "first", root' || fail "clip get of the collection"
    "$VELMORA_CLI" collection close "$work/Listed.vmc"
    expect_cli 1 "No clip or folder has the ID $id" clip get "$id"
    start_target typed
    "$VELMORA_CLI" veltype "$target"
    wait_for active_title_is 'Velmora - VelType into Velmora target é'
    ;;
  activation)
    # A client's first call starts the program through the bus: hidden, serving the client; a second
    # start for a client only hands over; when the client lets go, the program saves and ends by itself.
    start_activating_bus
    ! service_owned || fail "Velmora runs before any client called"
    start_client holder session
    note_velmora_pid
    velmora_shows_nothing || fail "the program showed a window when started for a client"
    copy_text "kept at the end"
    "$VELMORA" --automation >>"$work/second.out" 2>&1 || fail "a second start for a client failed"
    velmora_shows_nothing || fail "a second start for a client showed a window"
    kill -USR1 "$client_pid"
    wait_for client_said holder '^released$'
    wait_for velmora_ended "$velmora_pid"
    "$VELMORA_CLI" dump "$HOME/Documents/Velmora ClipHistory.vmc" | grep -q '"kept at the end"' ||
      fail "the ClipHistory was not saved at the end"
    ;;
  activation_client_dies)
    # The only client dies without letting go: the program started for it ends all the same.
    start_activating_bus
    start_client holder session keep
    note_velmora_pid
    kill -KILL "$client_pid"
    wait_for velmora_ended "$velmora_pid"
    ;;
  activation_unused)
    # A call that starts the program but makes no session (here the manager's version): after a grace
    # (30 s, shortened by the developer setting) the program ends instead of staying hidden for nobody.
    export VELMORA_AUTOMATION_GRACE_MS=1500
    start_activating_bus
    run_client call
    grep -q '^version 1$' "$work/client.out" || fail "the manager answered $(cat "$work/client.out")"
    wait_for service_gone
    ;;
  activation_shown)
    # Started for a client but shown meanwhile: the program keeps running when the client lets go. Once
    # hidden again (velmora-cli hide holds a session while it hides), the last release ends it.
    start_activating_bus
    start_client holder session
    note_velmora_pid
    "$VELMORA_CLI" show
    wait_for velmora_window_shown
    ! velmora_shows_nothing || fail "the check for shown windows misses the main window"
    kill -USR1 "$client_pid"
    wait_for client_said holder '^released$'
    [ "$("$VELMORA_CLI" history size)" = 0 ] || fail "the program does not answer"
    kill -0 "$velmora_pid" || fail "the program ended although its window is shown"
    "$VELMORA_CLI" hide
    wait_for velmora_ended "$velmora_pid"
    ;;
  not_running)
    expect_cli 3 "Velmora is not running" history size
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: automation $case_name"
