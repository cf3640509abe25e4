#!/usr/bin/env bash
# The whole test command as a shared CI machine runs it: a fresh clone of this repository's HEAD (committed
# work only) in a new temporary folder, ./test.sh there pinned to CORES processors (default 2) while the
# other processors run a load (a busy loop on each, and a process writing over VERDANEL_LOAD_GIB GiB of
# memory, default 2). Then each phase's time (test.sh prints them) and the slowest CTest entries against
# their time limits, flagging any past a third.
#   tools/loaded-suite.sh [--quiet] [--keep] [CORES]   --quiet: no load; --keep: keep the clone
#   tools/loaded-suite.sh --report TREE...              only the slowest-entries table of finished build trees
# Everything it prints, test.sh's output and both trees' ctest.log and LastTest.log (every test's output) are
# kept in the folder it names at the start and at the end ($VERDANEL_LOADED_LOGS, or a new folder under the
# temporary folder).
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The slowest entries of finished build trees: "Test #N: name ... Passed X sec" from ctest.log against each
# test's TIMEOUT from CTest's own listing (test.sh's --timeout 300 for a test without one).
report() {
    local tree
    for tree in "$@"; do
        [ -f "$tree/ctest.log" ] || { echo "$tree: no ctest.log"; continue; }
        (cd "$tree" && ctest --show-only=json-v1 2>/dev/null) >"$tree/ctest-tests.json"
        /usr/bin/python3 - "$tree" <<'EOF'
import json, re, sys
tree = sys.argv[1]
limits = {}
try:
    for test in json.load(open(f"{tree}/ctest-tests.json"))["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        limits[test["name"]] = float(props.get("TIMEOUT", 300))
except (OSError, ValueError, KeyError) as error:
    print(f"{tree}: no test listing ({error}); limits taken as 300 s")
line = re.compile(r"Test +#\d+: (\S+) \.*\s*(?:\*+)?(.*?)\s+([0-9.]+) sec")
runs = []
for text in open(f"{tree}/ctest.log", errors="replace"):
    found = line.search(text)
    if found:
        name, status, seconds = found.group(1), found.group(2).strip(), float(found.group(3))
        limit = limits.get(name, 300.0)
        runs.append((seconds / limit, seconds, limit, name, status))
runs.sort(reverse=True)
over = [r for r in runs if r[0] > 1 / 3]
print(f"== {tree}: {len(runs)} entries; the 15 nearest their limits (flagged past a third: {len(over)})")
print(f"   {'seconds':>8} {'limit':>6} {'share':>6}  entry")
for share, seconds, limit, name, status in runs[:15] + [r for r in over if r not in runs[:15]]:
    flag = "  <-- past a third" if share > 1 / 3 else ""
    note = "" if status == "Passed" else f"  ({status})"
    print(f"   {seconds:8.1f} {limit:6.0f} {share:6.0%}  {name}{note}{flag}")
slowest = sorted(runs, key=lambda r: -r[1])[:5]
print("   slowest by seconds: " + ", ".join(f"{r[3]} {r[1]:.0f} s" for r in slowest))
EOF
    done
}

if [ "${1:-}" = "--report" ]; then
    shift
    report "$@"
    exit 0
fi

quiet=0
keep=0
cores=2
while [ $# -gt 0 ]; do
    case "$1" in
        --quiet) quiet=1; shift ;;
        --keep) keep=1; shift ;;
        [0-9]*) cores=$1; shift ;;
        *) echo "usage: $0 [--quiet] [--keep] [CORES] | --report TREE..." >&2; exit 2 ;;
    esac
done

# The processors this process may use: the first CORES run the tests, the rest carry the load.
read -r -a usable < <(/usr/bin/python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')
if [ "$cores" -lt 1 ] || [ "$cores" -gt "${#usable[@]}" ]; then
    echo "CORES must be 1 to ${#usable[@]}" >&2
    exit 2
fi
test_cpus=$(IFS=,; echo "${usable[*]:0:$cores}")
load_cpus=("${usable[@]:$cores}")

logs=${VERDANEL_LOADED_LOGS:-$(mktemp -d "${TMPDIR:-/tmp}/verdanel-loaded-XXXXXX")}
mkdir -p "$logs" || exit 1
work=$(mktemp -d "${TMPDIR:-/tmp}/verdanel-clone-XXXXXX") || exit 1

# The load's memory side: writes over GIB GiB again and again, a block at a time.
memory_load='
import sys
size = int(sys.argv[1]) << 30
block = bytes(range(256)) * 4096
memory = bytearray(size)
while True:
    for at in range(0, size, len(block)):
        memory[at:at + len(block)] = block
'

load_pids=()
stop_load() {
    local pid
    for pid in "${load_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${load_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    load_pids=()
}

finish() {
    stop_load
    if [ $keep -eq 0 ]; then
        rm -rf "$work"
    else
        echo "clone kept: $work/verdanel"
    fi
    echo "logs: $logs"
}

run() {
    trap finish EXIT
    trap 'exit 130' INT TERM
    echo "logs: $logs"
    local head
    head=$(git -C "$top" rev-parse HEAD) || exit 1
    git clone --quiet --no-checkout "$top" "$work/verdanel" &&
        git -C "$work/verdanel" fetch --quiet "$top" "$head" &&
        git -C "$work/verdanel" checkout --quiet --detach "$head" || exit 1
    echo "clone of $head in $work/verdanel; tests on processors $test_cpus"

    if [ $quiet -eq 0 ] && [ ${#load_cpus[@]} -gt 0 ]; then
        # A busy loop on each other processor, and a process writing over memory on them: the caches and the
        # memory bus are shared with the tests' processors.
        local cpu gib=${VERDANEL_LOAD_GIB:-2}
        for cpu in "${load_cpus[@]}"; do
            taskset -c "$cpu" bash -c 'while :; do :; done' &
            load_pids+=($!)
        done
        taskset -c "$(IFS=,; echo "${load_cpus[*]}")" /usr/bin/python3 -c "$memory_load" "$gib" &
        load_pids+=($!)
        echo "load: a busy loop on processors ${load_cpus[*]} and $gib GiB of memory written over"
    else
        echo "no load"
    fi

    local start status tree
    start=$(date +%s)
    (cd "$work/verdanel" && CI=true taskset -c "$test_cpus" ./test.sh) 2>&1 | tee "$logs/test.log"
    status=${PIPESTATUS[0]}
    stop_load
    echo "== test.sh ended with $status after $(( $(date +%s) - start )) s"

    # CTest's own log holds every test's output (the checks' "cost check:" lines among it); its listing below
    # writes the file anew, so it is kept first.
    for tree in build-test build-tsan; do
        [ -f "$work/verdanel/$tree/ctest.log" ] && cp "$work/verdanel/$tree/ctest.log" "$logs/$tree-ctest.log"
        [ -f "$work/verdanel/$tree/Testing/Temporary/LastTest.log" ] &&
            cp "$work/verdanel/$tree/Testing/Temporary/LastTest.log" "$logs/$tree-LastTest.log"
    done
    report "$work/verdanel/build-test" "$work/verdanel/build-tsan"
    exit "$status"
}

# The log's writer outlives an interrupt, so that the load's end and the folder's name are still kept.
run 2>&1 | { trap '' INT TERM; tee "$logs/loaded-suite.log"; }
exit "${PIPESTATUS[0]}"
