#!/usr/bin/env bash
# End to end: three headless clients on the stand-in server open chat and meet in the
# lobby. The talker says "hello", which both others print as a "[Chat] " line; its
# private message reaches the listener alone; a message to a user who is not there
# comes back to the talker as the error sentence.
#   chat_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-90}

source "$here/e2e_lib.sh"
e2e_begin chat
e2e_generate
e2e_start_server

# One install per client and one account each; a new account's first character (and so
# its chat name) carries the account's name. The password is "e2e-pw" in the file's code.
for who in listener bystander; do cp -r "$work/install" "$work/$who"; done
mv "$work/install" "$work/talker"
for who in talker listener bystander; do
  printf 'LoginServer=localhost,%s\n' "$login_port" >"$work/$who/login.cfg"
  cat >>"$work/$who/kv.cfg" <<CFG
AcctID=$who
AcctPassword=r?r:}%
RememberAcctPW=yes
autoLogIn=on
DefaultChar=0
CFG
done

client() {  # client WHO SCRIPT (in a subshell: it becomes the client)
  exec timeout $((run_seconds + 30)) "$client_bin" --home "$work/$1" --headless --echo-journal \
    --run-for "$run_seconds" --input-script "$here/$2" \
    >"$work/client-$1.out" 2>"$work/client-$1.err"
}

# wait_for WHO LINE: until the client's stdout holds the line (or the run is over).
wait_for() {
  local _
  for _ in $(seq $((run_seconds * 10))); do
    grep -qxF "$2" "$work/client-$1.out" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "$1 never printed '$2'"
}

entered='[Chat] You have entered the conference Lobby.'
client listener chat_join.txt &
listener_pid=$!
client bystander chat_join.txt &
bystander_pid=$!
wait_for listener "$entered"
wait_for bystander "$entered"

status=0
(client talker chat_talker.txt) || status=$?
[ "$status" -eq 0 ] || fail "the talker exited with $status"
wait_for listener '[Chat] talker (privately): psst'
wait_for bystander '[Chat] talker has left the conference.'
for pid in "$listener_pid" "$bystander_pid"; do
  kill -TERM "$pid"
  wait "$pid" || fail "a listening client exited with $?"
done

count() {  # count WHO LINE
  grep -cxF "$2" "$work/client-$1.out" || true
}
expect() {  # expect WHO LINE TIMES
  local n
  n=$(count "$1" "$2")
  [ "$n" -eq "$3" ] || fail "'$2' shown $n times to $1 (not $3)"
}
for who in talker listener bystander; do expect "$who" '[Chat] talker: hello' 1; done
expect listener '[Chat] talker has joined the conference.' 1
expect listener '[Chat] talker (privately): psst' 1
expect bystander '[Chat] talker (privately): psst' 0
expect talker '[Chat] talker (privately): psst' 0
expect talker '[Chat] There is no user named nobody.' 1
for who in listener bystander; do
  if grep -q 'nobody' "$work/client-$who.out"; then fail "$who saw the talker's error"; fi
done
# Chat lines are not speech: nobody's journal shows the line without the prefix.
for who in talker listener bystander; do expect "$who" 'talker: hello' 0; done
echo "chat: lobby line to all, private line to its addressee, unknown user to the sender"
