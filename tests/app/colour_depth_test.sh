#!/usr/bin/env bash
# On an 8-bit desktop (an X server at depth 8) the client, which cannot open its window
# there, refuses to start with the colour-mode message and exit status 1; it never plays
# on without a window. Skipped (77) where no Xvfb is installed.
#   colour_depth_test.sh KELVANE_DATA KELVANE
set -u
DATA=$1 CLIENT=$2
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
DIR=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$DIR"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in "$DIR"/*.out "$DIR"/*.err "$DIR"/*.log; do
    [ -f "$f" ] && { echo "---- $f"; tail -n 20 "$f"; }
  done
  exit 1
}
"$DATA" generate --out "$DIR/install" >/dev/null || fail "generate"
sed -i 's/^autoLogIn=.*/autoLogIn=off/' "$DIR/install/kv.cfg"

# The server writes its display number once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp 3>"$DIR/display" 2>"$DIR/xvfb.log" &
xvfb=$!
until [ -s "$DIR/display" ]; do
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done

DISPLAY=":$(head -n 1 "$DIR/display")" SDL_VIDEODRIVER=x11 \
  timeout -s KILL 150 "$CLIENT" --home "$DIR/install" --run-for 5 \
  >"$DIR/client.out" 2>"$DIR/client.err"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -q "requires that Windows be in 16-bit color mode" "$DIR/client.err" ||
  fail "no colour-mode message"
grep -q "Error: Color Mode" "$DIR/client.err" || fail "no colour-mode title"
echo "PASS"
