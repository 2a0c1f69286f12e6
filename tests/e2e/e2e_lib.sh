# Shared by the end-to-end scripts (sourced): a work directory removed on exit (KEEP=1
# keeps it for a look), failing with the tails of the logs, the stand-in server started
# on free ports, and the settings that make the client log in by itself.
# Callers set data_tool and server_bin before using the server helpers; E2E_LABEL, when
# set, names the case in failure lines.

# e2e_begin NAME: makes $work and arranges for the server and the directory to go.
e2e_begin() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/kv-$1.XXXXXX")
  server_pid=""
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [ -n "${server_pid:-}" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}

fail() {
  echo "FAIL${E2E_LABEL:+ ($E2E_LABEL)}: $*"
  local f
  for f in "$work"/server.out "$work"/server.err "$work"/client*.out "$work"/client*.err; do
    [ -f "$f" ] && { echo "---- ${f##*/}"; tail -n 40 "$f"; }
  done
  exit 1
}

# e2e_generate: the demo install in $work/install.
e2e_generate() {
  "$data_tool" generate --out "$work/install" >/dev/null || fail "kelvane-data generate"
}

# e2e_start_server [SERVER ARGS...]: the stand-in server on free ports over the install;
# sets server_pid and login_port. E2E_SERVER_FDS, when set, limits its descriptors.
e2e_start_server() {
  (
    [ -z "${E2E_SERVER_FDS:-}" ] || ulimit -n "$E2E_SERVER_FDS"
    exec "$server_bin" --home "$work/install" --login-port 0 --game-port 0 --verbose "$@"
  ) >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  local _
  for _ in $(seq 200); do
    grep -q '^game port ' "$work/server.out" 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server did not start"
    sleep 0.05
  done
  login_port=$(sed -n 's/^login port //p' "$work/server.out")
  [ -n "$login_port" ] || fail "the server printed no login port"
}

# e2e_stop_server: the server must stop cleanly on TERM (it saves its accounts).
e2e_stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || fail "the server did not stop cleanly"
  server_pid=""
}

# e2e_auto_login [HOST]: the install logs in by itself as "e2e" to the server started.
# Later lines win in kv.cfg, whatever the install was made with. The password is
# "e2e-pw" in the file's character code.
e2e_auto_login() {
  printf 'LoginServer=%s,%s\n' "${1:-localhost}" "$login_port" >"$work/install/login.cfg"
  cat >>"$work/install/kv.cfg" <<'CFG'
AcctID=e2e
AcctPassword=r?r:}%
RememberAcctPW=yes
autoLogIn=on
DefaultChar=0
CFG
}
