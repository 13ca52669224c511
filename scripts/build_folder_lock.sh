# Sourced by scripts/configure and scripts/build: one of them at a time in a build folder (two cmake or
# ninja runs at once corrupt each other's files). A second scripts/run or scripts/test waits and says so.
# The lock is held until the sourcing script ends.
lock_build_folder() {
  local build_dir="$1" who="$2"
  mkdir -p -- "$build_dir"
  exec {build_folder_lock}>"$build_dir/.build.lock"
  if ! flock -n "$build_folder_lock"; then
    echo "$who: another configure or build is running in $build_dir; waiting for it to end"
    flock "$build_folder_lock"
  fi
}
