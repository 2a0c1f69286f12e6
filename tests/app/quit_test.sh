#!/usr/bin/env bash
# The ways out of a headless client on a generated install, each a normal tear-down (exit
# status 0, the screenshot and the world dump written): SIGTERM, SIGINT, and Alt+F4 from
# an input script, which asks to close the window as a window manager's close button does.
#   quit_test.sh KELVANE_DATA KELVANE
set -u
DATA=$1 CLIENT=$2
DIR=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$DIR"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in "$DIR"/*.out "$DIR"/*.err; do [ -f "$f" ] && { echo "---- $f"; tail -n 20 "$f"; }; done
  exit 1
}
"$DATA" generate --out "$DIR/install" >/dev/null || fail "generate"
# No server is needed: automatic login stays off.
sed -i 's/^autoLogIn=.*/autoLogIn=off/' "$DIR/install/kv.cfg"

# Leaves by itself within the bound, or is killed and fails.
run_client() {  # run_client NAME [args...]
  local name=$1
  shift
  timeout -s KILL 150 "$CLIENT" --home "$DIR/install" --headless --echo-journal --dump-world \
    --screenshot "$DIR/$name.png" "$@" >"$DIR/$name.out" 2>"$DIR/$name.err" &
  pid=$!
}

check_torn_down() {  # check_torn_down NAME STATUS
  [ "$2" -eq 0 ] || fail "$1: exit status $2"
  [ -s "$DIR/$1.png" ] || fail "$1: no screenshot at exit"
  grep -q '^land [0-9]* statics ' "$DIR/$1.out" || fail "$1: no world dump at exit"
}

for signal in TERM INT; do
  run_client "$signal"
  # Waits for the client to be running, however long start-up takes.
  until grep -qF "KV Version 1.25.35." "$DIR/$signal.out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "$signal: the client ended before the signal"
    sleep 0.05
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  pid=""
  check_torn_down "$signal" "$status"
done

printf '0 key 0x73 alt\n' >"$DIR/alt-f4.txt"
run_client alt-f4 --input-script "$DIR/alt-f4.txt"
status=0
wait "$pid" || status=$?
pid=""
check_torn_down alt-f4 "$status"
echo PASS
