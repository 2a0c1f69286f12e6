#!/usr/bin/env bash
# Golden scenes: each committed recording in scenes/ replayed headless must leave the
# screen equal, pixel for pixel, to its committed picture. A mismatch leaves the picture
# drawn and a difference picture in OUT_DIR and names them.
#   golden_test.sh KELVANE_DATA KELVANE OUT_DIR
# ./dev golden records the scenes again and rewrites the pictures, for an intended change.
set -euo pipefail

data_tool=$1
client_bin=$2
out_dir=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../e2e/e2e_lib.sh"
e2e_begin golden
e2e_generate
mkdir -p "$out_dir"

failed=0
while read -r name _; do
  case "$name" in "" | "#"*) continue ;; esac
  recording="$here/scenes/$name.kvrec"
  [ -f "$recording" ] || fail "$name: no recording $recording (./dev golden makes it)"
  rm -f "$out_dir/$name.actual.png" "$out_dir/$name.diff.png"
  timeout 120 "$client_bin" --home "$work/install" --headless --replay "$recording" \
    --replay-speed 1000 --screenshot "$work/$name.png" \
    >"$work/client-$name.out" 2>"$work/client-$name.err" || fail "$name: the replay failed"
  if ! why=$(python3 "$here/png_diff.py" "$here/scenes/$name.png" "$work/$name.png" \
    "$out_dir/$name.diff.png"); then
    cp "$work/$name.png" "$out_dir/$name.actual.png"
    echo "FAIL: golden scene $name: $why"
    echo "  drawn:      $out_dir/$name.actual.png"
    [ -f "$out_dir/$name.diff.png" ] && echo "  difference: $out_dir/$name.diff.png"
    echo "  expected:   $here/scenes/$name.png (./dev golden rewrites it for an intended change)"
    failed=1
  fi
done <"$here/scenes.txt"
[ "$failed" -eq 0 ] || exit 1
echo "golden scenes: ok"
