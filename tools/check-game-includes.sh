#!/bin/bash
# The game's folders include one way: a folder includes only its own headers and those of folders below it.
# Prints every include that reaches up or sideways and fails when there is one.
# Usage: tools/check-game-includes.sh [repository root]
cd "${1:-$(dirname "$0")/..}" || exit 2
declare -A level=([rules]=0 [data]=1 [board]=2 [controller]=3 [screens]=4 [dialogs]=5 [map]=5)
status=0
for folder in "${!level[@]}"; do
    while IFS=: read -r file line text; do
        # Bash's own match, not a process a line: beside a loaded machine each process start is dear.
        [[ $text =~ \#include\ \"([a-z_]+)/ ]] || continue
        target=${BASH_REMATCH[1]}
        [ -n "${level[$target]+x}" ] || continue
        if [ "$target" != "$folder" ] && [ "${level[$target]}" -ge "${level[$folder]}" ]; then
            echo "$file:$line: $folder includes $target"
            status=1
        fi
    done < <(grep -rnE '^#include "[a-z_]+/' "game/$folder")
done
exit $status
