#!/usr/bin/env bash
# The client starts on a generated demo install, and stops with the data-file box
# and status 1 when one data file is missing.
set -u
DATA=$1 CLIENT=$2
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
"$DATA" generate --out "$DIR" >/dev/null || { echo "generate failed"; exit 1; }
# No server is needed for this: automatic login stays off.
sed -i 's/^autoLogIn=.*/autoLogIn=off/' "$DIR/kv.cfg"

out=$("$CLIENT" --home "$DIR" --headless --run-for 1 --echo-journal 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: exit $status on the full install"; exit 1; }
grep -q "KV Version 1.25.35." <<<"$out" || { echo "FAIL: no version line"; exit 1; }
grep -q "Failed to open" <<<"$out" && { echo "FAIL: data-file error"; exit 1; }

rm "$DIR/statics0.mul"
out=$("$CLIENT" --home "$DIR" --headless --run-for 1 2>&1)
status=$?
echo "$out"
[ $status -eq 1 ] || { echo "FAIL: exit $status with a file missing"; exit 1; }
grep -q "Unable to open file: Failed to open 'statics0.mul' both from CD and HD." <<<"$out" ||
  { echo "FAIL: missing-file box not shown"; exit 1; }
grep -F "$DIR" <<<"$out" | grep -F -- "--home" | grep -qF KELVANE_HOME ||
  { echo "FAIL: no line naming the directory searched and how to choose another"; exit 1; }
echo PASS
