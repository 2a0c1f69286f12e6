#!/usr/bin/env bash
# End to end: two headless clients in the town square on the stand-in server. The
# talker types "hello" and ": waves" (the emote mode), opens the journal with its macro
# key while "hello" shows over its head, presses a macro key, answers the
# server's prompt and types a command; the listener's journal shows each spoken line
# once, with the talker's name, and the townsperson's answer to the greeting.
#   speech_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-90}

source "$here/e2e_lib.sh"
e2e_begin speech
e2e_generate
e2e_start_server

# One install per client (each holds its own instance lock) and one account each; a new
# account's first character carries the account's name. The password is "e2e-pw" in
# the file's character code.
cp -r "$work/install" "$work/listener"
mv "$work/install" "$work/talker"
for who in talker listener; do
  printf 'LoginServer=localhost,%s\n' "$login_port" >"$work/$who/login.cfg"
  cat >>"$work/$who/kv.cfg" <<CFG
AcctID=$who
AcctPassword=r?r:}%
RememberAcctPW=yes
autoLogIn=on
DefaultChar=0
CFG
done

client() {  # client WHO
  timeout $((run_seconds + 30)) "$client_bin" --home "$work/$1" --headless --echo-journal \
    --echo-gumps \
    --run-for "$run_seconds" --input-script "$here/speech_$1.txt" \
    >"$work/client-$1.out" 2>"$work/client-$1.err"
}

client listener &
listener_pid=$!
status=0
client talker || status=$?
[ "$status" -eq 0 ] || fail "the talker exited with $status"
wait "$listener_pid" || status=$?
[ "$status" -eq 0 ] || fail "the listener exited with $status"

heard="$work/client-listener.out"
said="$work/client-talker.out"
for line in 'talker: hello' 'talker: *waves*' 'talker: Well met!' 'talker: prompt'; do
  for out in "$heard" "$said"; do
    count=$(grep -cxF "$line" "$out" || true)
    [ "$count" -eq 1 ] || fail "'$line' shown $count times in ${out##*/}"
  done
done
# Having spoken does not take the macro keys away: Ctrl+F1 opened the journal.
journals=$(grep -c '^\[Gump\] open CTextGump .*"Journal"' "$said" || true)
[ "$journals" -eq 1 ] || fail "Ctrl+F1 after speaking opened the journal $journals times"
answer=$(grep -c ': Well met, talker!$' "$heard" || true)
[ "$answer" -eq 1 ] || fail "the townsperson's answer was heard $answer times"
# The line typed after the prompt answered it and was not spoken; the command was run.
grep -q 'prompt 77 answered (1): "Rowan"' "$work/server.err" || fail "the prompt was not answered"
if grep -q 'Rowan' "$heard"; then fail "the prompt's answer was spoken"; fi
grep -qxF 'You are at: 1144 1156 0 in Kelvane.' "$said" || fail "the command '. where' did not run"
if grep -q 'where' "$heard"; then fail "the command was spoken"; fi
echo "speech: lines, emote, macro, prompt and command"
