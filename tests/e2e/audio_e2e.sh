#!/usr/bin/env bash
# End to end: the sounds of a walk (tests/e2e/audio_route.txt), heard through the
# headless client's --audio-out WAV file. Every step is a footstep, the fountain is heard
# while the player is near it and not after, the inn's door creaks as the player steps
# into its doorway, and between those moments the mix is silent.
#   audio_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$here/e2e_lib.sh"
e2e_begin audio
e2e_generate
e2e_start_server
e2e_auto_login

status=0
timeout 90 "$client_bin" --home "$work/install" --headless --echo-journal --run-for 60 \
  --input-script "$here/audio_route.txt" --audio-out "$work/heard.wav" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
[ -s "$work/heard.wav" ] || fail "no WAV file was written"
grep -q 'door at 1158,1148 opens' "$work/server.err" || fail "the inn's door was not reached"
grep -q 'the fountain is heard' "$work/server.err" || fail "the fountain was not reached"
grep -q 'the fountain is left behind' "$work/server.err" || fail "the fountain was not left"

python3 "$here/wav_moments.py" "$work/heard.wav" || fail "the WAV does not hold the walk's sounds"
echo "PASS"
