#!/usr/bin/env bash
# End to end: windows the stand-in server describes in its layout language, answered
# with the headless client (tests/e2e/server_windows_route.txt): on the notice board a
# radio, a check box and a typed name change what the server answers in the journal;
# the shepherd's question ignores a right click (nothing is sent) and takes "Yes". Then
# the status sheet opens and becomes a bar; the skills window gets a new group with a
# skill moved into it; a second session finds the group and uses a skill.
#   server_windows_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-60}

source "$here/e2e_lib.sh"
e2e_begin server-windows
e2e_generate
e2e_start_server
e2e_auto_login

run_client() {  # run_client SCRIPT OUT ERR
  local status=0
  timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless \
    --echo-journal --echo-gumps --run-for "$run_seconds" --input-script "$1" \
    >"$work/$2" 2>"$work/$3" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status"
}

run_client "$here/server_windows_route.txt" client.out client.err
out="$work/client.out"

expected=(
  '\[Gump\] open GenericGump 0x00000000 140 90 360 270 "Ashford Notice Board"'
  '\[Gump\] close GenericGump 0x00000000'
  '\[System\]: The town crier reads your notice: a vote for the spring market, signed by Ann\.'
  '\[Gump\] open GenericGump 0x00000000 160 150 320 130 "Will you look for my lost sheep\?"'
  '\[Gump\] close GenericGump 0x00000000'
  '\[System\]: The shepherd beams: "Bless you, traveller!"'
  '\[Gump\] open CStatusGump 0x[0-9A-F]{8} 184 170 272 140 ""'
  '\[Gump\] open CSkillGump 0x00000000 100 100 320 420 "Skills"'
  '\[Gump\] close CStatusGump 0x[0-9A-F]{8}'
  '\[Gump\] close CSkillGump 0x00000000'
)
mapfile -t lines < <(grep -E '^\[Gump\] |^\[System\]: The (town|shep)' "$out")
[ "${#lines[@]}" -eq "${#expected[@]}" ] ||
  fail "expected ${#expected[@]} lines, got ${#lines[@]}: $(printf '%s\n' "${lines[@]}")"
for i in "${!expected[@]}"; do
  [[ "${lines[$i]}" =~ ^${expected[$i]}$ ]] || fail "line $((i + 1)): '${lines[$i]}'"
done

# The right click on the question sent nothing: one reply each, the question's with
# "Yes" (button 1).
replies=$(grep -c ': gump [0-9]* button ' "$work/server.err" || true)
[ "$replies" -eq 2 ] || fail "expected two replies at the server, got $replies"
grep -q 'gump 2 button 1, 0 switches' "$work/server.err" || fail "the question's answer is wrong"
# The question was still open at the F12 after the right click.
third_shot=$(grep -n '^Screenshot saved to ' "$out" | sed -n 3p | cut -d: -f1)
[ -n "$third_shot" ] || fail "expected three F12 screenshots"
closes=$(head -n "$third_shot" "$out" | grep -c '^\[Gump\] close GenericGump' || true)
[ "$closes" -eq 1 ] || fail "the right click closed the question"

# The knob made the sheet a bar: the sheet's area changed between the fourth and the
# fifth F12.
shot4="$work/install/screenshot0004.png"
shot5="$work/install/screenshot0005.png"
if python3 "$here/png_region.py" "$shot4" 184 170 "$shot5" 184 170 272 140; then
  fail "the status sheet did not become a bar"
fi
grep -q 'skills sent for e2e' "$work/server.err" || fail "the skills were not asked for"

# The new group and the moved skill (Fencing, skill 43) were saved at once.
python3 - "$work/install/skillgrp.mul" <<'PY' || fail "skillgrp.mul does not hold the new group"
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<I", data, 0)[0]
names = [data[4 + 17 * i:4 + 17 * (i + 1)].split(b"\0")[0] for i in range(count - 1)]
groups = struct.unpack_from("<50I", data, 4 + 17 * (count - 1))
sys.exit(0 if count == 4 and names[2] == b"New Group" and groups[43] == 3 else 1)
PY

# A second session: the group is there, and the gem before Anatomy uses it.
run_client "$here/skills_again_route.txt" client2.out client2.err
grep -q '^\[Gump\] open CSkillGump ' "$work/client2.out" || fail "the second run had no skills"
# The saved layout brought the status window back, and the skills window where it was,
# before any key asked for them.
first_two=$(grep '^\[Gump\] open C' "$work/client2.out" | head -2)
grep -q '^\[Gump\] open CStatusGump ' <<<"$first_two" || fail "the status window did not come back"
grep -q '^\[Gump\] open CSkillGump 0x00000000 100 100 ' <<<"$first_two" ||
  fail "the skills window did not come back"
grep -q '^\[System\]: You practise Anatomy: ' "$work/client2.out" ||
  fail "using Anatomy did not reach the server"
grep -q 'e2e uses Anatomy, now ' "$work/server.err" || fail "the server did not raise Anatomy"

e2e_stop_server
echo "server windows, status and skills: the board and question answered, the sheet made a bar, a skill group made, kept and used"
