#!/bin/bash
# Side by side: the real-window benchmark of two optimised trees, run alternately (old, new, old, new...)
# on one processor core, and the median of each figure per tree. Run it on a quiet machine: every other
# program steals from the core the runs share.
#
#   bench/compare.sh OLD_TREE NEW_TREE [RUNS] [CORE] [-- window_bench arguments]
#
# A tree is a source checkout whose build-release/bin/window_bench is built (cmake -DCMAKE_BUILD_TYPE=Release
# -B build-release, target window_bench). RUNS defaults to 3, CORE to 0. Arguments after "--" go to every
# run (--smoke for a quick check that the script works; its figures mean little). Each run's whole output
# is kept in a temporary folder, named at the end.
set -euo pipefail

if [ $# -lt 2 ]; then
    sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
old=$1
new=$2
shift 2
runs=3
core=0
if [ $# -gt 0 ] && [ "$1" != "--" ]; then runs=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" != "--" ]; then core=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" = "--" ]; then shift; fi
extra=("$@")

for tree in "$old" "$new"; do
    if [ ! -x "$tree/build-release/bin/window_bench" ]; then
        echo "no $tree/build-release/bin/window_bench: build the tree's Release window_bench first" >&2
        exit 1
    fi
done

out=$(mktemp -d /tmp/verdanel-compare-XXXXXX)
echo "runs kept in $out"
for run in $(seq 1 "$runs"); do
    for side in old new; do
        tree=$old
        [ "$side" = new ] && tree=$new
        echo "run $run of $runs: $side ($tree)"
        # The benchmark and the X servers it starts share the one core, as on a one-core player's machine.
        (cd "$tree/build-release/bin" && taskset -c "$core" ./window_bench "${extra[@]}") >"$out/$side-$run.txt" 2>&1 ||
            echo "  the run failed (exit $?): see $out/$side-$run.txt"
    done
done

# Each figure per size: the lines window_bench prints, the number in the given column.
figures() {
    awk '
        /^== / { size = $2 " x " $4 }
        /^dialog over the board  / { print size "|dialog over the board, ms a frame|" $5; print size "|dialog over the board, % of a core|" $12; phase = "dialog over the board" }
        /^game screen, play script  / { print size "|game screen, play script, ms a frame|" $5; phase = "game screen, play script" }
        /^[a-z]/ && !/^dialog over the board  / && !/^game screen, play script  / { phase = "" }
        /^  its kernel side/ && phase != "" {
            print size "|" phase ", user ms a frame|" $5; print size "|" phase ", system ms a frame|" $8
            print size "|" phase ", minor faults a frame|" $10
        }
        /^game screen idle  / { print size "|game screen idle, % of a core|" $4 }
        /^main menu idle  / { print size "|main menu idle, % of a core|" $4 }
        /^dialog over the board \/ play script/ { print size "|dialog / play script, processor a frame|" $8 }
    ' "$@" | sed 's/%$//'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '\n%-12s %-42s %12s %12s\n' "size" "figure (median of $runs runs)" "old" "new"
for side in old new; do
    for run in $(seq 1 "$runs"); do
        figures "$out/$side-$run.txt" | sed "s/^/$side|/"
    done
done >"$out/figures.txt"
cut -d'|' -f2,3 "$out/figures.txt" | awk '!seen[$0]++' | while IFS='|' read -r size figure; do
    o=$(awk -F'|' -v s="$size" -v f="$figure" '$1 == "old" && $2 == s && $3 == f { print $4 }' "$out/figures.txt" | median)
    n=$(awk -F'|' -v s="$size" -v f="$figure" '$1 == "new" && $2 == s && $3 == f { print $4 }' "$out/figures.txt" | median)
    printf '%-12s %-42s %12s %12s\n' "$size" "$figure" "$o" "$n"
done
