#!/usr/bin/env bash
# Builds the game (build/, RelWithDebInfo) and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$top"
tools/ensure-packages.sh --for run packages.txt
jobs=$(nproc)
if [ ! -x build/bin/verdanel ]; then
    # Measured: from a fresh clone on 2 cores of a quiet machine the build took 85 s, 2.8 processor-minutes of
    # compile jobs (6.3 beside other builds, measured before).
    cpu_minutes=3
    echo "Building the game in build/ for the first time: about $cpu_minutes processor-minutes, so about" \
        "$(((cpu_minutes + jobs - 1) / jobs)) minutes with $jobs processors; later builds compile only what changed."
fi
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDANEL_TESTS=OFF >/dev/null
fi
cmake --build build -j "$jobs" --target verdanel
exec build/bin/verdanel "$@"
