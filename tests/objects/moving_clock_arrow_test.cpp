// The ticking clock hand: one division per step, a tick and a rest, frozen while locked, and the same
// course after a save in the middle of a step.

#include <cmath>

#include "app/buffer.h"
#include "harness/harness.h"
#include "object_test_support.h"
#include "objects/moving_clock_arrow.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::SampleAt;

constexpr double kPiDouble = 3.14159265358979323846;

float ToDegrees(float radians) {
    return static_cast<float>(radians * 180.0 / kPiDouble);
}

class TickingHandTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WriteSolidImage("scenes/bar.png", 12, 2, kRed);
    }

    static std::unique_ptr<TMovingClockArrowObject> Make(const std::string& attributes) {
        auto hand = Load<TMovingClockArrowObject>(R"(id="tick" name="bar.png" x="16" y="16" )" + attributes, "scenes/");
        hand->LoadResources();
        return hand;
    }
};

TEST_F(TickingHandTest, CompletesItsTimesAndSharesTheCircleOut) {
    struct Case {
        const char* attributes;
        float tick, tack, degreesPerDivision;
        int divisions;
    };
    const Case cases[] = {
        {"", 1.0f / 3, 2.0f / 3, 6, 60},
        {R"(time_per_div="3")", 1, 2, 6, 60},
        {R"(time_tick="1")", 1, 0, 6, 60},
        {R"(time_tack="0.25")", 0.75f, 0.25f, 6, 60},
        // A given tick replaces a given tack.
        {R"(time_tick="0.2" time_tack="0.5")", 0.2f, 0.8f, 6, 60},
        // Whole degrees per division: seven divisions give 51 degrees each.
        {R"(div_num="7")", 1.0f / 3, 2.0f / 3, 51, 7},
        // A negative count turns the hand the other way.
        {R"(div_num="-4")", 1.0f / 3, 2.0f / 3, -90, -4},
        // 0 would divide by zero; more divisions than degrees would give 0 degrees, so the exact share.
        {R"(div_num="0")", 1.0f / 3, 2.0f / 3, 6, 60},
        {R"(div_num="720")", 1.0f / 3, 2.0f / 3, 0.5f, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto hand = Load<TMovingClockArrowObject>(std::string(R"(id="tick" tick_sound="tock" )") + c.attributes);
        EXPECT_NEAR(hand->mTickTime, c.tick, 1e-5f);
        EXPECT_NEAR(hand->mTackTime, c.tack, 1e-5f);
        EXPECT_NEAR(ToDegrees(hand->mAnglePerDivision), c.degreesPerDivision, 1e-3f);
        EXPECT_EQ(hand->mDivisions, c.divisions);
        EXPECT_EQ(hand->mTickSound, "tock");
    }
    EXPECT_TRUE(harness::LogContains("moving_clock_arrow tick: div_num 0 refused, 60 kept"));
    auto started = Load<TMovingClockArrowObject>(R"(start_count="3" div_num="4")");
    EXPECT_EQ(started->mStart, 3);
    EXPECT_EQ(started->mCurrent, 3);
}

// Four divisions of 90 degrees, a tick of 1/3 s and a rest of 2/3 s: the hand's angle at chosen moments,
// with a save in the middle of the third step. The update that ends a rest only starts the next step, so
// each period runs a step of 2 ms late: the tolerance covers four of them.
TEST_F(TickingHandTest, StepsOneDivisionPerPeriodAndResumesAfterASave) {
    const std::vector<float> moments = {0.0f, 1.0f / 6, 0.5f, 0.9f, 1.0f + 1.0f / 6, 1.5f, 2.1f};
    const std::vector<float> expected = {0, 45, 90, 90, 135, 180, 180 + 90 * 0.3f};
    const std::vector<float> after = {2.1f + 1.0f / 15, 2.9f, 3.0f + 1.0f / 6, 3.9f, 4.0f + 1.0f / 6, 4.5f};
    const std::vector<float> afterExpected = {180 + 90 * 0.5f, 270, 315, 360, 45, 90};
    for (const bool withSave : {false, true}) {
        SCOPED_TRACE(withSave ? "saved" : "straight");
        auto hand = Make(R"(div_num="4")");
        auto angle = [&hand] { return ToDegrees(hand->GetHandAngle()); };
        objtest::ExpectNearAll(SampleAt(*hand, moments, angle), expected, 3.0f);
        EXPECT_EQ(hand->mPhase, TMovingClockArrowObject::kPhaseStepping);
        if (withSave) {
            TBaseBuffer saved;
            hand->SaveState(saved);
            hand = Make(R"(div_num="4")");
            ASSERT_TRUE(RestoreObjectState(*hand, saved));
            // The restore sets no angle: the step under way turns the hand on its next update.
            EXPECT_NEAR(ToDegrees(hand->GetHandAngle()), 0, 1e-3f);
            hand->Update(0);
            EXPECT_NEAR(ToDegrees(hand->GetHandAngle()), 207, 1.5f);
        }
        std::vector<float> rest;
        for (float moment : after) {
            rest.push_back(moment - 2.1f);
        }
        objtest::ExpectNearAll(SampleAt(*hand, rest, angle), afterExpected, 3.0f);
    }
}

// Seven divisions of 51 degrees: the seventh step ends at 357 and the next starts from 0, a jump back of 3.
TEST_F(TickingHandTest, SevenDivisionsJumpBackAfterTheLast) {
    auto hand = Make(R"(div_num="7" time_tick="0.1" time_per_div="0.5")");
    objtest::SampleAt(*hand, {3.4f}, [] { return 0.0f; });
    EXPECT_EQ(hand->mCurrent, 0);
    EXPECT_EQ(hand->mPhase, TMovingClockArrowObject::kPhasePausing);
    EXPECT_NEAR(ToDegrees(hand->GetHandAngle()), 357, 1e-3f);
    objtest::SampleAt(*hand, {0.12f}, [] { return 0.0f; });
    EXPECT_EQ(hand->mCurrent, 1);
    EXPECT_NEAR(ToDegrees(hand->mStepTween.from), 0, 1e-3f);
    EXPECT_NEAR(ToDegrees(hand->mStepTween.to), 51, 1e-3f);
    EXPECT_GT(ToDegrees(hand->GetHandAngle()), 0);
    EXPECT_LT(ToDegrees(hand->GetHandAngle()), 51);
}

// A division at the end of int is held at a million, the bound its save is read back within, and steps on
// without overflow.
TEST_F(TickingHandTest, DivisionAtTheEndOfIntStepsOn) {
    auto hand = Make(R"(div_num="4" start_count="2147483647")");
    EXPECT_TRUE(harness::LogContains("moving_clock_arrow tick: start_count 2147483647 held at 1000000"));
    objtest::SampleAt(*hand, {0.5f}, [] { return 0.0f; });
    EXPECT_EQ(hand->mCurrent, 1); // 1,000,001 is a quarter turn past a whole number of turns of four
}

TEST_F(TickingHandTest, WithoutRestEachStepFollowsThePrevious) {
    auto hand = Make(R"(div_num="4" time_tick="1")");
    objtest::ExpectNearAll(SampleAt(*hand, {0.5f, 1.5f, 2.5f}, [&hand] { return ToDegrees(hand->GetHandAngle()); }),
                           {45, 135, 225}, 1.5f);
    EXPECT_FALSE(hand->mPauseTimer.IsRunning());
}

TEST_F(TickingHandTest, LockFreezesMidStepAndResetStopsAtTheStart) {
    auto hand = Make(R"(div_num="4" start_count="1")");
    auto angle = [&hand] { return ToDegrees(hand->GetHandAngle()); };
    EXPECT_NEAR(angle(), 90, 1e-3f);
    objtest::ExpectNearAll(SampleAt(*hand, {1.0f / 6}, angle), {135}, 1.5f);
    const float frozen = angle();
    hand->Lock();
    objtest::ExpectNearAll(SampleAt(*hand, {1.0f}, angle), {frozen}, 1e-3f);
    hand->Unlock();
    objtest::ExpectNearAll(SampleAt(*hand, {1.0f / 6, 0.5f}, angle), {180, 180}, 1.5f);
    hand->Reset();
    EXPECT_EQ(hand->mPhase, TMovingClockArrowObject::kPhaseIdle);
    EXPECT_EQ(hand->mCurrent, 1);
    objtest::ExpectNearAll(SampleAt(*hand, {0.0f, 2.0f}, angle), {90, 90}, 1e-3f);
    hand->Restart();
    objtest::ExpectNearAll(SampleAt(*hand, {1.0f / 6}, angle), {135}, 1.5f);
}

// The record: the object's, then the phase byte, the division, the step tween and the pause timer; a record
// cut short changes nothing.
TEST_F(TickingHandTest, SavedRecordFollowsTheObjectsAndAShortOneChangesNothing) {
    auto hand = Make(R"(div_num="4")");
    TBaseBuffer saved;
    hand->SaveState(saved);
    TBaseBuffer expected;
    hand->TObject::SaveState(expected);
    expected.WriteByte(TMovingClockArrowObject::kPhaseStepping);
    expected.WriteInt32(1);
    hand->mStepTween.Write(expected);
    hand->mPauseTimer.Write(expected);
    EXPECT_EQ(saved.GetBytes(), expected.GetBytes());
    TBaseBuffer cut;
    for (size_t i = 0; i + 1 < saved.GetBytes().size(); ++i) {
        cut.WriteByte(saved.GetBytes()[i]);
    }
    auto untouched = Make(R"(div_num="4" start_count="2")");
    EXPECT_FALSE(RestoreObjectState(*untouched, cut));
    EXPECT_EQ(untouched->mCurrent, 3);
}

// A restore takes the pause's duration and running flag from the record and leaves the elapsed time of the
// hand's own pause as it was: the hand restored 0.467 s into its own pause steps on 0.2 s later.
TEST_F(TickingHandTest, RestoredPauseKeepsItsOwnElapsedTime) {
    auto saved = Make(R"(div_num="4")");
    SampleAt(*saved, {0.5f}, [] { return 0.0f; });
    ASSERT_EQ(saved->mPhase, TMovingClockArrowObject::kPhasePausing);
    TBaseBuffer record;
    saved->SaveState(record);
    auto hand = Make(R"(div_num="4")");
    SampleAt(*hand, {0.8f}, [] { return 0.0f; });
    ASSERT_EQ(hand->mPhase, TMovingClockArrowObject::kPhasePausing);
    const float elapsed = hand->mPauseTimer.GetElapsed();
    EXPECT_NEAR(elapsed, 0.8f - 1.0f / 3, 0.01f);
    ASSERT_TRUE(RestoreObjectState(*hand, record));
    EXPECT_EQ(hand->mPauseTimer.GetElapsed(), elapsed);
    EXPECT_NEAR(hand->mPauseTimer.GetDuration(), 2.0f / 3, 0.001f);
    EXPECT_TRUE(hand->mPauseTimer.IsRunning());
    hand->Update(0.19f);
    EXPECT_EQ(hand->mPhase, TMovingClockArrowObject::kPhasePausing);
    hand->Update(0.02f);
    EXPECT_EQ(hand->mPhase, TMovingClockArrowObject::kPhaseStepping);
}

// The bar from the pivot to the right points down once the first of four steps is done.
TEST_F(TickingHandTest, DrawsTheImageTurnedByTheSteps) {
    auto hand = Make(R"(div_num="4")");
    BeginCanvas();
    hand->Draw(1.0f);
    ExpectPixels({{24, 16, kRedPixel}, {15, 24, kBlack}});
    objtest::SampleAt(*hand, {0.5f}, [] { return 0.0f; });
    BeginCanvas();
    hand->Draw(1.0f);
    ExpectPixels({{15, 24, kRedPixel}, {24, 16, kBlack}});
    // A re-shown space keeps the hand where it stands.
    hand->OnSpaceShow();
    BeginCanvas();
    hand->Draw(1.0f);
    ExpectPixels({{15, 24, kRedPixel}, {24, 16, kBlack}});
}

} // namespace
