// The committed regression inputs of the fuzz targets, replayed through the same targets under this
// tree's compiler and sanitizers. The tests tree builds only *_test.cpp files, so the targets are
// compiled into this test.
#include "../../fuzz/fuzz_targets.cpp"
#include "../../fuzz/room_restore.cpp"

#include <gtest/gtest.h>

#include "harness/harness.h"

namespace {

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const TFuzzTarget& target : GetFuzzTargets()) {
        names.push_back(target.name);
    }
    return names;
}

std::vector<std::filesystem::path> RegressionInputs(const std::string& target) {
    const std::filesystem::path folder =
        std::filesystem::path(harness::SourceFolder()) / "fuzz" / "regressions" / target;
    std::vector<std::filesystem::path> inputs;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    return inputs;
}

class FuzzRegressions : public testing::TestWithParam<std::string> {};

// A crash, a sanitizer report or a failed property of the target ends the test process.
TEST_P(FuzzRegressions, EveryInputRunsCleanly) {
    const TFuzzTarget* target = FindFuzzTarget(GetParam());
    ASSERT_NE(target, nullptr);
    // Read before the environment makes its temporary data root the working folder.
    std::vector<std::string> inputs;
    for (const std::filesystem::path& path : RegressionInputs(GetParam())) {
        inputs.push_back(harness::ReadFile(path.string()));
    }
    TFuzzEnvironment environment;
    ASSERT_TRUE(environment.IsReady());
    for (const std::string& input : inputs) {
        RunFuzzTarget(*target, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(TargetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(FuzzRegressionInputs, AreFoundWhereTheFuzzTargetsLeaveThem) {
    size_t inputs = 0;
    for (const std::string& name : TargetNames()) {
        inputs += RegressionInputs(name).size();
    }
    EXPECT_GT(inputs, 0u);
}

// The restore target's committed seeds are real saved states of every example room ("<room>-start" as it
// opens, "<room>-end" after its action table): each room has its own, whose first byte picks that room
// (a room added without new seeds moves the places of the rooms after it), and each plays cleanly.
TEST(RoomRestoreSeeds, EveryExampleRoomHasItsOwnSavedStateAndPlaysIt) {
    const std::vector<std::string>& rooms = GetRestoreRooms();
    ASSERT_FALSE(rooms.empty());
    const std::filesystem::path folder =
        std::filesystem::path(harness::SourceFolder()) / "fuzz" / "corpus" / "room_restore";
    std::vector<std::string> inputs;
    for (size_t place = 0; place < rooms.size(); ++place) {
        for (const char* when : {"-start", "-end"}) {
            const std::filesystem::path path = folder / (rooms[place] + when);
            if (std::string(when) == "-end" && !std::filesystem::exists(path)) {
                continue;
            }
            const std::string input = harness::ReadFile(path.string());
            ASSERT_GT(input.size(), 1u) << path;
            EXPECT_EQ(static_cast<uint8_t>(input[0]) % rooms.size(), place) << path;
            inputs.push_back(input);
        }
    }
    const TFuzzTarget* target = FindFuzzTarget("room_restore");
    ASSERT_NE(target, nullptr);
    TFuzzEnvironment environment;
    ASSERT_TRUE(environment.IsReady());
    for (const std::string& input : inputs) {
        RunFuzzTarget(*target, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

} // namespace
