#!/usr/bin/env bash
# End to end: the item windows' own sights with the headless client on the stand-in
# server (tests/e2e/item_views_route.txt): a corpse opened, its sword named over it, the
# window dragged and closed (the corpse keeps what it holds); the chessboard opened and a
# pawn moved on it, the board closed (its pieces forgotten until it opens again); the
# paperdoll's profile picture named and asked for, its chat button; the backpack
# minimized by its knob and restored.
#   item_views_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-24}

source "$here/e2e_lib.sh"
e2e_begin item-views
e2e_generate
e2e_start_server
e2e_auto_login
printf 'AllowPathfind=no\n' >>"$work/install/kv.cfg"

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --echo-gumps --dump-world --run-for "$run_seconds" --input-script "$here/item_views_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"
log="$work/server.err"

for line in 'open CContainerGump 0x[0-9A-F]{8} 40 40 146 216' \
  'open CContainerGump 0x[0-9A-F]{8} 70 70 282 230' \
  'open CPaperdollGump 0x[0-9A-F]{8} ' \
  'open CContainerGump 0x[0-9A-F]{8} 195 290 230 180'; do
  grep -Eq "^\[Gump\] $line" "$out" || fail "no window: $line"
done
grep -q '^You see: a sword$' "$out" || fail "the sword in the corpse was not named"

# The pawn moved on the board; the board's pieces are forgotten once it closed, while
# the corpse keeps its sword.
grep -Eq 'lifts 0x[0-9A-F]{8} \(a white pawn\)' "$log" || fail "the pawn was not lifted"
grep -Eq 'drops 0x[0-9A-F]{8} \(a white pawn\) into 0x[0-9A-F]{8} at ' "$log" ||
  fail "the pawn was not put back on the board"
if grep -Eq '^item [0-9A-F]{8} graphic 35[89][0-9A-F] ' "$out"; then
  fail "the closed board's pieces are still known"
fi
corpse=$(sed -n 's/^corpse \([0-9A-F]\{8\}\) graphic 2006 .*/\1/p' "$out")
[ -n "$corpse" ] || fail "the client does not know the corpse"
grep -Eq "^item [0-9A-F]{8} graphic 0F5E .* in $corpse " "$out" ||
  fail "the corpse forgot its sword when its window closed"

# The profile picture and the chat button.
grep -q '^Character Profile$' "$out" || fail "the profile picture was not named"
grep -Eq 'profile \(0xB8\)' "$log" || fail "no profile request reached the server"
grep -Eq '^\[Gump\] open CChat' "$out" || fail "the chat button did not open chat"

shots=$(grep -c '^Screenshot saved to ' "$out" || true)
[ "$shots" -eq 4 ] || fail "expected four F12 screenshots, got $shots"
echo "item views end to end: ok"
