#!/usr/bin/env bash
# End to end: kelvane-server on loopback and the headless client logging in by itself
# until it stands in the world.
#   login_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE MODE
# MODE normal: the login server named by host name (seed, cipher, relay, compression);
# standalone: named by number (no seed, no cipher), the server telling so by itself;
# standalone-forced: the same with the server started with --standalone;
# walk: normal, then keys from walk_route.txt walk through the town and into a wall,
# and client and server must agree on where the player ends.
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
mode=$4
# The client leaves by itself (Alt+F4 from its input script) a while after it enters the
# world; --run-for only bounds a run that never gets there.
run_seconds=${KV_E2E_SECONDS:-120}

E2E_LABEL=$mode
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin e2e
e2e_generate
server_args=()
[ "$mode" = standalone-forced ] && server_args+=(--standalone)
e2e_start_server "${server_args[@]}"

printf 'world+2000 key 0x73 alt\n' >"$work/stay.txt"
script="$work/stay.txt"
case "$mode" in
  normal) host=localhost ;;
  walk)
    host=localhost
    script="$(dirname "$0")/walk_route.txt"
    ;;
  standalone | standalone-forced) host=127.0.0.1 ;;
  *) fail "unknown mode" ;;
esac
e2e_auto_login "$host"

status=0
started=$SECONDS
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --run-for "$run_seconds" --dump-world --screenshot "$work/shot.png" --input-script "$script" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
# The script ends the run well within a minute; the keep-alive check below relies on it.
[ $((SECONDS - started)) -lt 60 ] || fail "the script did not end the run (Alt+F4 lost?)"

grep -qF "Welcome to Kelvane Online!" "$work/client.out" ||
  fail "the client did not reach the world"
grep -qF "Welcome to the demo town of Ashford." "$work/client.out" ||
  fail "the server's welcome line was not shown"

# The model holds the player at the start, the town around it and the server's objects.
if [ "$mode" = walk ]; then
  grep -q '^player .* at 1133,1155,0$' "$work/client.out" ||
    fail "the player did not walk the route to the bank wall: $(grep '^player' "$work/client.out")"
else
  grep -q '^player .* at 1144,1156,0$' "$work/client.out" || fail "the player is not at the start"
fi
grep -Eq '^land [1-9][0-9]* statics [1-9][0-9]* ' "$work/client.out" ||
  fail "no land or statics around the player"
grep -q '^container .* at 1141,1150,0$' "$work/client.out" || fail "the chest is missing"
grep -q '^multi ' "$work/client.out" || fail "the cottage multi is missing"
# From the bank's corner only the crier and the guard are sure to be in view; the baker
# wanders in and out of it, and the innkeeper and the smith stay beyond it.
townsfolk=3
[ "$mode" = walk ] && townsfolk=2
[ "$(grep -c '^mobile ' "$work/client.out")" -ge $townsfolk ] || fail "the townsfolk are missing"

# The screenshot shows the town: a blank 640 x 480 picture compresses to a few hundred
# bytes, the town square with its people and houses to well over 100 KB.
shot_size=$(stat -c %s "$work/shot.png" 2>/dev/null || echo 0)
[ "$shot_size" -gt 50000 ] || fail "the screenshot is blank or missing ($shot_size bytes)"

# The script leaves (Alt+F4) seconds after entering the world, so no keep-alive may have
# come: the first one waits more than 60 s after the game login (the server logs each).
if grep -q 'keep-alive .* received' "$work/server.err"; then
  fail "a keep-alive came within the first minute: $(grep 'keep-alive' "$work/server.err")"
fi

# The server keeps the new account and stops cleanly.
e2e_stop_server
grep -q '^account e2e ' "$work/install/server-accounts.txt" || fail "the account was not kept"
if [ "$mode" = walk ]; then
  # The server keeps where the character left the world: the same cell.
  grep -Eq '^character 0 e2e .* 1133 1155 0 [0-9]+$' "$work/install/server-accounts.txt" ||
    fail "the server disagrees: $(grep '^character' "$work/install/server-accounts.txt")"
fi
echo "e2e login ($mode): the client reached the world"
