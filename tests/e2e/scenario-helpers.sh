# Shared by the end-to-end scenario scripts (sourced after they set `work`): background processes stopped
# by pid when the scenario ends, failure with the logs, and bounded waits.

background=()
# Extra cleanup a scenario script needs; runs first.
cleanup_extra() { :; }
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
