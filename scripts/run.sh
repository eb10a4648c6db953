#!/usr/bin/env bash
# Sets up, builds and starts Velmora on the user's display. Only what the program needs is installed and
# built (build/program); arguments are passed on to the program (collection files, --minimized).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --program
cmake --preset program >/dev/null
cmake --build --preset program
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set); Velmora is a desktop program for X11" >&2
  exit 1
fi
exec build/program/src/app/velmora "$@"
