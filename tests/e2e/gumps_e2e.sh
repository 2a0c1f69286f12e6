#!/usr/bin/env bash
# End to end: windows from the stand-in server, handled as a player would with the
# headless client (tests/e2e/gump_route.txt): a sign opens, is dragged by its frame and
# closed with a right click; the death menu opens and its first button answers it; a
# kick opens the server's notice and "Connection lost", each closed with Return. The
# [Gump] lines, the F12 screenshots and the journal show it. A second run restores the
# window layout the first one saved.
#   gumps_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-120}

source "$here/e2e_lib.sh"
e2e_begin gumps
e2e_generate
e2e_start_server
e2e_auto_login

run_client() {  # run_client SCRIPT OUT ERR
  local status=0
  timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless \
    --echo-journal --echo-gumps --run-for "$run_seconds" --input-script "$1" \
    >"$work/$2" 2>"$work/$3" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status"
}

run_client "$here/gump_route.txt" client.out client.err
out="$work/client.out"

# The windows, in the order the route opens and closes them.
expected=(
  'open CSignGump 0x[0-9A-F]{8} 170 93 300 200 "Ashford Notice Board"'
  'close CSignGump 0x[0-9A-F]{8}'
  'open CDeathMenuGump 0x00000000 180 190 280 100 "Play As Ghost"'
  'close CDeathMenuGump 0x00000000'
  'open CWaitingGump 0x00000000 121 102 398 276 "The client could not attach to the game server\.'
  'open CWaitingGump 0x00000000 235 185 170 110 "Connection lost"'
  'close CWaitingGump 0x00000000'
  'close CWaitingGump 0x00000000'
)
mapfile -t lines < <(grep '^\[Gump\] ' "$out" | sed 's/^\[Gump\] //')
[ "${#lines[@]}" -eq "${#expected[@]}" ] ||
  fail "expected ${#expected[@]} [Gump] lines, got ${#lines[@]}: $(grep '^\[Gump\]' "$out")"
for i in "${!expected[@]}"; do
  [[ "${lines[$i]}" =~ ^${expected[$i]} ]] || fail "[Gump] line $((i + 1)): '${lines[$i]}'"
done

# The right click closed the sign before the death menu opened; both message boxes were
# gone (closed with Return) before the last F12, not at exit.
shots=$(grep -c '^Screenshot saved to ' "$out" || true)
[ "$shots" -eq 3 ] || fail "expected three F12 screenshots, got $shots"
last_shot=$(grep -n '^Screenshot saved to ' "$out" | tail -n 1 | cut -d: -f1)
closes_before=$(head -n "$last_shot" "$out" | grep -c '^\[Gump\] close CWaitingGump' || true)
[ "$closes_before" -eq 2 ] || fail "the message boxes were not closed with Return"
grep -q 'chose 1 and is resurrected' "$work/server.err" ||
  fail "the death menu's answer did not reach the server"
grep -q 'kicked at the player' "$work/server.err" || fail "the kick spot was not reached"

# The drag moved the sign by (40, 30): the same picture, 40 right and 30 down.
shot1="$work/install/screenshot0001.png"
shot2="$work/install/screenshot0002.png"
python3 "$here/png_region.py" "$shot1" 230 193 "$shot2" 270 223 180 80 ||
  fail "the sign is not where the drag took it"
if python3 "$here/png_region.py" "$shot1" 230 193 "$shot2" 230 193 180 80; then
  fail "the sign did not move"
fi

# The first run saved the layout of character slot 0; records of windows this client
# cannot open yet (a journal at 100,120 sized 300x200, a chat sub-window at 9,9) must
# survive a session that loads and saves it again.
layout="$work/install/desktop.kv1"
[ "$(stat -c %s "$layout" 2>/dev/null || echo 0)" -eq 4 ] ||
  fail "desktop.kv1 was not written with the player's serial"
python3 - "$layout" <<'PY'
import struct, sys
path = sys.argv[1]
serial = open(path, "rb").read()[:4]
journal = bytes([2]) + struct.pack("<iiBHH", 100, 120, 0, 300, 200)
chat = bytes([9]) + struct.pack("<ii", 9, 9)
open(path, "wb").write(serial + journal + chat)
PY
cp "$layout" "$work/seeded.kv1"
printf 'world+1500 key 0x73 alt\n' >"$work/leave.txt"
run_client "$work/leave.txt" client2.out client2.err
grep -qF "Welcome to Kelvane Online!" "$work/client2.out" || fail "the second run did not log in"
cmp -s "$layout" "$work/seeded.kv1" || fail "the second run did not keep the saved layout"

e2e_stop_server
echo "gump windows: sign dragged and closed, death menu answered, message boxes closed"
