#!/usr/bin/env bash
# A login server that never answers a connect: a local listener whose queue of waiting
# connections is full, so the system drops every further handshake. The headless client
# must keep running its loop while it connects: it leaves on time with --run-for 5, and
# a longer run sees the attempt fail after ten seconds with the refused connect's text.
#   silent_login_server.sh KELVANE_DATA KELVANE
set -euo pipefail

data_tool=$1
client_bin=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-silent.XXXXXX")
listener_pid=""
cleanup() {
  if [ -n "$listener_pid" ]; then
    kill "$listener_pid" 2>/dev/null || true
    wait "$listener_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for f in listener.out client.out client.err; do
    [ -f "$work/$f" ] && { echo "---- $f"; tail -n 30 "$work/$f"; }
  done
  exit 1
}

command -v python3 >/dev/null || { echo "python3 is needed for the listener; skipped"; exit 77; }

# Listens with a queue of one, fills it, and proves it full: a further connect must stay
# unanswered for a second. Then prints the port and holds everything until killed.
cat >"$work/listener.py" <<'PY'
import select, signal, socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(0)
port = server.getsockname()[1]
held = []
for _ in range(16):
    probe = socket.socket()
    probe.setblocking(False)
    probe.connect_ex(("127.0.0.1", port))
    held.append(probe)
    _, writable, _ = select.select([], [probe], [], 1.0)
    if not writable:
        print(port, flush=True)
        signal.pause()
sys.exit("the listener's queue never filled")
PY
python3 "$work/listener.py" >"$work/listener.out" 2>&1 &
listener_pid=$!
for _ in $(seq 400); do
  [ -s "$work/listener.out" ] && break
  kill -0 "$listener_pid" 2>/dev/null || fail "the listener did not start"
  sleep 0.05
done
port=$(head -n 1 "$work/listener.out")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the listener printed no port"

"$data_tool" generate --out "$work/install" >/dev/null || fail "kelvane-data generate"
printf 'LoginServer=127.0.0.1,%s\n' "$port" >"$work/install/login.cfg"
cat >>"$work/install/kv.cfg" <<'CFG'
AcctID=e2e
AcctPassword=r?r:}%
autoLogIn=on
CFG

# Runs the headless client for $1 seconds; it must leave by itself, with status 0.
run_client() {
  local status=0 started=$SECONDS
  timeout 120 "$client_bin" --home "$work/install" --headless --echo-journal --run-for "$1" \
    >"$work/client.out" 2>"$work/client.err" || status=$?
  [ "$status" -eq 0 ] || fail "the client exited with $status after --run-for $1"
  elapsed=$((SECONDS - started))
}

run_client 5
[ "$elapsed" -le 60 ] || fail "--run-for 5 took $elapsed s: the loop was held in connect"
grep -qF "Connecting..." "$work/client.out" || fail "the client did not start to connect"
if grep -qF "Couldn't connect" "$work/client.out"; then
  fail "the attempt failed before its ten seconds"
fi

run_client 15
[ "$elapsed" -le 60 ] || fail "--run-for 15 took $elapsed s: the loop was held in connect"
grep -qF "Couldn't connect to Kelvane Online.  Please try again in a few moments." \
  "$work/client.out" || fail "the unanswered connect did not fail like a refused one"
echo "silent login server: the client kept its loop running and gave the attempt up in time"
