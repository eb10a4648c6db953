#!/usr/bin/env bash
# Builds and runs the transformation benchmark once (default preset). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target velmora_transform_bench
build/default/bench/transform/velmora_transform_bench "$@"
