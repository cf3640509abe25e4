// The countdown timer and its listener: the reports of a run, and a listener that is deleted before or
// while it hears them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/timer.h"

namespace {

struct Recorder : TTimerListener {
    std::vector<std::string>* log;
    std::unique_ptr<Recorder>* selfOwner = nullptr;
    explicit Recorder(std::vector<std::string>* target) : log(target) {}
    void OnTimerStarted() override { log->push_back("started"); }
    void OnTimerFired() override {
        log->push_back("fired");
        // The listener may end its own life here (a screen closed by its timer).
        if (selfOwner != nullptr) {
            selfOwner->reset();
        }
    }
    void OnTimerDone() override { log->push_back("done"); }
};

TEST(TimerTest, ReportsReachOnlyALiveListener) {
    struct Case {
        const char* what;
        bool deleteBeforeFiring;
        bool deleteWhenFired;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"alive throughout", false, false, {"started", "fired", "done"}},
        {"deleted before the end", true, false, {"started"}},
        {"deleted by its own fired report", false, true, {"started", "fired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        auto listener = std::make_unique<Recorder>(&log);
        listener->selfOwner = c.deleteWhenFired ? &listener : nullptr;
        TTimer timer;
        timer.SetListener(listener.get());
        timer.Start(1.0f);
        EXPECT_FALSE(timer.Update(0.5f));
        if (c.deleteBeforeFiring) {
            listener.reset();
        }
        EXPECT_TRUE(timer.Update(0.5f));
        EXPECT_FALSE(timer.IsRunning());
        EXPECT_EQ(log, c.log);
    }
}

} // namespace
