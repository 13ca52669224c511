# Sourced by scripts/test and the clean-checkout test: what a run must not add to the checkout.
# checkout_files ROOT: the checkout's untracked and ignored entries, build folders and runs/ left out (a
# run writes there by design), one per line; nothing outside a git work tree.
checkout_files() {
  local root="$1"
  git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
  git -C "$root" status --porcelain --ignored --untracked-files=normal |
    grep -E '^(\?\?|!!) ' | grep -vE '^(\?\?|!!) (build[^/]*/|runs/)' | sort || true
}

# new_checkout_files BEFORE AFTER: the lines of AFTER that BEFORE lacks.
new_checkout_files() { comm -13 <(printf '%s\n' "$1") <(printf '%s\n' "$2") | sed '/^$/d'; }
