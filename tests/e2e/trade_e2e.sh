#!/usr/bin/env bash
# End to end: two headless clients trade on the stand-in server. The second player
# ("other") logs in and steps aside; the first ("e2e", tests/e2e/trade_giver_route.txt)
# drags its bread onto them, which opens the trade window on both; the second puts its
# coins into its offer (tests/e2e/trade_taker_route.txt); both tick their acceptance
# boxes, and the goods change hands only then: each ends with the other's goods in its
# backpack, and both journals say so. The routes wait for the trade window to open and
# close, so a slow machine only makes them take longer; --run-for is the limit.
#   trade_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$here/e2e_lib.sh"
e2e_begin trade
e2e_generate
e2e_start_server
e2e_auto_login
cp -r "$work/install" "$work/install2"
printf 'AcctID=other\n' >>"$work/install2/kv.cfg"

run_client() {  # run_client HOME SCRIPT OUT SECONDS
  timeout $(($4 + 30)) "$client_bin" --home "$1" --headless --echo-journal --echo-gumps \
    --dump-world --run-for "$4" --input-script "$2" >"$work/$3.out" 2>"$work/$3.err"
}

# The taker first; the giver once the taker is in the world.
run_client "$work/install2" "$here/trade_taker_route.txt" client2 90 &
taker=$!
for _ in $(seq 600); do
  grep -q 'Welcome to the demo town' "$work/client2.out" 2>/dev/null && break
  kill -0 "$taker" 2>/dev/null || fail "the second client stopped before entering the world"
  sleep 0.05
done
status=0
run_client "$work/install" "$here/trade_giver_route.txt" client1 90 || status=$?
[ "$status" -eq 0 ] || fail "the first client exited with $status"
status=0
wait "$taker" || status=$?
[ "$status" -eq 0 ] || fail "the second client exited with $status"
giver="$work/client1.out"
taker_out="$work/client2.out"
log="$work/server.err"

# The trade window opened on both, each naming the other party.
grep -Eq '^\[Gump\] open CTradeGump 0x[0-9A-F]{8} 162 60 [0-9]+ [0-9]+ "other"' "$giver" ||
  fail "no trade window for the first player"
grep -Eq '^\[Gump\] open CTradeGump 0x[0-9A-F]{8} 162 60 [0-9]+ [0-9]+ "e2e"' "$taker_out" ||
  fail "no trade window for the second player"

# The server saw the offer, both offers, both acceptances, and only then the exchange.
grep -q 'e2e offers other a trade' "$log" || fail "no trade was offered"
[ "$(grep -c 'offers 0x[0-9A-F]* in trade' "$log")" -eq 2 ] || fail "expected two offers"
[ "$(grep -Ec 'trade 0x[0-9A-F]{8} accepted' "$log")" -eq 2 ] || fail "expected two acceptances"
grep -Eq 'trade 0x[0-9A-F]{8} completed' "$log" || fail "the trade did not complete"
for out in "$giver" "$taker_out"; do
  grep -q '^\[System\]: The trade is done.' "$out" || fail "no end of trade in ${out##*/}"
  grep -q '^\[Gump\] close CTradeGump' "$out" || fail "the trade window stayed in ${out##*/}"
done

# Each backpack holds the other's goods: two piles of 100 coins for the first player,
# two loaves of bread twice for the second.
pack_of() {
  sed -En 's/^container ([0-9A-F]{8}) graphic 0E75 .* in 00000[0-9A-F]{3} layer 21$/\1/p' "$1" |
    tail -n 1
}
pack1=$(pack_of "$giver")
pack2=$(pack_of "$taker_out")
[ -n "$pack1" ] && [ -n "$pack2" ] || fail "a client has no backpack"
[ "$(grep -Ec "^item [0-9A-F]{8} graphic 0EED hue 0000 amount 100 .* in $pack1 " "$giver")" -eq 2 ] ||
  fail "the first player did not get the coins"
[ "$(grep -Ec "^item [0-9A-F]{8} graphic 097B hue 0000 amount 2 .* in $pack1 " "$giver")" -eq 0 ] ||
  fail "the first player kept the bread"
[ "$(grep -Ec "^item [0-9A-F]{8} graphic 097B hue 0000 amount 2 .* in $pack2 " "$taker_out")" -eq 2 ] ||
  fail "the second player did not get the bread"
[ "$(grep -Ec "^item [0-9A-F]{8} graphic 0EED .* in $pack2 " "$taker_out")" -eq 0 ] ||
  fail "the second player kept the coins"
