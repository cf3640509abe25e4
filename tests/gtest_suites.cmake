# Read by CTest for one test executable (`executable`, `environment`, `working_directory` and
# `opengl_suites` set by the caller): adds one CTest test per test suite, named after the suite, one per
# long test that runs on its own, and one per test of the suites that run again through OpenGL.

# Each of these runs as a process of its own: they take a minute or more each, and side by side they
# spread over the processors. The screen tours' tests each walk many screens; as one suite they came near
# a third of its limit on two busy cores. A restore in the room viewer builds its room again from the file, and
# the saved-state extremes restore once for every four bytes of a room's record: one process a room. So
# does each part of the long run's restores everywhere (listed only when VERDANEL_LONG_TESTS=1).
set(alone_pattern "^ScreenTour|DamagedDataSweep|^Long/MonkeySeedTest|^RoomMonkeyTest\\.ManySeeds|^ChildProcess/|^SaveKillTest\\.|^RingOverTilesTest\\.|^RealWindow\\.|^ExampleRooms/SavedRecordExtremesTest\\.TheRoomsSavedState|^RestoreEverywhere/.*_part[0-9]+of[0-9]+$")

if(NOT EXISTS "${executable}")
    message(WARNING "${executable} is not built: its tests are not listed")
    return()
endif()
execute_process(
    COMMAND "${executable}" --gtest_list_tests
    WORKING_DIRECTORY "${working_directory}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE listed
    TIMEOUT 60)
if(NOT listed EQUAL 0)
    # A test that CTest runs and sees fail says more than a missing test.
    add_test("${executable}_listing" "${executable}" --gtest_list_tests)
    return()
endif()

# The listing: "Suite." lines, each followed by "  Test" lines; a parameter's value follows a '#'. Names
# of suites and tests hold no ';', '[' or ']', which would split CMake's lists.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "[" "" listing "${listing}")
string(REPLACE "]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.[ ]*$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set("alone_${suite}" "")
    elseif(line MATCHES "^  ([^ ]+)[ ]*$" AND DEFINED suite)
        set(name "${suite}.${CMAKE_MATCH_1}")
        list(APPEND "tests_${suite}" "${name}")
        if(name MATCHES "${alone_pattern}")
            list(APPEND "alone_${suite}" "${name}")
        else()
            set("grouped_${suite}" 1)
        endif()
    endif()
endforeach()

function(add_gtest_process name filter)
    add_test("${name}" "${executable}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${environment}" WORKING_DIRECTORY "${working_directory}"
                                              TIMEOUT ${ARGV2})
endfunction()

# Through OpenGL over a software rasterizer each frame costs several times the software renderer's, so each
# test of such a suite is a process of its own, with its own limit, spread over the processors. A limit of
# 400 s: the slowest took 110 s on 2 cores of a machine busy past all its processors.
# The leak check stays with the same tests under the software renderer: at the exit of an OpenGL run, the
# leak checker's thread-stopping tracer crashed beside Mesa's rasterizer threads on two busy cores ("Tracer
# caught signal 11"), failing a test whose every assertion had passed.
set(plain_environment "${environment}")
string(REPLACE "detect_leaks=1" "detect_leaks=0" environment "${environment}")
set(environment "${environment};VERDANEL_TEST_RENDERER=opengl")
foreach(suite IN LISTS opengl_suites)
    foreach(name IN LISTS "tests_${suite}")
        add_gtest_process("OpenGl/${name}" "${name}" 400)
        set_tests_properties("OpenGl/${name}" PROPERTIES COST 1000)
    endforeach()
endforeach()
set(environment "${plain_environment}")

foreach(suite IN LISTS suites)
    set(excluded "")
    foreach(name IN LISTS "alone_${suite}")
        # A lone test says when it was skipped; a suite's process runs on past a skipped test.
        add_gtest_process("${name}" "${name}" 1200)
        set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" COST 1000)
        string(APPEND excluded ":${name}")
        # The monkey's long runs (./test.sh --long) play about twenty minutes of game time each.
        if(name MATCHES "^Long/MonkeySeedTest")
            set_tests_properties("${name}" PROPERTIES TIMEOUT 2400 RUN_SERIAL TRUE)
        endif()
        # A part of the long restores everywhere took up to 87 s on an idle processor (a room whose video
        # decodes in every restore's window).
        if(name MATCHES "^RestoreEverywhere/.*_part[0-9]+of[0-9]+$")
            set_tests_properties("${name}" PROPERTIES TIMEOUT 2400)
        endif()
    endforeach()
    if(DEFINED "grouped_${suite}")
        set(filter "${suite}.*")
        if(excluded)
            string(SUBSTRING "${excluded}" 1 -1 excluded)
            string(APPEND filter "-${excluded}")
        endif()
        add_gtest_process("${suite}" "${filter}" 900)
        # The monkey times each frame: beside a full parallel suite a sanitized frame waits on the other
        # tests long enough to pass for a hang, so its runs have the machine to themselves. So do the tables
        # of load growth, which compare the times of loads of different sizes.
        if(suite MATCHES "MonkeySeedTest$|^MonkeyTest$|^DescriptionGrowthTest$|^LoadGrowthTest$")
            set_tests_properties("${suite}" PROPERTIES RUN_SERIAL TRUE)
        endif()
    endif()
endforeach()
