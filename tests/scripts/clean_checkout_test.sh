#!/usr/bin/env bash
# A run started inside the checkout writes only to runs/ (and the build folder): no temporary file, picture
# or log lands among the sources.
set -u
root="$1"
build="$2"
source "$root/scripts/checkout_files.sh"
before=$(checkout_files "$root")
output=$(cd "$root" && M7_BUILD_DIR="$build" "$root/scripts/run" --self-check 2>&1)
status=$?
after=$(checkout_files "$root")
if [ "$status" != 0 ]; then echo "FAILED: scripts/run ended with $status"; echo "$output"; exit 1; fi
added=$(new_checkout_files "$before" "$after")
if [ -n "$added" ]; then echo "FAILED: the run left these in the checkout:"; echo "$added"; exit 1; fi
echo "passed"
