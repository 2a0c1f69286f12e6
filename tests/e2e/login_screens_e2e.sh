#!/usr/bin/env bash
# End to end: the login screens, driven as a player would with the headless client
# (keys only) against the stand-in server, without automatic login.
#   login_screens_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE MODE
# MODE play: account and password typed, the first server chosen, the character played.
# no-server: no server runs at first; "Couldn't connect..." shows in a window over the
# account screen; the server starts, the box is closed and the login tried again.
# no-server-auto: the same with automatic login on.
# create: a character made on the creation screens (a refused name, statistics dragged,
# a refused skill choice, the city) enters the world; a second run deletes it; a third is
# refused for a wrong password; a fourth changes the first character's password. The
# server's saved accounts follow each.
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
mode=$4
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-120}

# KEEP=1 keeps the work directory (install, logs, screenshots) for a look afterwards.
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-screens.XXXXXX")
server_pid=""
client_pid=""
cleanup() {
  for pid in "$client_pid" "$server_pid"; do
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  done
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($mode): $*"
  for f in server.err client.out client.err; do
    [ -f "$work/$f" ] && { echo "---- $f"; tail -n 40 "$work/$f"; }
  done
  exit 1
}

start_server() {  # start_server LOGIN_PORT
  "$server_bin" --home "$work/install" --login-port "$1" --game-port 0 --verbose \
    >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 200); do
    grep -q '^game port ' "$work/server.out" 2>/dev/null && return 0
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
    sleep 0.05
  done
  fail "the server printed no ports"
}

wait_for() {  # wait_for FILE PATTERN WHAT
  for _ in $(seq 400); do
    grep -qF "$2" "$1" 2>/dev/null && return 0
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended before $3"
    sleep 0.05
  done
  fail "no $3"
}

run_client() {  # run_client SCRIPT OUT
  local status=0
  timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless \
    --echo-journal --echo-gumps --run-for "$run_seconds" --input-script "$1" \
    >"$work/$2" 2>>"$work/client.err" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status"
}

message_shown() {  # message_shown OUT TEXT
  grep -qF "[Gump] open CWaitingGump 0x00000000 " "$work/$1" &&
    grep -F "[Gump] open CWaitingGump" "$work/$1" | grep -qF "\"$2\""
}

# The created character, checked before the second run deletes it and the third is refused.
run_more() {
  local accounts="$work/install/server-accounts.txt"
  message_shown client.out "Your character name is too short." || fail "no short-name refusal"
  message_shown client.out "You have two of the same skill." || fail "no same-skill refusal"
  grep -q '^\[Gump\] open CCityChoiceGump .*"Kelvane Demo"$' "$work/client.out" ||
    fail "the city screen did not name the server"
  sleep 0.5
  # character SLOT NAME PASSWORD CREATED BODY SKIN HAIR HAIRHUE BEARD BEARDHUE STR DEX INT
  grep -q '^character 1 Aldric ' "$accounts" || fail "the server did not keep Aldric: $(cat "$accounts")"
  read -r str dex int < <(awk '$3 == "Aldric" { print $12, $13, $14 }' "$accounts")
  [ "$str $dex $int" = "32 17 16" ] || fail "statistics $str $dex $int, not 32 17 16"
  grep -q '^PlayerName=Aldric' "$work/install/kv.cfg" || fail "PlayerName was not written"

  run_client "$here/screens_delete_route.txt" client2.out
  grep -q '^\[Gump\] open CDeleteCharGump .*"Permanently delete Aldric?"' "$work/client2.out" ||
    fail "no delete dialog"
  sleep 0.5
  ! grep -q ' Aldric ' "$accounts" || fail "Aldric was not deleted: $(cat "$accounts")"
  grep -q '^character 0 e2e ' "$accounts" || fail "the first character went too"

  run_client "$here/screens_wrong_password_route.txt" client3.out
  message_shown client3.out \
    "Your account credentials are invalid. Check your user ID and password and try again." ||
    fail "the wrong password was not refused with its text"

  # The first character's password changed: the server's answer closes the status, and
  # the account file keeps a new hash for the character and the account's own as it was.
  local before account_before
  before=$(grep '^character 0 e2e ' "$accounts")
  account_before=$(grep '^account e2e ' "$accounts")
  run_client "$here/screens_change_password_route.txt" client4.out
  grep -q '^\[Gump\] open CChgPWGump .*"Change the password of e2e"$' "$work/client4.out" ||
    fail "no change-password dialog"
  message_shown client4.out "Changing password..." || fail "no \"Changing password...\""
  sed -n '/^\[Gump\] open CWaitingGump .*"Changing password..."$/,$p' "$work/client4.out" |
    grep -q '^\[Gump\] close CWaitingGump' ||
    fail "the server's answer did not close \"Changing password...\""
  sleep 0.5
  after=$(grep '^character 0 e2e ' "$accounts")
  [ -n "$after" ] && [ "$after" != "$before" ] || fail "the character's password was not kept"
  [ "$(grep '^account e2e ' "$accounts")" = "$account_before" ] || fail "the account changed"
}

"$data_tool" generate --out "$work/install" >/dev/null || fail "kelvane-data generate"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'LoginServer=localhost,%s\n' "$port" >"$work/install/login.cfg"
# Later lines win: a new user with no account remembered.
auto=off
[ "$mode" = no-server-auto ] && auto=on
printf 'autoLogIn=%s\nRememberAcctPW=no\nAcctID=e2e\n' "$auto" >>"$work/install/kv.cfg"
if [ "$mode" = no-server-auto ]; then
  # The password is "e2e-pw" in the file's character code.
  printf 'AcctPassword=r?r:}%%\nRememberAcctPW=yes\n' >>"$work/install/kv.cfg"
fi

case "$mode" in
  play)
    start_server "$port"
    script="$here/screens_play_route.txt"
    ;;
  create)
    start_server "$port"
    script="$here/screens_create_route.txt"
    ;;
  no-server) script="$here/screens_retry_route.txt" ;;
  no-server-auto) script="$here/screens_retry_auto_route.txt" ;;
  *) fail "unknown mode" ;;
esac

timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --echo-gumps --run-for "$run_seconds" --input-script "$script" \
  >"$work/client.out" 2>"$work/client.err" &
client_pid=$!
if [[ "$mode" == no-server* ]]; then
  wait_for "$work/client.out" "Couldn't connect to Kelvane Online." "connection text"
  start_server "$port"
fi
status=0
wait "$client_pid" || status=$?
client_pid=""
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"

grep -qF "Welcome to Kelvane Online!" "$out" || fail "the client did not reach the world"
# An automatic login shows no window before it fails: the first is the status of the retry
# or the failure's screens.
if [ "$mode" = no-server-auto ]; then
  first=$(grep -m 1 '^\[Gump\] ' "$out")
  [[ "$first" == "[Gump] open CMainMenuGump "* ]] || fail "a window before the failure: $first"
fi
if [ "$mode" = create ]; then
  run_more
fi
if [ "$mode" != no-server-auto ]; then
  kinds="CMainMenuGump CAcctLoginGump CScrollChoiceGump CCharListGump CPlayCharGump"
  [ "$mode" = create ] &&
    kinds="CMainMenuGump CAcctLoginGump CCharListGump CCharCreationGump CCharStatGump CInitSkillGump CCityChoiceGump"
  for kind in $kinds; do
    grep -q "^\[Gump\] open $kind " "$out" || fail "$kind never opened"
    grep -q "^\[Gump\] close $kind " "$out" || fail "$kind never closed"
  done
fi
if [[ "$mode" == no-server* ]]; then
  # The text in a window, over the account screen the player tries again from.
  grep -q '^\[Gump\] open CWaitingGump .*"Couldn'"'"'t connect to Kelvane Online.  Please try again in a few moments."' "$out" ||
    fail "the connection text was not shown in a window"
  first_open=$(grep -n '^\[Gump\] open CAcctLoginGump' "$out" | head -n 1 | cut -d: -f1)
  box=$(grep -n '^\[Gump\] open CWaitingGump .*Couldn' "$out" | head -n 1 | cut -d: -f1)
  [ -n "$first_open" ] && [ "$first_open" -lt "$box" ] || fail "no account screen under the text"
fi
# The password never reaches the window list.
! grep -q 'e2e-pw' "$out" || fail "the password was shown"

kill -TERM "$server_pid"
wait "$server_pid" || fail "the server did not stop cleanly"
server_pid=""
grep -q '^account e2e ' "$work/install/server-accounts.txt" || fail "the account was not kept"
grep -q '^AcctID=e2e' "$work/install/kv.cfg" || fail "AcctID was not written"
echo "e2e login screens ($mode): the client reached the world"
