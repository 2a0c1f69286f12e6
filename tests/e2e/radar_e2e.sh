#!/usr/bin/env bash
# End to end: the radar (tests/e2e/radar_route.txt). The headless client opens the small
# radar and then the large one in its place, takes an F12 screenshot by day, walks onto
# the night spot and takes another. The large radar sits at the screen's top right; its
# map by day shows the town's land and the river's water, and at night it is darker.
#   radar_e2e.sh KELVANE_DATA KELVANE_SERVER KELVANE
set -euo pipefail

data_tool=$1
server_bin=$2
client_bin=$3
here=$(cd "$(dirname "$0")" && pwd)
run_seconds=${KV_E2E_SECONDS:-10}

source "$here/e2e_lib.sh"
e2e_begin radar
e2e_generate
e2e_start_server --day-minutes 0
e2e_auto_login

status=0
timeout $((run_seconds + 30)) "$client_bin" --home "$work/install" --headless --echo-gumps --echo-journal \
  --run-for "$run_seconds" --input-script "$here/radar_route.txt" \
  >"$work/client.out" 2>"$work/client.err" || status=$?
[ "$status" -eq 0 ] || fail "the client exited with $status"
out="$work/client.out"

grep -q '^\[Gump\] open CRadarGump 0x00000000 480 0 160 160 ""$' "$out" ||
  fail "the small radar did not open at the top right"
grep -q '^\[Gump\] open CRadarGump 0x00000000 320 0 320 320 ""$' "$out" ||
  fail "the large radar did not replace it"
grep -q 'stepped on the "night" spot' "$work/server.err" || fail "the night spot was not reached"
shots=$(grep -c '^Screenshot saved to ' "$out" || true)
[ "$shots" -eq 2 ] || fail "expected two F12 screenshots, got $shots"

python3 - "$here" "$work/install/screenshot0001.png" "$work/install/screenshot0002.png" <<'PY' ||
import sys
sys.path.insert(0, sys.argv[1])
from png_region import read_png

# The map area of the large radar's art: tile (c, r) of its 160 x 160 tiles lies at
# (159 - r // 2 + c, (r + 1) // 2 + c) inside the 320 x 320 radar at (320, 0).
def map_pixels(image):
    width, height, rows = image
    for r in range(0, 160, 3):
        for c in range(0, 160, 3):
            x, y = 320 + 159 - r // 2 + c, (r + 1) // 2 + c
            row = rows[y]
            yield row[3 * x], row[3 * x + 1], row[3 * x + 2]

def brightness(pixels):
    return sum(0.299 * r + 0.587 * g + 0.114 * b for r, g, b in pixels) / len(pixels)

day = list(map_pixels(read_png(sys.argv[2])))
night = list(map_pixels(read_png(sys.argv[3])))
water = sum(1 for r, g, b in day if b > 80 and b > r + 40 and b > g + 20)
grass = sum(1 for r, g, b in day if g > 60 and g > r + 20 and g > b + 20)
print(f"radar by day: {water} water and {grass} grass samples of {len(day)}")
if water < 20 or grass < 200:
    sys.exit("the radar does not show the river beside the land")
day_mean, night_mean = brightness(day), brightness(night)
print(f"radar brightness: day {day_mean:.1f}, night {night_mean:.1f}")
if not night_mean < 0.7 * day_mean:
    sys.exit("the radar is not darker at night")
PY
  fail "the radar pictures"
echo "radar_e2e: ok"
