#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to be built and played ("play"), or that and what its tests,
# checks and benchmarks need ("test", the default); safe to run again.
set -euo pipefail

PLAY=(
  build-essential cmake ninja-build git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev
  python3 python3-cairo python3-fonttools lame
  fonts-wqy-zenhei xclip xdg-utils
)
TEST=(
  lld clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless clang-14 libclang-rt-14-dev
  xvfb xdotool imagemagick desktop-file-utils appstream man-db
)

case "${1:-test}" in
  play) PACKAGES=("${PLAY[@]}") ;;
  test) PACKAGES=("${PLAY[@]}" "${TEST[@]}") ;;
  *) echo "setup: usage: setup.sh [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: installing packages needs root or sudo; install these and run again: ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
