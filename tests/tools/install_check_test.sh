#!/usr/bin/env bash
# `kelvane-data info --check` as a user runs it: a fresh demo install passes with status
# 0; a copy with an empty "anim.mul" and a missing "skills.mul" fails with status 1 and
# names both files.
#   install_check_test.sh KELVANE_DATA
set -u
tool=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/kvcheck.XXXXXX")
trap 'rm -rf "$root"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

"$tool" generate --out "$root/install" >/dev/null || { echo "FAIL: generate"; exit 1; }
out=$("$tool" info --check --home "$root/install") || fail "clean install: status $?: $out"
[ "$out" = "install check: no problems" ] || fail "clean install printed '$out'"

: >"$root/install/anim.mul"
rm "$root/install/skills.mul"
out=$("$tool" info --check --home "$root/install")
code=$?
[ "$code" -eq 1 ] || fail "damaged install: status $code, not 1"
grep -q '^anim\.mul: empty, but anim\.idx lists' <<<"$out" || fail "no line on anim.mul: $out"
grep -q '^skills\.mul: missing' <<<"$out" || fail "no line on skills.mul: $out"
[ "$(tail -n 1 <<<"$out")" = "install check: 2 problems in skills.mul, anim.mul" ] ||
  fail "summary: $(tail -n 1 <<<"$out")"
[ "$status" -eq 0 ] && echo PASS
exit "$status"
