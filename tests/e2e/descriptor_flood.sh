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
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-flood.XXXXXX")
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for f in server.out server.err client.out client.err; do
    [ -f "$work/$f" ] && { echo "---- $f"; tail -n 30 "$work/$f"; }
  done
  exit 1
}

# This shell holds the flood's descriptors; the server gets the usual limit.
ulimit -n $((flood + 200)) 2>/dev/null || fail "cannot raise this shell's descriptor limit"
"$data_tool" generate --out "$work/install" >/dev/null || fail "kelvane-data generate"
(ulimit -n 1024 && exec "$server_bin" --home "$work/install" --login-port 0 --game-port 0 \
  --verbose >"$work/server.out" 2>"$work/server.err") &
server_pid=$!
for _ in $(seq 200); do
  grep -q '^game port ' "$work/server.out" 2>/dev/null && break
  kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
  sleep 0.05
done
login_port=$(sed -n 's/^login port //p' "$work/server.out")
[ -n "$login_port" ] || fail "the server printed no login port"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$server_pid/stat"; }
started_ticks=$(cpu_ticks)
started=$SECONDS
for _ in $(seq "$flood"); do
  exec {fd}<>"/dev/tcp/127.0.0.1/$login_port" || fail "connection refused during the flood"
done

printf 'LoginServer=127.0.0.1,%s\n' "$login_port" >"$work/install/login.cfg"
cat >>"$work/install/kv.cfg" <<'CFG'
AcctID=e2e
AcctPassword=r?r:}%
RememberAcctPW=yes
autoLogIn=on
DefaultChar=0
CFG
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
