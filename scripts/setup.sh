#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the game needs to be built and played ("play"), or that and what its tests,
# checks and benchmarks need ("test", the default), which includes the arm64 cross-build and its emulator
# ("arm64" alone); safe to run again.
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

# The phone's CPU: Debian's cross toolchain, the emulator and the :arm64 libraries the game links. The JACK
# flavour is named because apt cannot choose between the two for a second architecture on its own.
ARM64=(
  crossbuild-essential-arm64 qemu-user-static dpkg-dev
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libjack-dev:arm64 libjack0:arm64 libpng-dev:arm64 libpugixml-dev:arm64 libsqlite3-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
)
# Debian's arm64 Box2D fuses multiply-adds, so the arm64 build compiles the same release from Debian's
# source package with the game's flags; it is unpacked here, beside the builds.
BOX2D_SRC=build/deps/box2d-2.4.1
BOX2D_VERSION=2.4.1

case "${1:-test}" in
  play) PACKAGES=("${PLAY[@]}"); WANT_ARM64=0 ;;
  test) PACKAGES=("${PLAY[@]}" "${TEST[@]}"); WANT_ARM64=1 ;;
  arm64) PACKAGES=(); WANT_ARM64=1 ;;
  *) echo "setup: usage: setup.sh [play|test|arm64]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
need_root() {
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null 2>&1; then
    echo "setup: $1 needs root or sudo" >&2
    exit 1
  fi
}
export DEBIAN_FRONTEND=noninteractive

if [ "$WANT_ARM64" -eq 1 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    need_root "adding the arm64 architecture"
    echo "setup: adding the arm64 architecture"
    $SUDO dpkg --add-architecture arm64
  fi
  PACKAGES+=("${ARM64[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

updated=0
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  need_root "installing packages (install these and run again: ${missing[*]})"
  $SUDO apt-get update -qq
  updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$WANT_ARM64" -eq 1 ] && [ ! -f "$BOX2D_SRC/src/CMakeLists.txt" ]; then
  # Source packages come from the same archive as the binary ones: a deb-src entry beside each deb one.
  if ! apt-get source --print-uris box2d >/dev/null 2>&1; then
    need_root "enabling Debian's source packages"
    echo "setup: enabling Debian's source packages"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && grep -q '^Types:.*\bdeb\b' "$f" || continue
      sed -e 's/^Types:.*/Types: deb-src/' "$f" | $SUDO tee "/etc/apt/sources.list.d/src-$(basename "$f")" >/dev/null
    done
    if [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $SUDO tee /etc/apt/sources.list.d/src-list.list >/dev/null
    fi
    updated=0
  fi
  [ "$updated" -eq 1 ] || $SUDO apt-get update -qq
  echo "setup: unpacking Box2D $BOX2D_VERSION from Debian's source package into $BOX2D_SRC"
  rm -rf build/deps/box2d-src
  mkdir -p build/deps/box2d-src
  (cd build/deps/box2d-src && apt-get source -qq box2d >/dev/null) || { echo "setup: apt-get source box2d failed" >&2; exit 1; }
  dir=$(find build/deps/box2d-src -mindepth 1 -maxdepth 1 -type d -name "box2d-$BOX2D_VERSION" | head -1)
  [ -n "$dir" ] || { echo "setup: Debian's box2d source is not $BOX2D_VERSION" >&2; exit 1; }
  rm -rf "$BOX2D_SRC"
  mv "$dir" "$BOX2D_SRC"
  rm -rf build/deps/box2d-src
fi
