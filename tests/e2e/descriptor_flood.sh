#!/usr/bin/env bash
# The stand-in server at its descriptor limit: started with 1024 descriptors, it gets
# 1100 connections that never send a byte; a real client must still log in by itself
# while they are held, and the server must not spin (its CPU time over the run stays a
# small part of the time that passed).
#   descriptor_flood.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
flood=1100
source "$(dirname "$0")/e2e_lib.sh"
e2e_begin flood

# This shell holds the flood's descriptors; the server gets the usual limit.
ulimit -n $((flood + 200)) 2>/dev/null || fail "cannot raise this shell's descriptor limit"
e2e_generate
E2E_SERVER_FDS=1024 e2e_start_server

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$server_pid/stat"; }
started_ticks=$(cpu_ticks)
started=$SECONDS
for _ in $(seq "$flood"); do
  exec {fd}<>"/dev/tcp/127.0.0.1/$login_port" || fail "connection refused during the flood"
done

e2e_auto_login 127.0.0.1
printf 'world+2000 key 0x73 alt\n' >"$work/stay.txt"
status=0
timeout 150 "$client_bin" --home "$work/install" --headless --echo-journal --run-for 120 \
  --input-script "$work/stay.txt" >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
grep -qF "Welcome to the demo town of Ashford." "$work/client.out" ||
  fail "the client did not reach the world during the flood"

# A spinning server burns a whole core; give it a fifth at most, with a second's slack.
elapsed=$((SECONDS - started))
used=$(($(cpu_ticks) - started_ticks))
hz=$(getconf CLK_TCK)
[ $((used * 5)) -le $(((elapsed + 1) * hz)) ] ||
  fail "the server used $used ticks of CPU in $elapsed s ($hz ticks a second)"
grep -q 'accepting paused\|closed to free a descriptor' "$work/server.err" ||
  fail "the server never reached its descriptor limit"
echo "descriptor flood: $flood idle connections held, the client logged in;" \
  "the server used $used ticks in $elapsed s"
