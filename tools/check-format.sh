#!/usr/bin/env bash
# Checks the C++ sources against .clang-format without changing them: names each file that differs and
# exits 1 when any does. With --fix it formats those files in place instead.
# Usage: tools/check-format.sh [--fix] [FILE...]   (default: every tracked .h and .cpp file)
# clang-format takes most of its time starting up, so the files go to it in batches, one batch per
# processor; only a batch that differs is checked again file by file to name its files.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi
if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: tools/ensure-packages.sh --for test packages.txt" >&2
    exit 2
fi
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
[ ${#files[@]} -gt 0 ] || exit 0

# Prints the files of one batch that differ from .clang-format (or that clang-format cannot read).
differing_in_batch() {
    clang-format --dry-run --Werror "$@" >/dev/null 2>&1 && return 0
    local file
    for file in "$@"; do
        clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || printf '%s\0' "$file"
    done
}
export -f differing_in_batch
jobs=$(nproc)
batch=$(((${#files[@]} + jobs - 1) / jobs))
batch=$((batch > 64 ? 64 : batch))
mapfile -d '' -t differing < <(printf '%s\0' "${files[@]}" |
    xargs -0 -n "$batch" -P "$jobs" bash -c 'differing_in_batch "$@"' differing_in_batch | sort -z)

for file in "${differing[@]}"; do
    if [ $fix -eq 1 ]; then
        clang-format -i "$file"
        echo "formatted $file"
    else
        echo "not formatted: $file"
    fi
done
if [ $fix -eq 0 ] && [ ${#differing[@]} -gt 0 ]; then
    echo "${#differing[@]} file(s) differ from .clang-format; tools/check-format.sh --fix formats them" >&2
    exit 1
fi
exit 0
