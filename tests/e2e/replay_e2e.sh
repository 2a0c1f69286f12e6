#!/usr/bin/env bash
# End to end: a walk through the town recorded against the stand-in server
# (walk_route.txt), then replayed twice with the server gone. Each replay ends where the
# walk did, with the same journal, the same world and the same last screenshot bit for
# bit; the recording holds no password; a client killed while recording leaves a file
# that replays; one from another version is refused.
#   replay_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(dirname "$0")

source "$here/e2e_lib.sh"
e2e_begin replay
e2e_generate
e2e_start_server
e2e_auto_login localhost

timeout 150 "$client_bin" --home "$work/install" --headless --echo-journal --run-for 120 \
  --dump-world --screenshot "$work/recorded.png" --input-script "$here/walk_route.txt" \
  --record "$work/walk.kvrec" >"$work/client.out" 2>"$work/client.err" ||
  fail "the recorded run failed"
grep -q '^player .* at 1133,1155,0$' "$work/client.out" || fail "the recorded walk went astray"

# A client killed while it records leaves a file that replays up to its last record.
"$client_bin" --home "$work/install" --headless --echo-journal --run-for 60 \
  --record "$work/killed.kvrec" >"$work/client-killed.out" 2>"$work/client-killed.err" &
killed_pid=$!
for _ in $(seq 1200); do
  grep -qF "Welcome to the demo town of Ashford." "$work/client-killed.out" && break
  kill -0 "$killed_pid" 2>/dev/null || fail "the client to be killed ended by itself"
  sleep 0.05
done
kill -KILL "$killed_pid"
wait "$killed_pid" 2>/dev/null || true
e2e_stop_server

# The coded password of e2e_auto_login, and the plain one.
! grep -qaF -e 'r?r:}%' -e 'e2e-pw' "$work/walk.kvrec" || fail "the recording holds the password"

# The second replay's player presses keys of their own: F12 takes a screenshot, the rest
# (a step, a spoken line) is ignored, so the replay still ends the same.
printf '%s\n' 'world+1000 key 0x7B' 'world+1100 key 0x26' 'world+1200 text hello' \
  'world+1300 key 0x0D' >"$work/player.txt"
player_input=()
for run in 1 2; do
  [ "$run" = 1 ] || player_input=(--input-script "$work/player.txt")
  timeout 120 "$client_bin" --home "$work/install" --headless --echo-journal --dump-world \
    --screenshot "$work/replay$run.png" --replay "$work/walk.kvrec" --replay-speed 50 \
    "${player_input[@]}" >"$work/client-replay$run.out" 2>"$work/client-replay$run.err" ||
    fail "replay $run failed"
  diff "$work/client.out" "$work/client-replay$run.out" >"$work/replay$run.diff" ||
    fail "replay $run: the journal or the world differs: $(head -20 "$work/replay$run.diff")"
  cmp -s "$work/recorded.png" "$work/replay$run.png" ||
    fail "replay $run: the last screenshot differs from the recorded one"
done
shot=$(sed -n 's/^kelvane: Screenshot saved to \(.*\)\.$/\1/p' "$work/client-replay2.err")
[ -n "$shot" ] && [ -s "$shot" ] ||
  fail "the player's F12 in a replay saved no screenshot: $(cat "$work/client-replay2.err")"

# Under --trace, what the replay would have sent shows as not sent.
timeout 120 "$client_bin" --home "$work/install" --headless --echo-journal --trace \
  --replay "$work/killed.kvrec" --replay-speed 50 >"$work/client-replay-killed.out" \
  2>"$work/client-replay-killed.err" || fail "the recording of a killed client was refused"
grep -qF "Welcome to the demo town of Ashford." "$work/client-replay-killed.out" ||
  fail "the recording of a killed client did not replay up to its world"
grep -qF "[trace] not sent 0x80 len 62 account login (a replay sends nothing)" \
  "$work/client-replay-killed.err" || fail "the replay's trace does not show the login unsent"
! grep -q "^\[trace\] send " "$work/client-replay-killed.err" ||
  fail "the replay's trace says it sent: $(grep -m1 '^\[trace\] send ' "$work/client-replay-killed.err")"

# The same recording stamped with another version is refused, naming both.
python3 - "$work/walk.kvrec" "$work/other.kvrec" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
version = data.index(b"1.25.35")
open(sys.argv[2], "wb").write(data[:version] + b"1.25.34" + data[version + 7:])
PY
status=0
"$client_bin" --home "$work/install" --headless --replay "$work/other.kvrec" \
  >"$work/client-other.out" 2>"$work/client-other.err" || status=$?
[ "$status" -eq 2 ] || fail "a recording of another version was played (status $status)"
grep -qF "recorded by Kelvane Online 1.25.34" "$work/client-other.err" ||
  fail "the refusal does not say why: $(cat "$work/client-other.err")"
echo "replay e2e: ok"
