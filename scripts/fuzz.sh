#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer;
# only the plain C++ libraries, no Qt code) and runs each one after the other for a bounded time on its seed
# corpus plus fresh mutations. Fails when a target finds a crash, a leak, undefined behaviour or a broken
# round trip; the input that did it is kept in build/fuzz/findings/TARGET/.
#   fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 600); TARGET e.g. DesktopEntry (default all)
#   fuzz.sh --seeds                  writes the seed corpus again with the program's own writers
# New inputs found during a run go to build/fuzz/corpus/TARGET, so a longer run continues where the last
# one stopped; the corpus in tests/fuzz/corpus is only read.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Through ccache when there is one (the compiler on PATH may be a plain clang), so a second build is quick.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-3}"

if [ "${1:-}" = "--seeds" ]; then
  # Files already in the corpus (minimized findings among them) stay.
  build/fuzz/tests/fuzz/velmora_fuzz_seeds tests/fuzz/corpus
  exit 0
fi
seconds="${1:-600}"
shift || true

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in tests/fuzz/corpus/*/; do
    targets+=("$(basename "$folder")")
  done
fi

failed=()
for target in "${targets[@]}"; do
  program="build/fuzz/tests/fuzz/fuzz_$target"
  work="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  log="build/fuzz/logs/$target.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$findings/")
  if [ -f "tests/fuzz/dict/$target.dict" ]; then
    options+=(-dict="tests/fuzz/dict/$target.dict")
  fi
  if ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$program" "${options[@]}" "$work" "tests/fuzz/corpus/$target" \
      >"$log" 2>&1; then
    summary="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)"
    echo "fuzz $target: ok  ${summary:-(no summary)}"
  else
    echo "fuzz $target: FAILED (log: $log, input: $findings/)" >&2
    grep -E 'ERROR|fuzz property broken|SUMMARY|Test unit written' "$log" | head -8 >&2 || true
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
