#!/usr/bin/env bash
# The run script's demo card step: progress while the card is made in a
# visible folder of the home, then the recording folder to choose, once; a
# second run only prints it; a card left where earlier versions made it is
# moved there instead of made again.
set -euo pipefail
SCRIPT=$1
BUILD=$2
DIR=$3
rm -rf "$DIR"
mkdir -p "$DIR/home"
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$DIR/home"
unset XDG_CACHE_HOME
card="$HOME/velmor-demo-card/recording"
said="Demo card: $card (press Open and choose this recording folder)"

out=$(bash "$SCRIPT" "$BUILD" --recordings 2 --seconds 3 2>&1)
[ "$(grep -c 'recording [12] of 2 written' <<<"$out")" = 2 ] || fail "no progress: $out"
[ "$(grep -c "$card" <<<"$out")" = 1 ] || fail "the path is not printed once: $out"
[ "$(tail -n 1 <<<"$out")" = "$said" ] || fail "last line: $out"
[ -d "$card/normal" ] || fail "no card at $card"
[ ! -e "$HOME/velmor-demo-card.partial" ] || fail "a partial card is left"

again=$(bash "$SCRIPT" "$BUILD" 2>&1)
[ "$again" = "$said" ] || fail "second run: $again"

# A card of an earlier version, in the hidden cache folder.
mkdir -p "$HOME/.cache/velmor-demo"
mv "$HOME/velmor-demo-card" "$HOME/.cache/velmor-demo/card"
moved=$(bash "$SCRIPT" "$BUILD" 2>&1)
[ "$moved" = "$said" ] || fail "moving the old card: $moved"
[ -d "$card/normal/data" ] || fail "the old card was not moved to $card"
[ ! -e "$HOME/.cache/velmor-demo/card" ] || fail "the old card is left behind"
echo OK
