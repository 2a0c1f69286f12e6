#!/usr/bin/env bash
# End to end: the paperdoll's "Status" button opens the player's status sheet, whose knob
# makes it a bar; the bar is arranged at the bottom left and ends above the screen's
# bottom edge (tests/e2e/paperdoll_status_route.txt).
#   paperdoll_status_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-9}

source "$here/e2e_lib.sh"
e2e_begin paperdoll-status
e2e_generate
e2e_start_server --day-minutes 0
e2e_auto_login

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-gumps \
  --echo-journal --run-for "$run_seconds" --input-script "$here/paperdoll_status_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"

opened=$(grep '^\[Gump\] open C' "$out" | head -2)
grep -q '^\[Gump\] open CPaperdollGump 0x00000007 ' <<<"$opened" || fail "no paperdoll"
grep -q '^\[Gump\] open CStatusGump 0x00000007 182 135 272 140 ""$' <<<"$opened" ||
  fail "the status button did not open the sheet"
[ "$(grep -c '^Screenshot saved to ' "$out" || true)" -eq 2 ] || fail "expected two screenshots"
# The bar (170 x 48) lies at the bottom left, ending 8 pixels above the bottom edge: its
# place changed between the pictures and the sheet's place too.
shot1="$work/install/screenshot0001.png"
shot2="$work/install/screenshot0002.png"
if python3 "$here/png_region.py" "$shot1" 8 424 "$shot2" 8 424 170 48; then
  fail "no status bar at the bottom left"
fi
if python3 "$here/png_region.py" "$shot1" 182 135 "$shot2" 182 135 272 140; then
  fail "the status sheet did not become a bar"
fi
echo "paperdoll_status_e2e: ok"
