#!/bin/bash
# Instructions a frame of the dialog over the board, counted by callgrind: the same frames every run (the
# game's clock stepped, no pacing), so two builds compare on a busy machine where processor time does not.
#
#   bench/dialog_instructions.sh TREE [WIDTH HEIGHT]     (default 1366 768)
#
# TREE/build-release/bin/window_bench must be built. Needs valgrind and Xvfb. Leaves the profile in a
# temporary folder (named at the end) for callgrind_annotate.
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
tree=$(cd "$1" && pwd)
width=${2:-1366}
height=${3:-768}
bench="$tree/build-release/bin/window_bench"
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }

out=$(mktemp -d /tmp/verdanel-instructions-XXXXXX)
display=$((200 + RANDOM % 400))
Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >"$out/xvfb.txt" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 1
mkdir -p "$out/data"
(cd "$(dirname "$bench")" &&
    env DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null XDG_DATA_HOME="$out/data" \
        valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" --collect-atstart=no \
        --toggle-collect='*CountedDialogFrames*' ./window_bench --inside "$width" "$height" --instructions \
        >"$out/run.txt" 2>"$out/valgrind.txt")
frames=$(sed -n 's/^dialog over the board: \([0-9]*\) frames counted.*/\1/p' "$out/run.txt")
total=$(sed -n 's/.*Collected : \([0-9]*\)$/\1/p' "$out/valgrind.txt" | sort -n | tail -1)
if [ -z "$frames" ] || [ -z "$total" ]; then
    echo "the run did not count the dialog's frames: see $out" >&2
    exit 1
fi
echo "$width x $height: $((total / frames)) instructions a frame of the dialog over the board ($frames frames; $(sed -n 's/.*(\(.*\))$/\1/p' "$out/run.txt"))"
echo "profile: $out/callgrind.out"
