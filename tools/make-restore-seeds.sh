#!/usr/bin/env bash
# Writes the restore fuzz target's seeds: real saved states of every example room of the room viewer.
#   tools/make-restore-seeds.sh TREE    (TREE holds bin/roomview)
# For each room, "<room>-start" is its state as it opens and "<room>-end" its state after its action
# table (when it has one). Each seed's first byte is the room's place among the example rooms in byte
# order, which is how the target picks the room; the rest is the viewer's saved state. Rerun when a
# room is added, as the places move.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree=$(cd "${1:?usage: tools/make-restore-seeds.sh TREE}" && pwd)
rooms=$here/tools/roomview/rooms
out=$here/fuzz/corpus/room_restore
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/xdg

# Writes SEED: the room's place as one byte, then the state roomview wrote after ACTIONS.
seed() {
    local place=$1 room=$2 actions=$3 name=$4 status=0
    "$tree/bin/roomview" --root "$rooms" --play "roomview/$room.xml" "$actions" --out "$work/state" \
        >"$work/log" 2>&1 || status=$?
    # 1 only says the room was not completed; the state was still written.
    if [ $status -gt 1 ] || [ ! -s "$work/state" ]; then
        echo "roomview could not play $room with $actions:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    { printf '%b' "\\0$(printf '%03o' "$place")"; cat "$work/state"; } >"$out/$name"
    rm -f "$work/state"
}

mkdir -p "$out"
find "$out" -maxdepth 1 -type f -regextype posix-extended -regex '.*-(start|end)' -delete
place=0
for file in $(cd "$rooms/assets/roomview" && LC_ALL=C ls -- *.xml); do
    room=${file%.xml}
    seed $place "$room" /dev/null "$room-start"
    if [ -f "$rooms/$room.actions" ]; then
        seed $place "$room" "$rooms/$room.actions" "$room-end"
    fi
    place=$((place + 1))
done
echo "$place rooms seeded in $out"
