#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR puts every file in its place, and
# the installed viewer runs from there: started by its command, it finds its
# translations beside it, shows its window and ends cleanly when asked to.
set -euo pipefail
BUILD=$1 DIR=$2 PREFIX=$3 BINDIR=$4 LIBDIR=$5 DATADIR=$6 DOCDIR=$7
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$DIR"
mkdir -p "$DIR"
root="$DIR/root"
at() { case "$1" in /*) echo "$root$1" ;; *) echo "$root$PREFIX/$1" ;; esac; }

DESTDIR="$root" cmake --install "$BUILD" > "$DIR/install.log" || fail "install: $(cat "$DIR/install.log")"
[ -z "$(find "$PREFIX" -newer "$DIR/install.log" -name 'Velmor2_MediaPlayer' 2>/dev/null)" ] ||
  fail "installed outside DESTDIR"

viewer="$(at "$BINDIR")/Velmor2_MediaPlayer"
programs="$(at "$LIBDIR")/velmor"
[ -x "$viewer" ] || fail "no viewer command at $viewer"
[ "$(readlink -f "$viewer")" = "$(readlink -f "$programs/Velmor2_MediaPlayer")" ] ||
  fail "the command is not the viewer in $programs"
[ -x "$programs/KV_MediaPlayer" ] || fail "no engine beside the viewer"
for code in ko en ja; do
  [ -f "$programs/velmor_mediaplayer_$code.qm" ] || fail "no $code translation"
done
[ -f "$programs/doc/velmor_player.html" ] || fail "no documentation page"
[ -f "$(at "$DOCDIR")/README.md" ] || fail "no README"
desktop="$(at "$DATADIR")/applications/velmor-player.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop entry not valid"
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[ "$(basename "$viewer")" = "$exec_name" ] || fail "the entry starts $exec_name"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$(at "$DATADIR")/pixmaps/$icon.png" ] || fail "no icon $icon"

# The installed viewer, as a desktop starts it: from the home folder, by its
# command, here in Japanese.
[ -n "${DISPLAY:-}" ] || { echo "needs an X server"; exit 77; }
home="$DIR/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
cd "$home"
HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/.config" \
  LANG=ja_JP.UTF-8 LC_ALL= "$viewer" > "$DIR/viewer.log" 2>&1 &
pid=$!
shown=""
for _ in $(seq 600); do
  shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  [ -n "$shown" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || { kill -9 "$pid" 2>/dev/null; fail "no window: $(cat "$DIR/viewer.log")"; }
[ "$(readlink -f /proc/$pid/exe)" = "$(readlink -f "$programs/Velmor2_MediaPlayer")" ] ||
  { kill -9 "$pid"; fail "not the installed viewer"; }
# Qt maps a translation file while it is loaded.
grep -q "$programs/velmor_mediaplayer_ja.qm" "/proc/$pid/maps" ||
  { kill -9 "$pid"; fail "the Japanese translation is not loaded"; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "ended with $status: $(cat "$DIR/viewer.log")"
echo "installed and ran from $root"
