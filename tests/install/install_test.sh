#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder as a package would, checks that every file lands where the
# desktop expects it, validates the desktop entry and the AppStream metainfo, and runs the installed
# program headless on the installed content. Usage: install_test.sh BUILD_DIR STAGE_DIR
set -uo pipefail
BUILD=$1
STAGE=$2
rm -rf "$STAGE"
cmake --install "$BUILD" --prefix "$STAGE/usr" >"$STAGE.log" 2>&1 || { echo "FAIL: cmake --install: $(tail -3 "$STAGE.log")"; exit 1; }
failures=0
id=org.orbitsprint.OrbitSprint
for f in usr/bin/orbit-sprint \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/man/man6/orbit-sprint.6 \
         usr/share/doc/orbit-sprint/LICENSE usr/share/doc/orbit-sprint/LICENSES.md \
         usr/share/doc/orbit-sprint/fallback_cjk.COPYING \
         usr/share/orbit-sprint/Resources/content.manifest usr/share/orbit-sprint/Resources/fonts/04b_19.ttf \
         usr/share/orbit-sprint/Resources/ui/ccb/gamelayer.ccbi; do
  [ -s "$STAGE/$f" ] || { echo "FAIL: not installed: $f"; failures=1; }
done
for f in contact-sheet.png .content-stamp; do
  [ ! -e "$STAGE/usr/share/orbit-sprint/Resources/$f" ] || { echo "FAIL: build-only file installed: $f"; failures=1; }
done
desktop-file-validate "$STAGE/usr/share/applications/$id.desktop" || { echo "FAIL: desktop entry"; failures=1; }
appstreamcli validate --no-net "$STAGE/usr/share/metainfo/$id.metainfo.xml" >"$STAGE.appstream" 2>&1 ||
  { echo "FAIL: metainfo: $(cat "$STAGE.appstream")"; failures=1; }
# Each screenshot the metainfo names is a picture in docs/screenshots of the stated size.
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
shots=$(grep -o '<image type="source" width="[0-9]*" height="[0-9]*">[^<]*' "$STAGE/usr/share/metainfo/$id.metainfo.xml")
[ -n "$shots" ] || { echo "FAIL: metainfo names no screenshots"; failures=1; }
while read -r line; do
  [ -n "$line" ] || continue
  size=$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/' <<<"$line")
  file="$SOURCE/docs/screenshots/$(basename "${line##*>}")"
  [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "$size" ] ||
    { echo "FAIL: metainfo screenshot ${line##*>}: no $size picture at $file"; failures=1; }
done <<<"$shots"
man -l "$STAGE/usr/share/man/man6/orbit-sprint.6" >/dev/null 2>&1 || { echo "FAIL: man page"; failures=1; }
# The installed program finds the installed content by itself (no build path needed).
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$STAGE/usr/bin/orbit-sprint" --headless --frames 20 \
  --data-dir "$STAGE/data" --screenshot "$STAGE/shot.png" 2>"$STAGE/run.log" ||
  { echo "FAIL: installed program: $(cat "$STAGE/run.log")"; failures=1; }
grep -q "missing" "$STAGE/run.log" && { echo "FAIL: installed program: $(cat "$STAGE/run.log")"; failures=1; }
[ -s "$STAGE/shot.png" ] || { echo "FAIL: no screenshot from the installed program"; failures=1; }
[ "$failures" -eq 0 ] && echo "PASS install: $(find "$STAGE/usr" -type f | wc -l) files"
exit "$failures"
