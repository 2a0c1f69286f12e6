#!/usr/bin/env bash
# CPU a logged-in headless client uses while the player stands in the town, from the
# process's own CPU time (not a timed test). With a second client binary (say, an older
# build) both run side by side against the same stand-in server, so the machine's load
# weighs on both alike. With "window" both open a real window (under Xvfb when there is
# no display). Each line also gives the client's resident memory at the end.
#   bench/idle_cpu.sh BUILD_DIR [PEER_CLIENT] [SECONDS] [window]
set -euo pipefail
if [ "${4:-}" = window ] && [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(cd "$1" && pwd)
peer=${2:-}
seconds=${3:-60}
mode=--headless
[ "${4:-}" != window ] || mode=
data_tool=$build/bin/kelvane-data
server_bin=$build/bin/kelvane-server
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
e2e_begin idle
e2e_generate
# Held at noon: the game's clock otherwise follows the wall clock, and a night's light
# pass costs about twice a day's, so runs at different hours would not compare.
e2e_start_server --day-minutes 0
cp -r "$work/install" "$work/install-peer"
e2e_auto_login
# The peer logs in with an account of its own.
printf 'LoginServer=localhost,%s\n' "$login_port" >"$work/install-peer/login.cfg"
sed 's/^AcctID=e2e$/AcctID=peer/' "$work/install/kv.cfg" >"$work/install-peer/kv.cfg"

start() {  # start CLIENT HOME OUT: prints the pid
  "$1" --home "$2" $mode --echo-journal --run-for $((seconds + 20)) >"$3" 2>&1 &
  echo $!
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
report() {  # report NAME BEFORE AFTER OUT PID
  grep -q "Welcome to Kelvane Online!" "$4" || fail "$1 did not log in"
  echo "$1: $(($3 - $2)) ticks in $seconds s =" \
    "$(echo "scale=2; ($3 - $2) * 100 / ($(getconf CLK_TCK) * $seconds)" | bc)% of a core," \
    "resident $(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$5/status") MB"
}

client_pid=$(start "$build/bin/kelvane" "$work/install" "$work/client.out")
[ -z "$peer" ] || peer_pid=$(start "$peer" "$work/install-peer" "$work/client-peer.out")
sleep 10  # logged in and settled
a=$(cpu_ticks "$client_pid")
[ -z "$peer" ] || pa=$(cpu_ticks "$peer_pid")
sleep "$seconds"
b=$(cpu_ticks "$client_pid")
[ -z "$peer" ] || pb=$(cpu_ticks "$peer_pid")
report client "$a" "$b" "$work/client.out" "$client_pid"
[ -z "$peer" ] || report peer "$pa" "$pb" "$work/client-peer.out" "$peer_pid"
kill "$client_pid" ${peer_pid:-} 2>/dev/null || true
# Started from command substitutions, the clients are not this shell's children.
for pid in "$client_pid" ${peer_pid:-}; do
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
done
