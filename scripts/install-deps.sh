#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run again.
#   install-deps.sh            everything: build, tests, end-to-end tests and benchmarks
#   install-deps.sh --program  only what building and running the program needs
set -euo pipefail

program_packages=(
  build-essential cmake ninja-build pkg-config
  libicu-dev libpcre2-dev nlohmann-json3-dev
  qt6-base-dev libgl-dev libxcb1-dev libxcb-xtest0-dev
  fonts-dejavu-core
  breeze-icon-theme libqt6svg6
  xdg-utils
)
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libqscintilla2-qt6-dev
  xvfb xauth x11-utils x11-xserver-utils xclip xdotool dbus matchbox-window-manager
  trayer python3 python3-dbus python3-gi zenity
  grep coreutils
)

packages=("${program_packages[@]}")
if [ "${1:-}" != "--program" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
