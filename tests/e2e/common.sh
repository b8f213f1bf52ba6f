# Shared by the end-to-end scripts (sourced, after `set -euo pipefail`): a
# scratch folder $work removed at exit with the program $pid stopped, fail,
# and bounded waiting.

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to $1 tenths of a second for the command in the rest to succeed.
wait_for() {
    local tries=$1; shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
