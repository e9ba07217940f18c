#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game, its content generator and its tests need; safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git clang-format clang-tidy
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  default-jdk-headless
  python3 python3-cairo python3-fonttools lame sox
  fonts-wqy-zenhei
  xvfb xdotool imagemagick xclip desktop-file-utils appstream man-db
)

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
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
