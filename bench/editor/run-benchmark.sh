# Shared by the editor benchmark scripts (sourced from the repository's root): builds one benchmark program
# of the default preset, or takes it from the build tree VELMORA_BUILD_DIR names, runs it with its temporary
# files in a scratch folder that is removed at the end, and leaves its JSON results in $report.
#   run_editor_benchmark TARGET [PROGRAM ARGUMENTS...]
run_editor_benchmark() {
  local target="$1"
  shift
  local build="${VELMORA_BUILD_DIR:-}"
  if [ -z "$build" ]; then
    scripts/install-deps.sh
    cmake --preset default >/dev/null
    cmake --build --preset default --target "$target"
    build=build/default
  fi
  scratch="$(mktemp -d "${TMPDIR:-/tmp}/$target-run.XXXXXX")"
  trap 'rm -rf "$scratch"' EXIT
  report="$scratch/report.json"
  TMPDIR="$scratch" "$build/bench/editor/$target" --benchmark_out="$report" --benchmark_out_format=json "$@"
  echo
}
