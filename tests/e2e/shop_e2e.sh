#!/usr/bin/env bash
# End to end: buying and selling with the headless client on the stand-in server
# (tests/e2e/shop_route.txt). "vendor buy" near the market stall opens the grocer's shop
# and its bill; two apples are put on the bill with double clicks and signed for; the
# coins leave the backpack and the apples arrive, the grocer's stock goes down. "vendor
# sell" then offers the backpack's goods, and one loaf of bread is sold back for coins.
#   shop_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-17}

source "$here/e2e_lib.sh"
e2e_begin shop
e2e_generate
e2e_start_server
e2e_auto_login

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --echo-gumps --dump-world --run-for "$run_seconds" --input-script "$here/shop_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"
log="$work/server.err"

# The shop and its bill open together, beside each other, in both modes.
for mode in buy sell; do
  grep -Eq "^\[Gump\] open CShopGump 0x[0-9A-F]{8} 150 5 [0-9]+ [0-9]+ \"$mode\"" "$out" ||
    fail "no $mode window"
done
[ "$(grep -Ec '^\[Gump\] open CBillGump 0x[0-9A-F]{8} 320 219 ' "$out")" -eq 2 ] ||
  fail "expected a bill beside each shop"

# The signed lists: two apples bought for 6 coins, one loaf sold for 3; the server's
# answer closed the windows each time.
grep -q 'bought 2 items from Wynn the Grocer for 6' "$log" || fail "the server sold no apples"
grep -q 'sold 1 items to Wynn the Grocer for 3' "$log" || fail "the server bought no bread"
grep -q '^\[System\]: You bought 2 items for 6 gold coins.' "$out" || fail "no purchase line"
grep -q '^\[System\]: You sold 1 item for 3 gold coins.' "$out" || fail "no sale line"
[ "$(grep -c '^\[Gump\] close CShopGump' "$out")" -eq 2 ] || fail "the shops did not close"

# The backpack as the client ends with it: 100 - 6 + 3 coins, two apples, one loaf left
# of two; the grocer has two apples fewer.
pack=$(sed -En 's/^container ([0-9A-F]{8}) graphic 0E75 .* in 00000[0-9A-F]{3} layer 21$/\1/p' \
  "$out" | tail -n 1)
[ -n "$pack" ] || fail "the client has no backpack"
grep -Eq "^item [0-9A-F]{8} graphic 0EED hue 0000 amount 97 .* in $pack " "$out" ||
  fail "the coins did not change hands"
grep -Eq "^item [0-9A-F]{8} graphic 09D0 hue 0000 amount 2 .* in $pack " "$out" ||
  fail "the apples did not arrive"
grep -Eq "^item [0-9A-F]{8} graphic 097B hue 0000 amount 1 .* in $pack " "$out" ||
  fail "the bread was not sold"
grep -Eq '^item [0-9A-F]{8} graphic 09D0 hue 0000 amount 18 .* layer 0$' "$out" ||
  fail "the grocer's stock did not go down"
[ "$(grep -c '^Screenshot saved to ' "$out")" -eq 2 ] || fail "expected two screenshots"
