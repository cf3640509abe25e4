#!/bin/bash
# Instructions a frame of one phase of the window benchmark, counted by callgrind: the same frames every
# run (the game's clock stepped, no pacing), so two builds compare on a busy machine where processor time
# does not.
#
#   bench/phase_instructions.sh TREE [WIDTH HEIGHT [PHASE]]   (default 1366 768 dialog)
#
# PHASE is "dialog" (the dialog over the board), "script" (the game screen during the play script) or
# "idle" (the game screen left alone after it).
# TREE/build-release/bin/window_bench must be built. Needs valgrind and Xvfb. Leaves the profile in a
# temporary folder (named at the end) for callgrind_annotate.
set -euo pipefail

if [ $# -lt 1 ]; then
    sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
tree=$(cd "$1" && pwd)
width=${2:-1366}
height=${3:-768}
phase=${4:-dialog}
case "$phase" in
dialog) counted=CountedDialogFrames label="dialog over the board" ;;
script) counted=CountedScriptFrames label="play script" ;;
idle) counted=CountedIdleFrames label="game screen idle" ;;
*) echo "no phase \"$phase\": dialog, script or idle" >&2; exit 2 ;;
esac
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
        --toggle-collect="*$counted*" ./window_bench --inside "$width" "$height" --instructions \
        >"$out/run.txt" 2>"$out/valgrind.txt")
frames=$(sed -n "s/^$label: \([0-9]*\) frames counted.*/\1/p" "$out/run.txt")
total=$(sed -n 's/.*Collected : \([0-9]*\)$/\1/p' "$out/valgrind.txt" | sort -n | tail -1)
if [ -z "$frames" ] || [ -z "$total" ]; then
    echo "the run did not count the $label's frames: see $out" >&2
    exit 1
fi
note=$(sed -n "s/^$label: .*(\(.*\))$/\1/p" "$out/run.txt")
echo "$width x $height: $((total / frames)) instructions a frame of the $label ($frames frames${note:+; $note})"
echo "profile: $out/callgrind.out"
