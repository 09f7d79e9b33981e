#!/usr/bin/env bash
# The run script's demo card step: progress while the card is made, then its
# path, once; a second run only prints the path.
set -euo pipefail
SCRIPT=$1
BUILD=$2
DIR=$3
rm -rf "$DIR"
mkdir -p "$DIR"
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CACHE_HOME="$DIR/cache"
card="$DIR/cache/velmor-demo/card/recording"

out=$(bash "$SCRIPT" "$BUILD" --recordings 2 --seconds 3 2>&1)
[ "$(grep -c 'recording [12] of 2 written' <<<"$out")" = 2 ] || fail "no progress: $out"
[ "$(grep -c "$card" <<<"$out")" = 1 ] || fail "the path is not printed once: $out"
[ "$(tail -n 1 <<<"$out")" = "Demo card: $card (choose it with the open button)" ] ||
  fail "last line: $out"
[ -d "$card/normal" ] || fail "no card at $card"
[ ! -e "$DIR/cache/velmor-demo/card.partial" ] || fail "a partial card is left"

again=$(bash "$SCRIPT" "$BUILD" 2>&1)
[ "$again" = "Demo card: $card (choose it with the open button)" ] || fail "second run: $again"
echo OK
