#!/usr/bin/env bash
# End to end: the options screen as a player uses it (tests/e2e/options_route.txt): a
# check box, a slider and a hue changed and confirmed are in "kv.cfg" below its separator,
# the user's own lines above it; the next start opens the screen with what the file says
# and confirming it again writes the same options (options_again_route.txt).
#   options_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-60}

source "$here/e2e_lib.sh"
e2e_begin options
e2e_generate
e2e_start_server
e2e_auto_login
# A line the loader does not read stays where it is.
printf 'Language=English\n' >>"$work/install/kv.cfg"

run_client() {  # run_client SCRIPT OUT ERR
  local status=0
  timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless \
    --echo-journal --echo-gumps --run-for "$run_seconds" --input-script "$1" \
    >"$work/$2" 2>"$work/$3" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status"
}

cfg="$work/install/kv.cfg"
options_part() { sed -n '/^;------------------------------\r$/,$p' "$cfg"; }

run_client "$here/options_route.txt" client.out client.err
grep -q '^\[Gump\] open COptionsGump 0x00000000 90 30 460 420 "Options"$' "$work/client.out" ||
  fail "the options screen did not open centred"
grep -q '^\[Gump\] close COptionsGump' "$work/client.out" || fail "Okay did not close the screen"
first=$(options_part)
# The three settings changed, among the install's own (ShowIntroAnim, RememberAcctPW) and
# the two always written, table by table; the thumb 100 pixels left of 255 on a track of
# 128 steps is 56.
expected=$(printf '%s\r\n' ';------------------------------' AllowPathfind=off ShowIntroAnim=off \
  RememberAcctPW=on PopupHelpEnabled=on TranslationServerAutomatic=on HighlightColorInnocent=-90 \
  SoundVol=56)
[ "$first" = "$expected" ] || fail "kv.cfg's options are not the ones chosen: $(cat -A "$cfg")"
grep -q '^Language=English'$'\r''$' "$cfg" || fail "the Language line was not kept"
above=$(sed -n '/^;------------------------------\r$/q;p' "$cfg")
grep -q '^AcctID=e2e' <<<"$above" || fail "the user's lines are not above the options"

run_client "$here/options_again_route.txt" client2.out client2.err
grep -q '^\[Gump\] close COptionsGump' "$work/client2.out" || fail "the second screen did not close"
[ "$(options_part)" = "$first" ] ||
  fail "the next start saved other options: $(options_part) instead of $first"
echo "PASS"
