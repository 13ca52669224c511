#!/usr/bin/env bash
# Two scripts/run at once on one build folder: each runs in an application folder of its own, both pass
# their self-check against their own simulator, and the built folder's files stay as built.
set -u
root="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settings=("$build/bin/carravel.ini" "$build/bin/ostrane.ini"
          "$build/bin/AppModules/MIREX/AppComs/Difference/Differ.json")
before=$(sha256sum "${settings[@]}")
for run in a b; do
  mkdir "$work/$run"
  (cd "$work/$run" && M7_BUILD_DIR="$build" "$root/scripts/run" --self-check >"$work/$run.out" 2>&1; echo $? >"$work/$run.status") &
done
wait
fail() { echo "FAILED: $1"; for run in a b; do echo "--- run $run:"; cat "$work/$run.out"; done; exit 1; }
for run in a b; do
  [ "$(cat "$work/$run.status")" = 0 ] || fail "run $run ended with $(cat "$work/$run.status")"
  grep -q "^m7host: self-check passed" "$work/$run.out" || fail "run $run: no self-check passed"
done
[ "$(sha256sum "${settings[@]}")" = "$before" ] || fail "the built folder's settings changed"
[ -z "$(ls -A "$build/bin/AppModules/MIREX/Data" 2>/dev/null)" ] || fail "a run left files in the built folder's Data"
echo "passed"
