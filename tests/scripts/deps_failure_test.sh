#!/usr/bin/env bash
# scripts/deps with a package tool that fails: it names the failed step and what to try, and fails itself.
set -u
root="$1"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
# Nothing is installed, and the package database is broken, as after an interrupted installation.
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho "E: dpkg was interrupted, you must manually run dpkg --configure -a" >&2\nexit 100\n' \
  >"$fake/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake"/*
output=$(PATH="$fake:$PATH" "$root/scripts/deps" 2>&1)
status=$?
fail() { echo "FAILED: $1"; echo "--- output:"; echo "$output"; exit 1; }
[ "$status" -ne 0 ] || fail "exit status 0"
for expected in "dpkg was interrupted" "deps: the package tool (apt-get) failed while updating the package lists." \
                "deps: the build needs these Debian packages: g++ cmake" "sudo dpkg --configure -a"; do
  [[ "$output" == *"$expected"* ]] || fail "no \"$expected\""
done
echo "passed"
