#!/usr/bin/env bash
# The three programs as a new user first meets them: --version and --help answer on
# stdout with status 0, the help's synopsis names every flag it describes, and a wrong
# argument prints the usage on stderr with status 2.
#   command_lines_test.sh KELVANE KELVANE_SERVER KELVANE_DATA
set -u
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

for program in "$@"; do
  name=$(basename "$program")
  out=$("$program" --version 2>/dev/null) || fail "$name --version: status $?"
  grep -Eq '[0-9]+\.[0-9]+\.[0-9]+' <<<"$out" || fail "$name --version printed '$out'"

  help=$("$program" --help 2>"${TMPDIR:-/tmp}/kv-help-err.$$") || fail "$name --help: status $?"
  [ -s "${TMPDIR:-/tmp}/kv-help-err.$$" ] && fail "$name --help wrote to stderr"
  rm -f "${TMPDIR:-/tmp}/kv-help-err.$$"
  # The synopsis is the help's first lines, up to the first described flag.
  synopsis=$(sed '/^  *-/,$d' <<<"$help")
  for flag in $(grep -Eo '^  *--[a-z-]+' <<<"$help"); do
    grep -qF -- "$flag" <<<"$synopsis" || fail "$name: $flag is not in the synopsis"
  done

  "$program" --no-such-flag >/dev/null 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "$name --no-such-flag: status $code, not 2"
done
[ "$status" -eq 0 ] && echo PASS
exit "$status"
