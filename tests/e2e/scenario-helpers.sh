# Shared by the end-to-end scenario scripts (sourced after they set `work`): background processes stopped
# by pid when the scenario ends, failure with the logs, and bounded waits.

background=()
# Extra cleanup a scenario script needs runs first: by default, the program under test is killed (below).
cleanup() {
  local pid
  cleanup_extra
  for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${background[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# Fails the scenario, printing the *.out logs of the work folder.
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.out; do [ -f "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }; done
  exit 1
}

# Waits until command "$@" succeeds, for at most ten seconds.
wait_for() {
  local _
  for _ in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $*"
}

# The program under test, started by the scenario script (which sets velmora_pid): its main window, and
# a program still running when the scenario ends is killed.
velmora_pid=""
kill_velmora() { [ -n "$velmora_pid" ] && kill -KILL "$velmora_pid" 2>/dev/null || true; }
cleanup_extra() { kill_velmora; }
velmora_window_shown() { xdotool search --onlyvisible --pid "$velmora_pid" --name '^Velmora$' >/dev/null 2>&1; }
# The active window's title is $1.
active_title_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# The ClipHistory's capture journal ($journal): its size, and a copy made by xclip that the program captured.
journal_size() { stat -c %s "$journal" 2>/dev/null || echo 0; }
journal_grew_past() { [ "$(journal_size)" -gt "$1" ]; }
copy_captured() {
  local before
  before=$(journal_size)
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
  wait_for journal_grew_past "$before"
}

# Starts a Qt text window of another process (VELMORA_TEXT_TARGET) writing its text to $work/$1.txt; sets
# target to its window id and target_pid to its process, once the window manager made it active.
start_target() {
  timeout 60 "${VELMORA_TEXT_TARGET:?}" "$work/$1.txt" >"$work/$1.out" 2>&1 &
  background+=($!)
  target_pid=$!
  wait_for grep -q "^window " "$work/$1.out"
  target="$(awk '/^window /{print $2; exit}' "$work/$1.out")"
  wait_for sh -c "'${VELMORA_CLI:?}' window active 2>/dev/null | grep -q '\"id\":\"$target\"'"
}

# Waits until the text window's file $work/$1.txt holds exactly the bytes of $2 (printf format).
expect_text() {
  local file="$work/$1.txt" want
  want="$(printf "$2" | od -An -c)"
  for _ in $(seq 1 50); do
    [ -f "$file" ] && [ "$(od -An -c <"$file")" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$1 holds $(od -An -c <"$file" 2>/dev/null || echo nothing) instead of $want"
}
