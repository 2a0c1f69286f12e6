#!/usr/bin/env bash
# Memory of a logged-in headless client standing in the demo town while the townsfolk
# walk: resident set size sampled once a minute. The figure that matters is the growth
# from minute 1 to the last minute.
#   bench/soak/rss_soak.sh BUILD_DIR [MINUTES]
set -euo pipefail
build=${1:?build directory}
minutes=${2:-10}
bin=$build/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-soak.XXXXXX")
server_pid="" client_pid=""
cleanup() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/kelvane-data" generate --out "$work/install" >/dev/null
"$bin/kelvane-server" --home "$work/install" --login-port 0 --game-port 0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 200); do grep -q '^game port ' "$work/server.out" && break; sleep 0.05; done
login_port=$(sed -n 's/^login port //p' "$work/server.out")
printf 'LoginServer=localhost,%s\n' "$login_port" >"$work/install/login.cfg"
# Later lines win: the install logs in by itself (password "e2e-pw" in the file's code).
printf 'AcctID=soak\nAcctPassword=r?r:}%%\nRememberAcctPW=yes\nautoLogIn=on\nDefaultChar=0\n' \
  >>"$work/install/kv.cfg"

"$bin/kelvane" --home "$work/install" --headless --echo-journal --run-for $((minutes * 60 + 5)) \
  >"$work/client.out" 2>&1 &
client_pid=$!
rss() { awk '/^VmRSS/ {print $2}' "/proc/$client_pid/status"; }
first=""
for m in $(seq "$minutes"); do
  sleep 60
  kb=$(rss)
  [ -z "$first" ] && first=$kb
  echo "minute $m: RSS ${kb} kB"
done
if ! grep -qF "Welcome to Kelvane Online!" "$work/client.out"; then
  echo "the client never entered the world"
  exit 1
fi
echo "growth from minute 1 to minute $minutes: $((kb - first)) kB"
