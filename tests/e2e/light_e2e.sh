#!/usr/bin/env bash
# End to end: night and rain from the stand-in server (tests/e2e/light_route.txt). The
# headless client takes an F12 screenshot of the square by day, walks onto the night
# spot (the server holds the light at night at once) and takes another, then onto the
# rain spot. The night picture is darker overall, the ground around the square's lamp
# posts is brighter than the rest of it, and the journal shows the rain line once.
#   light_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-14}

source "$here/e2e_lib.sh"
e2e_begin light
e2e_generate
# The clock holds the day, so the first picture is a day one whenever the test runs.
e2e_start_server --day-minutes 0
e2e_auto_login

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-journal \
  --run-for "$run_seconds" --input-script "$here/light_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"

grep -q 'stepped on the "night" spot' "$work/server.err" || fail "the night spot was not reached"
grep -q 'stepped on the "rain" spot' "$work/server.err" || fail "the rain spot was not reached"
shots=$(grep -c '^Screenshot saved to ' "$out" || true)
[ "$shots" -eq 3 ] || fail "expected three F12 screenshots, got $shots"
rain=$(grep -c '^It begins to rain\.$' "$out" || true)
[ "$rain" -eq 1 ] || fail "expected the rain line once, got $rain"

# After two steps north the player stands at (1144, 1154), in the middle of the view;
# lamp posts stand at (1141, 1155) and (1147, 1155), 22 pixels across and down for each
# step of x or y.
python3 - "$here" "$work/install/screenshot0001.png" "$work/install/screenshot0002.png" <<'PY' ||
import sys
sys.path.insert(0, sys.argv[1])
from png_region import read_png

def mean(image, x0=0, y0=0, x1=None, y1=None):
    width, height, rows = image
    x1 = width if x1 is None else x1
    y1 = height if y1 is None else y1
    total = count = 0
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            total += 0.299 * r + 0.587 * g + 0.114 * b
            count += 1
    return total / count

day = read_png(sys.argv[2])
night = read_png(sys.argv[3])
day_mean, night_mean = mean(day), mean(night)
print(f"mean brightness: day {day_mean:.1f}, night {night_mean:.1f}")
if not night_mean < 0.6 * day_mean:
    sys.exit("the night is not darker than the day")

def around(dx, dy):
    x, y = 320 + 22 * (dx - dy), 240 + 22 * (dx + dy)
    return mean(night, x - 30, y - 20, x + 30, y + 20)

for dx, dy in ((1141 - 1144, 1155 - 1154), (1147 - 1144, 1155 - 1154)):
    lit = around(dx, dy)
    print(f"around the lamp post at offset ({dx}, {dy}): {lit:.1f}")
    if not lit > 1.5 * night_mean:
        sys.exit("the ground around a lamp post is not lit")
PY
  fail "the night picture"
echo "light_e2e: ok"
