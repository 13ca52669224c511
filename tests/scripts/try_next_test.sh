#!/usr/bin/env bash
# A demo's run ends with the demos to try next, the one just run left out (named by its full paths from
# another folder, as the list names it from the project root).
set -u
root="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && M7_BUILD_DIR="$build" "$root/scripts/run" --bootstrap "a=1" \
   --script "$root/resources/scenarios/bootstrap_demo.txt" >"$work/run.out" 2>&1)
status=$?
fail() { echo "FAILED: $1"; cat "$work/run.out"; exit 1; }
[ "$status" = 0 ] || fail "the run ended with $status"
offered=$(sed -n '/^run: try next/,$p' "$work/run.out")
[ -n "$offered" ] || fail "no list of demos to try next"
grep -q "scripts/run --open 01-21-01-00 --script resources/scenarios/users_demo.txt" <<<"$offered" ||
  fail "another demo is not offered"
! grep -q "bootstrap_demo.txt" <<<"$offered" || fail "the demo just run is offered again"
echo "passed"
