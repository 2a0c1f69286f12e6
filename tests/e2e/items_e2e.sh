#!/usr/bin/env bash
# End to end: items in hand with the headless client on the stand-in server
# (tests/e2e/item_route.txt): a target cursor answered with a click on the ground, the
# chest in the square opened, the watchman named by a click and picked for a harmful act
# after the question, the paperdoll and the
# backpack opened, the chest's coins dragged into the backpack, the cap worn from the
# backpack through the paperdoll, the bread dropped on the ground three cells away. A
# second client then sees the bread where it lies. Yes to the paperdoll's log-out
# question ends the first client. The journal, the [Gump] lines, the
# server's log and both clients' world dumps show it.
#   items_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-33}

source "$here/e2e_lib.sh"
e2e_begin items
e2e_generate
e2e_start_server
e2e_auto_login

run_client() {  # run_client HOME SCRIPT OUT ERR SECONDS
  local status=0
  timeout $(($5 + 30)) "$client_bin" --home "$1" --headless --echo-journal --echo-gumps \
    --dump-world --run-for "$5" --input-script "$2" >"$work/$3" 2>"$work/$4" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status"
}

run_client "$work/install" "$here/item_route.txt" client.out client.err "$run_seconds"
out="$work/client.out"
log="$work/server.err"

# The target: answered with the ground, and the server said what was chosen.
grep -q 'target cursor 1 sent' "$log" || fail "no target cursor was sent"
grep -q '^\[System\]: You targeted the ground at ' "$out" || fail "the target was not answered"
# The look: the watchman's name in the journal.
grep -q 'Osric the Watchman' "$out" || fail "the watchman was not named"
# A harmful target on the (innocent) watchman is asked about first; yes sends it.
grep -q '^\[Gump\] open CYesNoGump .* "This may flag you criminal!"' "$out" ||
  fail "picking the watchman for a harmful act was not questioned"
grep -q '^\[System\]: You targeted Osric the Watchman\.' "$out" ||
  fail "yes did not send the target"

# The windows: the chest, the paperdoll, the backpack and a drag picture for each lift.
for line in 'open CContainerGump 0x40000002 40 40 180 196' \
  'open CPaperdollGump 0x00000007 .* "e2e"' \
  'open CContainerGump 0x[0-9A-F]{8} 195 290 230 180'; do
  grep -Eq "^\[Gump\] $line" "$out" || fail "no window: $line"
done
[ "$(grep -c '^\[Gump\] open CDragGump' "$out")" -eq 3 ] || fail "expected three lifts"

# The server moved each item as the client asked.
grep -Eq 'lifts 0x[0-9A-F]{8} \(120 gold coins\)' "$log" || fail "the coins were not lifted"
grep -Eq 'drops 0x[0-9A-F]{8} \(120 gold coins\) into 0x[0-9A-F]{8}' "$log" ||
  fail "the coins did not go into the backpack"
grep -Eq 'wears 0x[0-9A-F]{8} \(a cap\) on layer 6' "$log" || fail "the cap was not worn"
grep -Eq 'drops 0x[0-9A-F]{8} \(2 loaves of bread\) at 1144,1151,0' "$log" ||
  fail "the bread did not land three cells east"
if grep -q 'refused' "$log"; then fail "a move was refused: $(grep refused "$log")"; fi

# The client agrees: the coins in the backpack, the cap on the character, the bread on
# the ground where the server put it.
dump="$work/client.out"
grep -Eq '^item 40000003 graphic 0EED hue 0000 amount 120 .* in 4[0-9A-F]{7} ' "$dump" ||
  fail "the client lost the coins"
grep -Eq 'graphic 097B .* at 1144,1151,0' "$dump" || fail "the client lost the bread"
grep -Eq 'graphic 1715 hue 0026 .* in 00000007 layer 6' "$dump" || fail "the client lost the cap"

# Yes to the log-out question ended the client before its last F12.
grep -q '^\[Gump\] open CYesNoGump .* "Quit         Kelvane Online?"' "$out" ||
  fail "the log-out question was not asked"
shots=$(grep -c '^Screenshot saved to ' "$out" || true)
[ "$shots" -eq 3 ] || fail "expected three F12 screenshots (none after leaving), got $shots"

# A second player logs in and sees the bread where the first left it.
cp -r "$work/install" "$work/install2"
rm -f "$work/install2"/screenshot*.png "$work/install2"/desktop.kv*
printf 'AcctID=other\n' >>"$work/install2/kv.cfg"
: >"$work/idle.txt"
run_client "$work/install2" "$work/idle.txt" client2.out client2.err 6
grep -Eq 'graphic 097B .* at 1144,1151,0' "$work/client2.out" ||
  fail "the second client does not see the bread"
echo "items end to end: ok"
