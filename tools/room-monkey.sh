#!/usr/bin/env bash
# The room viewer's monkey over many seeds, split into runs side by side:
#   tools/room-monkey.sh TREE FIRST COUNT JOBS
# TREE is a sanitized build tree holding bin/test_roomview. Each run plays its share of the seeds
# FIRST..FIRST+COUNT-1 and stops at its first failing seed, which it prints with its actions; the summary
# lines of every run come last. Exits non-zero when a run failed.
set -uo pipefail
tree=${1:?tree} first=${2:?first seed} count=${3:?seed count} jobs=${4:?jobs}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree=$(cd "$tree" && pwd)
logs=$tree/room-monkey
rm -rf "$logs" && mkdir -p "$logs" "$tree/test-xdg"

share=$(( (count + jobs - 1) / jobs ))
pids=()
for (( i = 0; i < jobs; i++ )); do
    from=$(( first + i * share ))
    size=$(( first + count - from < share ? first + count - from : share ))
    [ "$size" -gt 0 ] || break
    (cd "$tree/bin" &&
        env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
            XDG_DATA_HOME="$tree/test-xdg" ASAN_OPTIONS=exitcode=86:detect_leaks=1 \
            LSAN_OPTIONS=suppressions="$top/tests/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            VERDANEL_LONG_TESTS=1 VERDANEL_ROOM_MONKEY_FIRST=$from VERDANEL_ROOM_MONKEY_SEEDS=$size \
            ./test_roomview --gtest_filter=RoomMonkeyTest.ManySeeds >"$logs/$from.log" 2>&1) &
    pids+=("$!:$from")
done

failed=0
for entry in "${pids[@]}"; do
    if ! wait "${entry%%:*}"; then
        failed=1
        echo "== seeds from ${entry#*:} failed:"
        # The run's own lines, without the viewer's log.
        grep -vE '^(INFO|WARN|DEBUG):' "$logs/${entry#*:}.log" | tail -80
    fi
done
cat "$logs"/*.log | grep -E '^room monkey: ' | grep -v 'done,'
cat "$logs"/*.log | awk '/^room monkey: [0-9]+ seeds from/ { s += $3; a += $7; t += $9; r += $12 }
    END { printf "room monkey, all runs: %d seeds, %d actions, %d tables replayed, %d rooms put together\n", s, a, t, r }'
exit $failed
