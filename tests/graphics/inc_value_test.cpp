// The linear tween and the point mover over stepped time, with their saved state.

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "app/buffer.h"
#include "graphics/inc_value.h"
#include "graphics/point_mover.h"

namespace {

// One call to Update: the seconds passed, what Update must answer, and where current must be
// afterwards.
struct Step {
    float dt;
    bool returns;
    float current;
};

struct TweenCase {
    const char* what;
    std::function<void(IncValue&)> setup;
    std::vector<Step> steps;
};

TEST(IncValueTest, UpdatesOverSteppedTime) {
    // Traced for the first case: Set(0, 10, 1) after 0.25 s gives 2.5, and a further 0.5 s gives
    // 7.5. The next 0.5 s reaches 1.25 s, which is clamped to 10 and answers true. For
    // "downwards", 4 plus (-8 x 0.5 / 2) gives 2. For the negative-seconds case, 0.5 after 1 s
    // shows a duration of -2 runs as 2.
    const std::vector<TweenCase> cases = {
        {"linear, overshoot clamps to the end",
         [](IncValue& v) { v.Set(0, 10, 1, true); },
         {{0.25f, false, 2.5f}, {0.5f, false, 7.5f}, {0.5f, true, 10}, {0.1f, true, 10}}},
        {"downwards", [](IncValue& v) { v.Set(4, -4, 2, true); }, {{0.5f, false, 2}, {1.5f, true, -4}}},
        {"negative seconds run forwards", [](IncValue& v) { v.Set(0, 1, -2, true); }, {{1, false, 0.5f}}},
        {"equal ends finish at once", [](IncValue& v) { v.Set(3, 3, 1, true); }, {{0.1f, true, 3}}},
        {"equal ends run when finish-at-once is cleared",
         [](IncValue& v) {
             // Cleared before Set, so Set sees it. The equal ends then take the full second: not
             // finished at 0.5 s, finished at 1 s.
             v.finishAtOnce = false;
             v.Set(3, 3, 1, true);
         },
         {{0.5f, false, 3}, {0.5f, true, 3}}},
        {"Start(0) finishes on the first update", [](IncValue& v) { v.Start(0); }, {{0.1f, true, 1}}},
        {"Start runs 0 to 1", [](IncValue& v) { v.Start(4); }, {{1, false, 0.25f}}},
        {"integer ends", [](IncValue& v) { v.SetInt(10, 20, 1, true); }, {{0.5f, false, 15}}},
        {"delay is used up, then the whole dt advances",
         [](IncValue& v) {
             v.Set(0, 1, 1, true);
             // The first 0.3 s leaves 0.2 s of delay. The second 0.3 s uses that up yet still
             // moves current by the whole 0.3. The third step reaches 1 at 0.3 + 0.7.
             v.delay = 0.5f;
         },
         {{0.3f, false, 0}, {0.3f, false, 0.3f}, {0.7f, true, 1}}},
        {"paused does not move",
         [](IncValue& v) {
             v.Set(0, 1, 1, true);
             v.paused = true;
         },
         {{0.5f, false, 0}, {0.5f, false, 0}}},
        {"set without start leaves an idle tween idle", [](IncValue& v) { v.Set(0, 1, 1, false); }, {{0.5f, true, 0}}},
        {"a parked tween stays", [](IncValue& v) { v.SetValue(7); }, {{0.5f, true, 7}}},
        {"a new tween is finished", [](IncValue&) {}, {{0.5f, true, 0}}},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tween for each case, so no case starts from another case's end.
        IncValue value;
        c.setup(value);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(value.Update(c.steps[i].dt), c.steps[i].returns) << "step " << i;
            EXPECT_NEAR(value.current, c.steps[i].current, 1e-5) << "step " << i;
        }
    }
}

TEST(IncValueTest, FinishReachesTheListenerOnce) {
    struct Counter : IncValueListener {
        int calls = 0;
        bool restart = false;
        void OnIncValueFinished(IncValue& value) override {
            ++calls;
            if (restart) {
                restart = false;
                value.Set(1, 0, 1, true);
            }
        }
    };
    Counter counter;
    IncValue value;
    value.listener = &counter;
    value.Set(0, 1, 1, true);
    EXPECT_FALSE(value.Update(0.5f));
    EXPECT_TRUE(value.Update(0.5f));
    // A finished tween keeps answering true, but the listener was called only for the update that
    // finished it.
    EXPECT_TRUE(value.Update(0.5f));
    EXPECT_EQ(counter.calls, 1);

    // A listener that restarts the tween makes the finishing update answer false.
    counter.restart = true;
    value.Set(0, 1, 1, true);
    // The listener restarts the tween from 1 towards 0 inside the finishing update. That update
    // answers false, and current stays at 1, the new start.
    EXPECT_FALSE(value.Update(1));
    EXPECT_EQ(counter.calls, 2);
    EXPECT_TRUE(value.running);
    EXPECT_FLOAT_EQ(value.current, 1);
}

TEST(IncValueTest, SavedStateHasItsLayoutAndRoundTrips) {
    IncValue value;
    value.Set(-1.5f, 2.25f, 3, true);
    value.Update(0.7f);
    TBaseBuffer buffer;
    value.Write(buffer);
    // Five 32-bit values in thousandths (current, start, end, duration, elapsed), then four
    // one-byte flags, make 24 bytes.
    ASSERT_EQ(buffer.GetSize(), 24);
    // current = -1.5 + 3.75 x 0.7 / 3 = -0.625
    EXPECT_EQ(buffer.ReadInt32(), -625);
    EXPECT_EQ(buffer.ReadInt32(), -1500);
    EXPECT_EQ(buffer.ReadInt32(), 2250);
    EXPECT_EQ(buffer.ReadInt32(), 3000);
    EXPECT_EQ(buffer.ReadInt32(), 700);
    const std::vector<uint8_t> flags(buffer.GetBytes().begin() + 20, buffer.GetBytes().end());
    // The flag bytes start at offset 20. Here the second and the fourth are set.
    EXPECT_EQ(flags, (std::vector<uint8_t>{0, 1, 0, 1}));

    TBaseBuffer again;
    value.Write(again);
    IncValue restored;
    restored.Read(again);
    EXPECT_FLOAT_EQ(restored.current, value.current);
    EXPECT_TRUE(restored.running);
    EXPECT_FALSE(restored.finished);
    // The restored tween has 0.7 s elapsed of 3 s. Adding 1.3 s reaches 2.0, which is not
    // finished. Adding 1.0 s more reaches 3.0 and lands on the end, 2.25.
    EXPECT_FALSE(restored.Update(1.3f));
    EXPECT_TRUE(restored.Update(1.0f));
    EXPECT_FLOAT_EQ(restored.current, 2.25f);
}

TEST(IncValueTest, ShortSavedStateRestoresAsZeros) {
    TBaseBuffer buffer;
    // Only current is written, as 5000 thousandths, which is 5. Every field the buffer lacks comes
    // back as zero or false.
    buffer.WriteInt32(5000);
    IncValue value;
    value.Read(buffer);
    EXPECT_FLOAT_EQ(value.current, 5);
    EXPECT_FLOAT_EQ(value.duration, 0);
    EXPECT_FALSE(value.finished);
    EXPECT_FALSE(value.finishAtOnce);
}

struct MoverStep {
    float dt;
    bool returns;
    float x;
    float y;
    bool done;
};

struct MoverCase {
    const char* what;
    std::function<void(TPointMover&)> setup;
    std::vector<MoverStep> steps;
};

TEST(PointMoverTest, MovesAlongItsWaypoints) {
    const std::vector<MoverCase> cases = {
        {"one move, done reported once",
         [](TPointMover& m) { m.MoveTo(0, 0, 10, 20, 1); },
         {{0.5f, false, 5, 10, false}, {0.5f, true, 10, 20, true}, {0.5f, false, 10, 20, true}}},
        {"a dt that ends the first waypoint does not advance the second",
         [](TPointMover& m) {
             // The 1.5 s step ends the first segment at (10, 0) and drops the spare 0.5 s. The
             // next 0.5 s then lands halfway down the second segment, at (10, 5).
             m.MoveTo(0, 0, 10, 0, 1);
             m.queue.push_back({10, 0, 10, 10, 1});
         },
         {{1.5f, false, 10, 0, false}, {0.5f, false, 10, 5, false}, {0.5f, true, 10, 10, true}}},
        {"jump ends on the next update", [](TPointMover& m) { m.JumpTo(5, 6); }, {{0.01f, true, 5, 6, true}}},
        {"start delay holds until it drops below 0",
         [](TPointMover& m) {
             m.MoveTo(0, 0, 8, 0, 1);
             // The first 0.5 s brings the delay to exactly 0, which still holds the point. The
             // 0.25 s step takes it below 0 and moves the point by the whole step: 8 x 0.25 = 2.
             m.startDelay = 0.5f;
         },
         {{0.5f, false, 0, 0, false}, {0.25f, false, 2, 0, false}}},
        {"placed point does not move", [](TPointMover& m) { m.SetPosition(3, 4); }, {{1, false, 3, 4, false}}},
        {"an idle mover stays at the origin", [](TPointMover&) {}, {{1, false, 0, 0, false}}},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mover for each case, at the origin and idle unless the setup moves it.
        TPointMover mover;
        c.setup(mover);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const MoverStep& s = c.steps[i];
            EXPECT_EQ(mover.Update(s.dt), s.returns) << "step " << i;
            EXPECT_NEAR(mover.currentX, s.x, 1e-4) << "step " << i;
            EXPECT_NEAR(mover.currentY, s.y, 1e-4) << "step " << i;
            EXPECT_EQ(mover.done, s.done) << "step " << i;
        }
    }
}

TEST(PointMoverTest, ListenerHearsTheEndOnce) {
    struct Counter : TPointMoverListener {
        int calls = 0;
        void OnPointMoverDone(TPointMover&) override { ++calls; }
    };
    Counter counter;
    TPointMover mover;
    mover.listener = &counter;
    mover.JumpTo(1, 2);
    mover.Update(0.1f);
    mover.Update(0.1f);
    // Two updates after a jump, yet the listener hears the end once, and the mover is left idle
    // with an empty queue.
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(mover.moving);
    EXPECT_TRUE(mover.queue.empty());
}

// The queue is not saved: a restored mover finishes the segment it was saved in, then stops.
TEST(PointMoverTest, RestoredMoverFinishesItsSegmentAndStops) {
    TPointMover mover;
    mover.MoveTo(0, 0, 10, 0, 1);
    mover.queue.push_back({10, 0, 10, 10, 1});
    mover.Update(0.25f);
    TBaseBuffer buffer;
    mover.Write(buffer);
    // Written state is 54 bytes and holds no queue.
    EXPECT_EQ(buffer.GetSize(), 54);

    TPointMover restored;
    // What the mover held before the restore is not its queue either.
    restored.queue.push_back({0, 0, 99, 99, 1});
    restored.queue.push_back({99, 99, 0, 0, 1});
    restored.Read(buffer);
    // A quarter of the 1 s segment across 10 gives 2.5. A further 0.5 s gives 7.5, and the last
    // 0.25 s ends the segment at 10 and reports done.
    EXPECT_FLOAT_EQ(restored.currentX, 2.5f);
    EXPECT_TRUE(restored.moving);
    EXPECT_FALSE(restored.Update(0.5f));
    EXPECT_FLOAT_EQ(restored.currentX, 7.5f);
    EXPECT_TRUE(restored.Update(0.25f));
    EXPECT_FLOAT_EQ(restored.currentX, 10);
    EXPECT_FLOAT_EQ(restored.currentY, 0);
    EXPECT_TRUE(restored.done);
}

} // namespace
