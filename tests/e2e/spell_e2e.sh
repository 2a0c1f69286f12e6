#!/usr/bin/env bash
# End to end: the spellbook with the headless client on the stand-in server
# (tests/e2e/spell_route.txt): Alt+B opens the book, which stays open when the backpack
# opens after it; a click on a corner turns a page, a double click on a row casts Fireball,
# then macro keys cast Mend Wounds by name and again as the last spell; a scroll dragged
# from the backpack onto the book adds Poison; F9 and F10 minimize and restore it. The
# journal, the [Gump] lines and the server's log show it.
#   spell_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-21}

source "$here/e2e_lib.sh"
e2e_begin spell
e2e_generate
e2e_start_server
e2e_auto_login

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --echo-gumps --run-for "$run_seconds" --input-script "$here/spell_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"
log="$work/server.err"

grep -Eq '^\[Gump\] open CSpellbookGump 0x4[0-9A-F]{7} 118 126 404 228 "page 1 of 16"' "$out" ||
  fail "the spellbook did not open centred on its first page"
# The book opened before the backpack and stayed open while the backpack's contents came.
book_line=$(grep -n -m1 '^\[Gump\] open CSpellbookGump' "$out" | cut -d: -f1)
pack_line=$(grep -n -m1 '^\[Gump\] open CContainerGump' "$out" | cut -d: -f1 || true)
[ -n "$pack_line" ] && [ "$book_line" -lt "$pack_line" ] || fail "the book did not open before the backpack"
# (It closes only when the client quits, after the last cast.)
last_cast=$(grep -n '^\[System\]: You cast' "$out" | tail -1 | cut -d: -f1)
! head -n "$last_cast" "$out" | grep -q '^\[Gump\] close CSpellbookGump' ||
  fail "the book closed before the last cast (when the backpack opened?)"
# The casts in order: the page had turned before the double click.
casts=$(grep -o 'casts [A-Za-z ]*' "$log" | tr '\n' ',')
# The last Fireball comes after F10 restored the book; while F9 held it small, the same
# double click cast nothing.
[ "$casts" = "casts Fireball,casts Mend Wounds,casts Mend Wounds,casts Fireball," ] ||
  fail "expected Fireball, Mend Wounds twice, Fireball; the server saw: $casts"
[ "$(grep -c '^\[System\]: You cast Fireball\.' "$out")" -eq 2 ] || fail "no journal lines for Fireball"
[ "$(grep -c '^\[System\]: You cast Mend Wounds\.' "$out")" -eq 2 ] ||
  fail "no journal lines for the macros' casts"
grep -q 'Vor Kessa' "$out" || fail "the words of Fireball were not heard"
grep -Eq 'drops 0x[0-9A-F]{8} \(a scroll of Poison\) into 0x[0-9A-F]{8}' "$log" || fail "the scroll was not dropped"
grep -q '^\[System\]: Poison is now in your spellbook\.' "$out" || fail "Poison did not go into the book"
grep -q '^Screenshot saved to ' "$out" || fail "no screenshot"
echo "spellbook end to end: ok"
