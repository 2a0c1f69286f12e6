#!/usr/bin/env bash
# Records every golden scene of scenes.txt against the stand-in server and rewrites its
# recording and picture in scenes/ (./dev golden): for a change to the drawing or the
# demo data that is meant.
#   record_scenes.sh KELVANE_DATA KELVANE_SERVER KELVANE [SCENE...]
# Naming scenes records only those; the others keep their recordings and pictures.
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
shift 3
only=" $* "
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../e2e/e2e_lib.sh"
e2e_begin golden-record
e2e_generate
# Noon, whatever the time of the recording.
e2e_start_server --day-minutes 0
e2e_auto_login localhost

run_client() {  # run_client NAME [INPUT-SCRIPT LINES] [ARGS...]
  local name=$1 input=$2
  shift 2
  { [ -z "$input" ] || tr ';' '\n' <<<"$input" | sed 's/^ *//'
    echo 'world+4000 key 0x73 alt'; } >"$work/input-$name.txt"
  timeout 120 "$client_bin" --home "$work/install" --headless --echo-journal --run-for 90 \
    --input-script "$work/input-$name.txt" "$@" >"$work/client-$name.out" \
    2>"$work/client-$name.err" || fail "$name: the client failed"
  grep -qF "Welcome to Kelvane Online!" "$work/client-$name.out" ||
    fail "$name: the client did not reach the world"
}

# The first visit makes the account and its character.
run_client account ""
e2e_stop_server
mkdir -p "$here/scenes"
while read -r name x y z dir input; do
  case "$name" in "" | "#"*) continue ;; esac
  [ "$only" = "  " ] || [[ "$only" == *" $name "* ]] || continue
  # The character waits where the scene is: its saved place (words 15 to 18).
  awk -v x="$x" -v y="$y" -v z="$z" -v d="$dir" \
    '$1 == "character" { $15 = x; $16 = y; $17 = z; $18 = d } { print }' \
    "$work/install/server-accounts.txt" >"$work/accounts" &&
    mv "$work/accounts" "$work/install/server-accounts.txt"
  e2e_start_server --day-minutes 0
  printf 'LoginServer=localhost,%s\n' "$login_port" >"$work/install/login.cfg"
  run_client "$name" "$input" --record "$here/scenes/$name.kvrec" --dump-world
  e2e_stop_server
  grep -q "^player .* at $x,$y,$z\$" "$work/client-$name.out" ||
    fail "$name: the character is not at the scene: $(grep '^player' "$work/client-$name.out")"
  # The picture is the replay's, as the test draws it.
  timeout 120 "$client_bin" --home "$work/install" --headless \
    --replay "$here/scenes/$name.kvrec" --replay-speed 1000 \
    --screenshot "$here/scenes/$name.png" >"$work/replay-$name.out" 2>&1 ||
    fail "$name: the replay failed"
  echo "golden scene $name: $(wc -c <"$here/scenes/$name.kvrec") bytes recorded"
done <"$here/scenes.txt"
