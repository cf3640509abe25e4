/*
 * Tests TMyTask scheduling, the game app's 16 ms frame task, and TTimer's callbacks and save
 * format. CountingTask counts Execute calls and returns a fixed result, so a test can see how Run
 * reschedules around a stepped clock. The frame-task test drives TGameApp::Update through the
 * recording seams and checks the time step the windows receive. The timer tests feed time steps to
 * Update and compare the listener calls, the return values and the bytes Write produces.
 */
#include <gtest/gtest.h>
#include <limits>

#include <string>
#include <vector>

#include "app/buffer.h"
#include "app/frame_stand_ins.h"
#include "app/timer.h"
#include "harness/harness.h"
#include "shell/game_app.h"

namespace {

// Execute always returns the result given at construction, and executed counts the calls.
class CountingTask : public TMyTask {
public:
    explicit CountingTask(bool result) : mResult(result) {}
    bool Execute() override {
        ++executed;
        return mResult;
    }
    int executed = 0;

private:
    bool mResult;
};

TEST(FrameTask, RunSchedulesTheNextRun) {
    struct Case {
        const char* name;
        int period;
        bool fromNow;
        bool catchUp;
        bool executeResult;
        int32_t nextRunFromNow;
        int executions;
        int32_t expectedNextFromNow;
    };
    // Offsets are relative to the clock. With catch-up from -35 and period 10, executions land at
    // -35, -25, -15 and -5, and stop once the next run (5) is after now. From -30, the third
    // execution leaves the next run at exactly now. A failed Execute stops the catch-up after one
    // run. More than 1000 ms behind with catch-up, the task runs once and is rescheduled 16 ms
    // from now instead of about 63 times.
    const Case cases[] = {
        {"from now", 16, true, false, true, -5, 1, 16},
        {"from the due time", 16, false, false, true, -5, 1, 11},
        {"from the due time, still behind", 10, false, false, true, -35, 1, -25},
        {"catching up", 10, false, true, true, -35, 4, 5},
        {"catching up to exactly now", 10, false, true, true, -30, 3, 0},
        {"catching up stops when execute fails", 10, false, true, false, -35, 1, -25},
        {"catch-up from now runs once", 10, true, true, true, -35, 1, 10},
        {"a second behind is caught up", 16, false, false, true, -1000, 1, -984},
        {"more than a second behind resynchronises", 16, false, true, true, -1001, 1, 16},
        {"stall of 1.5 s", 16, true, false, true, -1500, 1, 16},
    };
    for (const Case& c : cases) {
        harness::SteppedClock clock(100000);
        CountingTask task(c.executeResult);
        task.SetPeriod(c.period);
        task.SetFromNow(c.fromNow);
        task.SetCatchUp(c.catchUp);
        // The unsigned cast wraps negative offsets, so a due time in the past is below now.
        task.SetNextRun(clock.Now() + static_cast<uint32_t>(c.nextRunFromNow));
        EXPECT_EQ(task.Run(), c.executeResult) << c.name;
        EXPECT_EQ(task.executed, c.executions) << c.name;
        // Reading the difference as int32_t makes a due time still behind now come out negative.
        EXPECT_EQ(static_cast<int32_t>(task.GetNextRun() - clock.Now()), c.expectedNextFromNow) << c.name;
    }
}

TEST(FrameTask, IsDueAcrossTheTickCounterWrap) {
    struct Case {
        const char* name;
        uint32_t now;
        uint32_t nextRun;
        bool due;
    };
    // Due-ness follows the wrapped distance: 0x10 is 0x20 ticks after 0xFFFFFFF0, so it is due,
    // and 0xFFFFFFF0 seen from 0x10 is still ahead. kNever is never due.
    const Case cases[] = {
        {"at the due tick", 5000, 5000, true},
        {"one tick early", 5000, 5001, false},
        {"one tick late", 5000, 4999, true},
        {"never", 5000, TMyTask::kNever, false},
        {"due before the wrap, now after it", 0x10, 0xFFFFFFF0u, true},
        {"due after the wrap, now before it", 0xFFFFFFF0u, 0x10, false},
    };
    for (const Case& c : cases) {
        harness::SteppedClock clock(c.now);
        TMyTask task;
        task.SetNextRun(c.nextRun);
        EXPECT_EQ(task.IsDue(), c.due) << c.name;
    }
}

TEST(FrameTask, FrameTaskRunsEvery16msWithTheRealElapsedTime) {
    StandInSeams* seams = InstallStandIns();
    harness::SteppedClock clock(0);
    // Start-up takes five seconds before the first frame.
    clock.Advance(5000);
    // The app is made after five seconds have passed, so the task's first run must not report that
    // time.
    TGameApp* app = CreateGameApp();
    struct Step {
        uint32_t advance;
        float expectedDt; // < 0: the window manager is not updated
    };
    // Cumulative clock: 16 and 32 run with 0.016 s. At 72 the run reports 0.040 s and is due again
    // at 88, not twice at once. At 1573 the run reports 1.501 s (1573 - 72), and the next run is
    // 16 ms after it, at 1589.
    const Step steps[] = {
        {0, -1.0f},     // makes the task, due 16 ms later
        {10, -1.0f},    //
        {6, 0.016f},    // not the five seconds of start-up
        {5, -1.0f},     //
        {11, 0.016f},   //
        {40, 0.040f},   // one run, not two
        {1, -1.0f},     //
        {1500, 1.501f}, // after a stall: once
        {15, -1.0f},    //
        {1, 0.016f},    // 16 ms after the stall's run
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        clock.Advance(steps[i].advance);
        seams->windowUpdates.clear();
        // The 0.0f passed in is not what the windows get; the task measures its own elapsed time.
        app->Update(0.0f);
        if (steps[i].expectedDt < 0.0f) {
            EXPECT_TRUE(seams->windowUpdates.empty()) << "step " << i;
        } else {
            ASSERT_EQ(seams->windowUpdates.size(), 1u) << "step " << i;
            EXPECT_FLOAT_EQ(seams->windowUpdates[0], steps[i].expectedDt) << "step " << i;
        }
    }
}

class RecordingTimerListener : public TTimerListener {
public:
    void OnTimerStarted() override { calls.emplace_back("started"); }
    void OnTimerFired() override { calls.emplace_back("fired"); }
    void OnTimerDone() override { calls.emplace_back("done"); }
    std::vector<std::string> calls;
};

TEST(FrameTimer, ReportsStartedFiredAndDone) {
    struct Update {
        float dt;
        bool result;
        std::vector<std::string> calls;
    };
    struct Case {
        const char* name;
        bool start;
        float duration;
        std::vector<Update> updates;
    };
    const Case cases[] = {
        {"never started", false, 1.0f, {{0.1f, true, {}}, {5.0f, true, {}}}},
        {"duration 0 fires on the first update", true, 0.0f, {{0.0f, true, {"fired", "done"}}, {0.0f, true, {}}}},
        {"half a second",
         true,
         0.5f,
         {{0.2f, false, {}}, {0.2f, false, {}}, {0.2f, true, {"fired", "done"}}, {0.2f, true, {}}}},
        {"reaching the duration exactly", true, 0.5f, {{0.25f, false, {}}, {0.25f, true, {"fired", "done"}}}},
        {"a duration that is not a number never fires",
         true,
         std::numeric_limits<float>::quiet_NaN(),
         {{0.5f, false, {}}, {1e6f, false, {}}}},
    };
    for (const Case& c : cases) {
        RecordingTimerListener listener;
        TTimer timer;
        timer.SetListener(&listener);
        if (c.start) {
            timer.Start(c.duration);
            EXPECT_EQ(listener.calls, std::vector<std::string>{"started"}) << c.name;
        }
        for (size_t i = 0; i < c.updates.size(); ++i) {
            listener.calls.clear();
            EXPECT_EQ(timer.Update(c.updates[i].dt), c.updates[i].result) << c.name << " update " << i;
            EXPECT_EQ(listener.calls, c.updates[i].calls) << c.name << " update " << i;
        }
    }
}

TEST(FrameTimer, RunsWithoutAListener) {
    TTimer timer;
    // Two 0.05 s steps reach the 0.1 s duration; the timer then stops even though no listener is
    // set.
    timer.Start(0.1f);
    EXPECT_FALSE(timer.Update(0.05f));
    EXPECT_TRUE(timer.Update(0.05f));
    EXPECT_FALSE(timer.IsRunning());
}

TEST(FrameTimer, SavesDurationAndRunning) {
    struct Case {
        const char* name;
        float duration;
        bool running;
        std::vector<uint8_t> bytes;
        float readBack;
    };
    const Case cases[] = {
        {"2.5 s running", 2.5f, true, {0xC4, 0x09, 0x00, 0x00, 0x01}, 2.5f},
        {"0.7 s stopped", 0.7f, false, {0xBC, 0x02, 0x00, 0x00, 0x00}, 0.7f},
        {"0 s stopped", 0.0f, false, {0x00, 0x00, 0x00, 0x00, 0x00}, 0.0f},
        // The nearest millisecond: cut off, 0.6 ms would be saved as 0.
        {"0.6 ms running", 0.0006f, true, {0x01, 0x00, 0x00, 0x00, 0x01}, 0.001f},
    };
    for (const Case& c : cases) {
        TTimer timer;
        timer.Start(c.duration);
        if (!c.running) {
            // A step of the whole duration completes the timer, so it saves as not running.
            timer.Update(c.duration);
        }
        TBaseBuffer buffer;
        timer.Write(buffer);
        EXPECT_EQ(buffer.GetBytes(), c.bytes) << c.name;

        // Restored into a timer mid-count: duration and running come back, the elapsed time stays.
        TTimer restored;
        // The target is given a different duration and 0.3 s of elapsed time first, so Read must
        // overwrite the duration and running state.
        restored.Start(9.0f);
        restored.Update(0.3f);
        restored.Read(buffer);
        EXPECT_FLOAT_EQ(restored.GetDuration(), c.readBack) << c.name;
        EXPECT_EQ(restored.IsRunning(), c.running) << c.name;
        EXPECT_FLOAT_EQ(restored.GetElapsed(), 0.3f) << c.name;
    }
}

} // namespace
