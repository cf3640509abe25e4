// Value cyclers, key tracks and time counters over stepped time, with their saved state.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/buffer.h"
#include "graphics/key_track.h"
#include "graphics/value_cycler.h"
#include "harness/harness.h"

namespace {

// Each entry is one Update call: the dt passed, the value Update must return, and the tween value
// expected afterwards.
struct TrackStep {
    float dt;
    bool returns;
    float value;
};

// The setup function configures a default-constructed track before its steps run.
template <typename Track> struct TrackCase {
    const char* what;
    std::function<void(Track&)> setup;
    std::vector<TrackStep> steps;
};

// Each case runs on a fresh track and is checked after every step, with a tolerance of 1e-5 on the
// value.
template <typename Track> void RunCases(const std::vector<TrackCase<Track>>& cases) {
    for (const TrackCase<Track>& c : cases) {
        SCOPED_TRACE(c.what);
        Track track;
        c.setup(track);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(track.Update(c.steps[i].dt), c.steps[i].returns) << "step " << i;
            EXPECT_NEAR(track.tween.current, c.steps[i].value, 1e-5) << "step " << i;
        }
    }
}

// A restored track runs the same course as the one it was saved from, to its end.
template <typename Track> void ExpectSameCourse(Track& original, Track& restored, int steps, float dt) {
    for (int i = 0; i < steps; ++i) {
        // The original is always stepped first, and the restored track must give the same answer
        // and a value within 1e-4. The steps must be enough to reach the end, because the restored
        // track has to be finished afterwards.
        const bool expected = original.Update(dt);
        EXPECT_EQ(restored.Update(dt), expected) << "step " << i;
        EXPECT_NEAR(restored.tween.current, original.tween.current, 1e-4) << "step " << i;
    }
    EXPECT_TRUE(restored.finished);
}

// Steps of dt that all answer false, with the value they reach.
std::vector<TrackStep> Running(std::initializer_list<std::pair<float, float>> steps) {
    // Every step here expects false, meaning the track has not finished.
    std::vector<TrackStep> out;
    for (auto [dt, value] : steps) {
        out.push_back({dt, false, value});
    }
    return out;
}

TEST(ValueCyclerTest, CyclesThroughItsFourSegments) {
    // With these arguments each segment takes one second: the half-second steps reach the middle
    // value of each segment. In order, A→B goes 0 to 1, B→C goes 1 to 0.5, C→B goes 0.5 to 1 and
    // B→A goes 1 to 0.
    auto setup = [](TValueCycler& c) { c.Setup(0, 1, 0.5f, 1); };
    std::vector<TrackStep> oneCycle =
        Running({{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.75f}, {0.5f, 1}, {0.5f, 0.5f}});
    oneCycle.push_back({0.5f, true, 0});
    oneCycle.push_back({0.5f, true, 0});
    // An update runs at most one segment: time left over at a segment's end is dropped.
    const std::vector<TrackStep> twoCycles =
        Running({{4, 1}, {1, 0.5f}, {1, 1}, {1, 0}, {1, 1}, {1, 0.5f}, {1, 1}, {1, 0}});
    std::vector<TrackStep> halfWay = Running({{1, 1}});
    // After A→B, the second second reaches C at 0.5 and reports finished there.
    halfWay.push_back({1, true, 0.5f});
    RunCases<TValueCycler>({
        {"one cycle A-B-C-B-A then finished", setup, oneCycle},
        {"stop half way at C",
         [&setup](TValueCycler& c) {
             setup(c);
             c.stopHalfWay = true;
         },
         halfWay},
        {"endless",
         [&setup](TValueCycler& c) {
             setup(c);
             c.cycleLimit = TValueCycler::kEndless;
         },
         twoCycles},
        {"a limit of 0 never matches",
         [&setup](TValueCycler& c) {
             setup(c);
             c.cycleLimit = 0;
         },
         twoCycles},
        {"pause after every segment",
         [&setup](TValueCycler& c) {
             setup(c);
             c.pauseSeconds = 0.5f;
         },
         Running({{1, 1}, {0.25f, 1}, {0.25f, 1}, {0.5f, 0.75f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.75f}})},
        {"start delay",
         [&setup](TValueCycler& c) {
             setup(c);
             c.startDelay = 0.5f;
         },
         Running({{0.25f, 0}, {0.5f, 0.5f}})},
        {"a new cycler is finished", [](TValueCycler&) {}, {{1, true, 0}}},
    });
}

TEST(ValueCyclerTest, SavedStateRoundTripsMidCycle) {
    TValueCycler cycler;
    // Setup(2, 4, 3, 1) sets A to 2, B to 4 and C to 3. So after the pause, half of B→C leaves the
    // value at 3.5 with segment index 1.
    cycler.Setup(2, 4, 3, 1);
    cycler.pauseSeconds = 0.25f;
    cycler.cycleLimit = 2;
    cycler.Update(1);    // A -> B done, pausing
    cycler.Update(0.3f); // pause over, B -> C started
    cycler.Update(0.5f); // half way to C
    TBaseBuffer buffer;
    cycler.Write(buffer);
    // The state takes 70 bytes plus 8 for each of the four segment pairs.
    EXPECT_EQ(buffer.GetSize(), 70 + 8 * 4);

    TValueCycler restored;
    restored.Read(buffer);
    EXPECT_FALSE(buffer.IsFailed());
    EXPECT_EQ(restored.segments, cycler.segments);
    EXPECT_EQ(restored.segmentIndex, 1);
    EXPECT_FLOAT_EQ(restored.tween.current, 3.5f);
    ExpectSameCourse(cycler, restored, 40, 0.3f);
}

// A cycler's saved bytes with the pair count at offset 66 replaced and the pairs cut to keep.
TBaseBuffer CyclerStateWithCount(const TValueCycler& source, int32_t count, size_t pairsKept) {
    // The count is written least-significant byte first into bytes 66 to 69. Resizing to 70 + 8 ×
    // pairsKept keeps that many pairs. The bytes are then copied into a new buffer, so it holds
    // exactly the edited state.
    TBaseBuffer buffer;
    source.Write(buffer);
    std::vector<uint8_t> bytes = buffer.GetBytes();
    bytes.resize(70 + 8 * pairsKept);
    for (int i = 0; i < 4; ++i) {
        bytes[66 + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    }
    TBaseBuffer changed;
    for (uint8_t byte : bytes) {
        changed.WriteByte(byte);
    }
    return changed;
}

TEST(ValueCyclerTest, DamagedSegmentCountLeavesTheCyclerAsItWas) {
    TValueCycler source;
    source.Setup(0, 1, 0.5f, 1);
    for (int32_t count : {0x7FFFFFFF, 5, -1}) {
        SCOPED_TRACE(count);
        TBaseBuffer damaged = CyclerStateWithCount(source, count, 4);
        TValueCycler cycler;
        cycler.Setup(5, 6, 7, 2);
        cycler.Read(damaged);
        EXPECT_TRUE(damaged.IsFailed());
        EXPECT_FLOAT_EQ(cycler.valueA, 5);
        EXPECT_EQ(cycler.segments.size(), 4u);
        EXPECT_TRUE(
            harness::LogContains("value cycler state damaged: " + std::to_string(count) + " segments, skipped"));
    }
}

// The room viewer restores a state saved in one room into the room it shows: a cycler may get a segment
// its pairs lack. It keeps its value where it stands and runs its cycles out without starting a tween.
TEST(ValueCyclerTest, RestoredSegmentWithoutItsPairKeepsTheValue) {
    TValueCycler source;
    source.Setup(0, 1, 0.5f, 1);
    source.pauseSeconds = 0.1f;
    // The save is taken while the cycler is pausing at value 1, so the restored cycler must keep
    // that value with no segments to run.
    source.Update(1); // A -> B done: pausing before segment 1
    ASSERT_EQ(source.state, TValueCycler::kPausing);
    TBaseBuffer state = CyclerStateWithCount(source, 0, 0);
    TValueCycler cycler;
    cycler.Read(state);
    ASSERT_FALSE(state.IsFailed());
    ASSERT_TRUE(cycler.segments.empty());
    // Twenty updates of 0.2 s are enough for the cycle to run out; the loop stops as soon as the
    // cycler is finished.
    for (int i = 0; i < 20 && !cycler.finished; ++i) {
        cycler.Update(0.2f);
        EXPECT_FLOAT_EQ(cycler.tween.current, 1) << "update " << i;
        EXPECT_FALSE(cycler.tween.running) << "update " << i;
    }
    EXPECT_TRUE(cycler.finished) << "its one cycle is counted out";
}

TEST(KeyTrackTest, FollowsKeysOverTime) {
    auto keys = [](const std::vector<float>& values, const std::vector<float>& times, int repeats) {
        // The lists and repeats are filled before StartSegment(0), which starts the first segment
        // from them; segment and finished are reset so the track runs.
        return [=](TKeyTrack& t) {
            t.values = values;
            t.times = times;
            t.repeats = repeats;
            t.segment = 0;
            t.finished = false;
            t.StartSegment(0);
        };
    };
    // With keys 0, 1, 0 at times 0, 0.5 and 1.5, the first segment lasts 0.5 s and the second 1 s.
    // Quarter steps reach 0.5 and then 1, a half step reaches 0.5, and the next returns true at 0.
    std::vector<TrackStep> once = Running({{0.25f, 0.5f}, {0.25f, 1}, {0.5f, 0.5f}});
    once.push_back({0.5f, true, 0});
    once.push_back({0.5f, true, 0});
    // After one second-long step the first pass ends at 0 without finishing, because a second pass
    // remains. That pass then reaches 0.5, 1 and finally 0 with true.
    std::vector<TrackStep> twice = Running({{0.5f, 1}, {1, 0}, {0.25f, 0.5f}, {0.25f, 1}});
    twice.push_back({1, true, 0});
    // Equal neighbouring keys hold their value for their time instead of stalling the track.
    std::vector<TrackStep> hold = Running({{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}});
    hold.push_back({0.5f, true, 0});
    RunCases<TKeyTrack>({
        {"one pass", keys({0, 1, 0}, {0, 0.5f, 1.5f}, 1), once},
        {"two passes", keys({0, 1, 0}, {0, 0.5f, 1.5f}, 2), twice},
        {"endless", keys({0, 1, 0}, {0, 0.5f, 1.5f}, TKeyTrack::kEndless),
         Running({{0.5f, 1}, {1, 0}, {0.5f, 1}, {1, 0}, {0.25f, 0.5f}})},
        {"hold", keys({1, 1, 0}, {0, 1, 2}, 1), hold},
        {"a single key never runs", keys({4}, {0}, 1), {{0.5f, true, 0}}},
        {"more values than times uses the common keys", keys({0, 2, 9}, {0, 1}, 1),
         std::vector<TrackStep>{{0.5f, false, 1}, {0.5f, true, 2}}},
        {"a new track is finished", [](TKeyTrack&) {}, {{1, true, 0}}},
    });
}

// A track read back holds between equal keys whatever its saved tween says: the tween's finish-at-once byte
// (the 24th of its record) is written 0, and a 1 there is cleared again when read, so the held segment after
// the restored one runs its time and the track goes on.
TEST(KeyTrackTest, ARestoredTrackStillHoldsBetweenEqualKeys) {
    TKeyTrack track;
    // The second segment runs between equal keys, holding at 1 from second 1 to second 2.
    track.values = {0, 1, 1, 0};
    track.times = {0, 1, 2, 3};
    track.finished = false;
    track.StartSegment(0);
    TBaseBuffer tween;
    track.tween.Write(tween);
    ASSERT_GT(tween.GetBytes().size(), 23u);
    EXPECT_EQ(tween.GetBytes()[23], 0);
    TBaseBuffer saved;
    track.Write(saved);
    std::vector<uint8_t> bytes = saved.GetBytes();
    // The track's state is taken to end with the tween's record, so byte 23 of that record is
    // found from the end of the bytes.
    bytes[bytes.size() - tween.GetBytes().size() + 23] = 1;
    TBaseBuffer changed;
    for (const uint8_t byte : bytes) {
        changed.WriteByte(byte);
    }
    TKeyTrack restored;
    restored.Read(changed);
    ASSERT_FALSE(changed.IsFailed());
    float highest = 0;
    // 25 steps of 0.1 s cover 2.5 s. The value peaks at 1, holds through the second segment, and
    // is halfway back down by the end, below 0.9. No step reports finished.
    for (int step = 0; step < 25; ++step) {
        EXPECT_FALSE(restored.Update(0.1f));
        highest = std::max(highest, restored.tween.current);
    }
    EXPECT_FLOAT_EQ(highest, 1);
    // Past the held segment the track goes on towards the last key.
    EXPECT_LT(restored.tween.current, 0.9f);
}

TEST(KeyTrackTest, ClearParksTheValue) {
    TKeyTrack track;
    track.values = {0, 10};
    track.times = {0, 1};
    track.finished = false;
    track.StartSegment(0);
    // 0.3 s into a one-second move from 0 to 10 leaves the value at 3, and Clear must not reset
    // that.
    track.Update(0.3f);
    track.Clear();
    EXPECT_TRUE(track.values.empty());
    EXPECT_TRUE(track.finished);
    EXPECT_TRUE(track.Update(1));
    EXPECT_FLOAT_EQ(track.tween.current, 3);
}

TEST(KeyTrackTest, SavedStateRoundTrips) {
    TKeyTrack track;
    track.values = {0, 1, 0};
    track.times = {0, 0.5f, 1.5f};
    track.repeats = 2;
    track.finished = false;
    track.StartSegment(0);
    // The first 0.5 s finishes segment 0 at 1, and 0.25 s more is into segment 1. At the end that
    // leaves 0.75 s of the first pass plus a whole 1.5 s pass, which the 12 quarter-second steps
    // (3 s) outlast.
    track.Update(0.5f);
    track.Update(0.25f);
    TBaseBuffer buffer;
    track.Write(buffer);
    // The state takes 41 bytes plus 4 per value and 4 per time.
    EXPECT_EQ(buffer.GetSize(), 41 + 4 * 3 + 4 * 3);

    TKeyTrack restored;
    restored.Read(buffer);
    EXPECT_FALSE(buffer.IsFailed());
    EXPECT_EQ(restored.values, track.values);
    EXPECT_EQ(restored.times, track.times);
    EXPECT_EQ(restored.segment, 1);
    EXPECT_EQ(restored.repeats, 2);
    ExpectSameCourse(track, restored, 12, 0.25f);
}

TEST(KeyTrackTest, DamagedSavedStates) {
    struct Case {
        const char* what;
        std::function<void(TBaseBuffer&)> write;
        // The log line of a count that does not fit, which fails the buffer; null when the state reads.
        const char* damaged;
        size_t keys;
    };
    const std::vector<Case> cases = {
        {"value count beyond the bytes left",
         [](TBaseBuffer& b) {
             // Each count is followed by that many entries, first for values and then for times;
             // here only one int32 follows a count of 2147483647.
             b.WriteInt32(0x7FFFFFFF);
             b.WriteInt32(0);
         },
         "key track state damaged: 2147483647 keys, skipped", 2},
        {"time count beyond the bytes left",
         [](TBaseBuffer& b) {
             // One value is read, then a time count of 3 has only one int32 after it.
             b.WriteInt32(1);
             b.WriteInt32(500);
             b.WriteInt32(3);
             b.WriteInt32(0);
         },
         "key track state damaged: 3 keys, skipped", 2},
        {"negative counts read no keys",
         [](TBaseBuffer& b) {
             b.WriteInt32(-3);
             b.WriteInt32(-1);
         },
         nullptr, 0},
        {"lists of different lengths are cut to the shorter",
         [](TBaseBuffer& b) {
             b.WriteInt32(3);
             for (int v : {0, 1000, 2000}) {
                 b.WriteInt32(v);
             }
             b.WriteInt32(2);
             for (int t : {0, 500}) {
                 b.WriteInt32(t);
             }
         },
         nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBaseBuffer buffer;
        c.write(buffer);
        TKeyTrack track;
        // The track is pre-filled with two keys, so a failed read can be seen to leave its lists
        // as they were; that is why the failed cases expect 2 keys.
        track.values = {7, 8};
        track.times = {0, 1};
        // The log size is recorded first so the check can see that a new line was added, not an
        // older one.
        const size_t linesBefore = harness::LogLines().size();
        track.Read(buffer);
        EXPECT_EQ(buffer.IsFailed(), c.damaged != nullptr);
        const std::vector<std::string> lines = harness::LogLines();
        if (c.damaged != nullptr) {
            ASSERT_GT(lines.size(), linesBefore);
            EXPECT_EQ(lines.back(), c.damaged);
            EXPECT_EQ(track.values, (std::vector<float>{7, 8})) << "the track is left as it was";
        }
        EXPECT_EQ(track.values.size(), c.keys);
        EXPECT_EQ(track.times.size(), c.keys);
        track.StartSegment(0);
        for (int i = 0; i < 4; ++i) {
            track.Update(0.5f); // never reads past the lists
        }
    }
}

TEST(TimeCounterTest, CountsAndReports) {
    struct Case {
        float seconds;
        int shownSeconds;
        int shownMinutes;
    };
    for (const Case& c :
         std::vector<Case>{{125.7f, 5, 2}, {59.99f, 59, 0}, {3600, 0, 0}, {3725, 5, 2}, {-61.5f, -1, -1}}) {
        TTimeCounter counter;
        counter.seconds = c.seconds;
        EXPECT_EQ(counter.GetSeconds(), c.shownSeconds) << c.seconds;
        EXPECT_EQ(counter.GetMinutes(), c.shownMinutes) << c.seconds;
    }

    struct Listener : TTimeCounterListener {
        int calls = 0;
        // The listener answers true on its first call and false on its second.
        bool OnTimeChanged(TTimeCounter&) override { return ++calls < 2; }
    };
    Listener listener;
    TTimeCounter counter;
    counter.seconds = 0.5f;
    counter.countingDown = true;
    counter.listener = &listener;
    // Counting down from 0.5 by 1 gives −0.5; the listener is called and kept.
    counter.Update(1);
    EXPECT_FLOAT_EQ(counter.seconds, -0.5f) << "counting down goes on below 0";
    // This update calls the listener a second time; its false answer detaches it.
    counter.Update(1);
    EXPECT_EQ(counter.listener, nullptr) << "a false answer detaches the listener";
    // Time still counts to −2.5 with no listener, and the call count stays at 2.
    counter.Update(1);
    EXPECT_EQ(listener.calls, 2);
    counter.stopped = true;
    // While stopped, the update leaves the seconds at −2.5.
    counter.Update(1);
    EXPECT_FLOAT_EQ(counter.seconds, -2.5f);
}

} // namespace
