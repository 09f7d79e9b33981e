#!/usr/bin/env bash
# The demo card holds what the viewer's scan lists and what playing needs.
set -euo pipefail
MAKE_CARD=$1
READ_INDEX=$2
DIR=$3
rm -rf "$DIR"
mkdir -p "$DIR"
fail() { echo "FAIL: $*"; exit 1; }

printed=$("$MAKE_CARD" --out "$DIR/card" --recordings 5 --seconds 3 2>"$DIR/progress")
[ "$printed" = "$DIR/card/recording" ] || fail "printed '$printed'"
# Progress on standard error: one line per recording, the last one 5 of 5.
[ "$(grep -c '^make_demo_card: recording [1-5] of 5 written$' "$DIR/progress")" = 5 ] ||
  fail "progress: $(cat "$DIR/progress")"
grep -q 'recording 5 of 5 written' "$DIR/progress" || fail "no last progress line"
for sub in normal event user parking; do
  [ -d "$DIR/card/recording/$sub" ] || fail "no folder $sub"
done

fronts=$(find "$DIR/card/recording" -name '*_ch0.avi' -o -name '*_ch0.mp4' | sort)
[ "$(echo "$fronts" | wc -l)" = 5 ] || fail "not five front recordings"
[ -n "$(find "$DIR/card/recording/event" -name 'e_????_??_??_??_??_??_ch0.mp4')" ] || fail "event name"
[ -n "$(find "$DIR/card/recording/user" -name 'u_????_??_??_??_??_??_ch0.avi')" ] || fail "user name"
for f in $fronts; do
  [ "$(stat -c %s "$f")" -gt 1048576 ] || fail "$f is too small to be listed"
  # The rear file carries the same stamp or the next second.
  ext=${f##*.}
  base=$(basename "$f" "_ch0.$ext")
  stampsec=$(date -u -d "$(echo "${base#?_}" | sed -E 's/^([0-9]{4})_([0-9]{2})_([0-9]{2})_([0-9]{2})_([0-9]{2})_([0-9]{2})$/\1-\2-\3 \4:\5:\6/')" +%s)
  found=0
  for d in 0 1; do
    s=$(date -u -d "@$((stampsec + d))" +%Y_%m_%d_%H_%M_%S)
    ls "$(dirname "$f")"/*"${s}_ch1.$ext" >/dev/null 2>&1 && found=1
  done
  [ $found = 1 ] || fail "no rear recording for $f"
done

# Telemetry where the camera puts it: companions in "data" (and one beside the
# video), boxes inside the MP4 recordings, none for the parking recording.
rec="$DIR/card/recording"
korv=$(find "$rec/normal/data" -name '*_ch0.korv')
[ -n "$korv" ] || fail "no companion in normal/data"
[ -n "$(find "$rec/user" -maxdepth 1 -name 'u_*_ch0.korv')" ] || fail "no companion beside the user recording"
awk -F, 'NF != 5 { exit 1 }' "$korv" || fail "a companion line without five fields"
grep -q '^1,' "$korv" && grep -q '^2,' "$korv" || fail "companion without both record types"
for f in $(find "$rec" -name '*_ch0.mp4'); do
  grep -q gxyz "$f" && grep -q fram "$f" || fail "$f has no telemetry boxes"
done
[ -z "$(find "$rec/parking" -name '*.korv' -o -name '*.mp4')" ] || fail "the parking recording has telemetry"

head -c 31 "$DIR/card/conf/bbox.cfg" | grep -q '^# korvane configuration file$' || fail "bbox.cfg header"
[ "$(grep -c ' = ' "$DIR/card/conf/bbox.cfg")" = 55 ] || fail "bbox.cfg has not 55 key lines"

# Front and rear pictures tell their channel by the painted index.
if command -v ffmpeg >/dev/null; then
  rear=$(find "$DIR/card/recording/event" -name '*_ch1.mp4' | head -1)
  front=$(find "$DIR/card/recording/event" -name '*_ch0.mp4' | head -1)
  ffmpeg -v error -y -i "$front" -vf "select=eq(n\,10)" -frames:v 1 "$DIR/front.png"
  ffmpeg -v error -y -i "$rear" -vf "select=eq(n\,10)" -frames:v 1 "$DIR/rear.png"
  [ "$("$READ_INDEX" "$DIR/front.png")" = 10 ] || fail "front frame 10"
  [ "$("$READ_INDEX" "$DIR/rear.png")" = 5010 ] || fail "rear frame 10"
fi

if "$MAKE_CARD" --out "$DIR/x" --seconds nine 2>/dev/null; then fail "bad number accepted"; fi
if "$MAKE_CARD" --recordings 2 2>/dev/null; then fail "no --out accepted"; fi
echo OK
