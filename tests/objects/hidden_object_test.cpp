// Hidden objects: fade once, swing between two alphas, flash once or again and again; their saved state.

#include "app/buffer.h"
#include "harness/harness.h"
#include "object_test_support.h"
#include "objects/hidden_object.h"

namespace {

using objtest::At;
using objtest::Load;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;

using Strings = std::vector<std::string>;

// Each test object is a 10 by 10 hidden object with id "h", so a press at (5, 5) lands inside it;
// it plays sounds into mSpace and sends its reports, such as "show //done", to mListener.
class HiddenTest : public ObjectTest {
protected:
    std::unique_ptr<THiddenObject> Make(const std::string& attributes) {
        auto object = Load<THiddenObject>(R"(id="h" w="10" h="10" cob="1" vae="done" )" + attributes);
        object->mSpace = &mSpace;
        object->SetListener(&mListener);
        return object;
    }

    // Returns the alpha at each moment; the moments are times since the sampling began.
    static std::vector<float> AlphasAt(THiddenObject& object, const std::vector<float>& moments) {
        return objtest::SampleAt(object, moments, [&] { return object.mAlpha; });
    }

    // A tolerance of 0.03 absorbs the gap between a sampled moment and the step that reaches it.
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        objtest::ExpectNearAll(actual, expected, 0.03f);
    }

    TRecordingSpace mSpace;
    TRecordingListener mListener;
};

// A fade once runs from alpha 1 to 0 in one second: 0.5 at half a second, 0 from one second on. It
// reports once and then goes inactive.
TEST_F(HiddenTest, FadeOnceOnTheFirstClickThenNeverAgain) {
    auto object = Make("");
    EXPECT_FALSE(object->IsActive());
    EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
    // Drops what the click itself reported, so the next check sees only the fade's report.
    mListener.Take();
    ExpectNear(AlphasAt(*object, {0.5f, 1.0f, 1.5f}), {0.5f, 0.0f, 0.0f});
    EXPECT_EQ(mListener.Take(), (Strings{"show //done"}));
    EXPECT_FALSE(object->IsActive());
    // Neither a second click nor a default activation starts it again: alpha stays 0 and nothing
    // is reported.
    object->DoClickAction(2, 5, 5);
    object->ActivateDefault();
    ExpectNear(AlphasAt(*object, {0.5f}), {0.0f});
    EXPECT_TRUE(mListener.Take().empty());
}

// Flipflop swings between minalpha and maxalpha once a second: 0.3 → 1 at 1 s → 0.3 at 2 s. With
// pause="2" it holds each end for two seconds. A flash dips to 0 and comes back to 1 in one
// second. Flashrepeat does the same and then pauses.
TEST_F(HiddenTest, KindsOverTime) {
    struct Case {
        const char* attributes;
        std::vector<float> moments;
        std::vector<float> alphas;
        Strings reports;
    };
    const std::vector<Case> cases = {
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1")",
         {0.5f, 1.0f, 1.5f, 2.0f, 2.5f},
         {0.65f, 1.0f, 0.65f, 0.3f, 0.65f},
         {}},
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" pause="2")",
         {1.0f, 2.0f, 3.0f, 3.5f, 4.0f, 5.0f},
         {1.0f, 1.0f, 1.0f, 0.65f, 0.3f, 0.3f},
         {}},
        {R"(animtype="flash" speed="0.5")",
         {0.25f, 0.5f, 0.75f, 1.0f, 2.0f},
         {0.5f, 0.0f, 0.5f, 1.0f, 1.0f},
         {"show //done"}},
        {R"(animtype="flashrepeat" time="0.5" pause="1")",
         {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f},
         {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
         {}},
        {R"(animtype="fade" maxalpha="0.8" a="0.2" speed="2")",
         {1.0f, 2.0f, 3.0f},
         {0.4f, 0.6f, 0.6f},
         {"show //done"}},
        // Ends that are equal: the run is over as it starts, and reports once all the same.
        {R"(a="0.5" maxalpha="1")", {0.01f, 2.0f}, {0.5f, 0.5f}, {"show //done"}},
        {R"(animtype="flash" a="0.5" maxalpha="1")", {0.01f, 3.0f}, {0.5f, 0.5f}, {"show //done"}},
        // Without a duration nothing moves.
        {R"(speed="0")", {1.0f}, {1.0f}, {}},
        {R"(speed="0" a="0.5" maxalpha="1")", {1.0f}, {0.5f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Make(c.attributes);
        object->ActivateDefault();
        ExpectNear(AlphasAt(*object, c.moments), c.alphas);
        EXPECT_EQ(mListener.Take(), c.reports);
        // Only a run that has ended reports; the repeating kinds and the runs without a duration
        // stay active and silent.
        EXPECT_EQ(object->IsActive(), c.reports.empty());
    }
}

// Over 1.5 s of flipflop, each step plays the next name from soundasteps, wrapping round the list:
// tick, tock, tick, tock.
TEST_F(HiddenTest, StepSoundsAndClickSound) {
    auto flipflop = Make(R"(animtype="flipflop" a="0" minalpha="0" soundasteps="tick,tock" sound="creak")");
    flipflop->ActivateDefault();
    AlphasAt(*flipflop, {1.5f});
    EXPECT_EQ(mSpace.mSounds.mPlayed, (Strings{"tick", "tock", "tick", "tock"}));
    mSpace.mSounds.mPlayed.clear();
    // Fading once has no step sounds; a click plays the object's sound.
    auto fade = Make(R"(soundasteps="tick" sound="creak")");
    fade->DoClickAction(1, 0, 0);
    EXPECT_EQ(mSpace.mSounds.mPlayed, (Strings{"creak"}));
    mSpace.mSounds.mPlayed.clear();
    // With onclick="0" and a zero speed, a click plays no sound.
    auto silent = Make(R"(speed="0" onclick="0" sound="creak")");
    silent->DoClickAction(1, 0, 0);
    EXPECT_TRUE(mSpace.mSounds.mPlayed.empty());
}

// The click delay starts at activation: a press 0 s later is refused, and one after 0.6 s is
// accepted.
TEST_F(HiddenTest, ActivationStartsTheClickDelay) {
    auto object = Make(R"(delayclick="0.5" animtype="flash")");
    object->ActivateDefault();
    EXPECT_FALSE(object->OnMouseDown(Ptr(At(5, 5))));
    object->Update(0.6f);
    EXPECT_TRUE(object->OnMouseDown(Ptr(At(5, 5))));
}

// Returns the bytes the object's SaveState writes, for size checks and for byte-level edits.
std::vector<uint8_t> Saved(TObject& object) {
    TBaseBuffer buffer;
    object.SaveState(buffer);
    return buffer.GetBytes();
}

// Half a second into a fade once, the record holds alpha 0.5 on its way to 0.
TEST_F(HiddenTest, SavedStateResumesTheRun) {
    auto running = Make("");
    running->ActivateDefault();
    AlphasAt(*running, {0.5f});
    const std::vector<uint8_t> record = Saved(*running);
    // The object record, active, kind, target, the flash cycler and the alpha tween.
    ASSERT_EQ(record.size(), 21u + 1 + 1 + 4 + 102 + 24);
    EXPECT_EQ(record[21], 1);
    EXPECT_EQ(record[22], THiddenObject::kFadeOnce);

    // The object is made as a flash, so the kind it runs afterwards can only come from the record.
    auto restored = Make(R"(animtype="flash")");
    TBaseBuffer reader;
    for (uint8_t b : record) {
        reader.WriteByte(b);
    }
    ASSERT_TRUE(RestoreObjectState(*restored, reader));
    EXPECT_EQ(restored->mKind, THiddenObject::kFadeOnce);
    // From the restored alpha towards the restored target, over a whole run.
    ExpectNear(AlphasAt(*restored, {0.0f, 0.5f, 1.1f}), {0.5f, 0.25f, 0.0f});
    EXPECT_EQ(mListener.Take(), (Strings{"show //done"}));
}

// Whether a fade once has run comes back with the record, into the object that ran as into a fresh one.
TEST_F(HiddenTest, ARestoredFadeOnceRunsAsItsRecordSays) {
    auto before = Make("");
    const std::vector<uint8_t> idle = Saved(*before);
    before->ActivateDefault();
    AlphasAt(*before, {1.5f});
    const std::vector<uint8_t> spent = Saved(*before);
    struct Case {
        const char* name;
        bool intoTheObjectThatRan;
        const std::vector<uint8_t>& record;
        float alphaAfterAClick;
        Strings reports;
    };
    const Case cases[] = {
        {"from before its run, into the object that ran", true, idle, 0.0f, {"show //done"}},
        {"from after its run, into the object that ran", true, spent, 0.0f, {}},
        {"from after its run, into a fresh object", false, spent, 0.0f, {}},
        {"from before its run, into a fresh object", false, idle, 0.0f, {"show //done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<THiddenObject> object = Make("");
        // Running the fade here first leaves the object spent before the record is read back.
        if (c.intoTheObjectThatRan) {
            object->ActivateDefault();
            AlphasAt(*object, {1.5f});
        }
        TBaseBuffer reader;
        for (uint8_t b : c.record) {
            reader.WriteByte(b);
        }
        ASSERT_TRUE(RestoreObjectState(*object, reader));
        // Drops the reports of the earlier run and of the restore.
        mListener.Take();
        object->DoClickAction(1, 5, 5);
        ExpectNear(AlphasAt(*object, {1.5f}), {c.alphaAfterAClick});
        EXPECT_EQ(mListener.Take(), c.reports);
    }
}

// A record from before the run, read back while the object pauses between two runs: it stands still, as the
// record has it, instead of running again when the pause it no longer has ends.
TEST_F(HiddenTest, AnIdleRecordRestoredDuringAPauseStopsTheSwings) {
    auto object = Make(R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" pause="2")");
    const std::vector<uint8_t> idle = Saved(*object);
    object->ActivateDefault();
    ExpectNear(AlphasAt(*object, {1.5f}), {1.0f});
    TBaseBuffer reader;
    for (uint8_t b : idle) {
        reader.WriteByte(b);
    }
    ASSERT_TRUE(RestoreObjectState(*object, reader));
    ExpectNear(AlphasAt(*object, {0.01f, 2.0f, 3.0f}), {0.3f, 0.3f, 0.3f});
    EXPECT_FALSE(object->IsActive());
}

// A kind byte the object does not know reads as fade once, as an unknown "animtype" does.
TEST_F(HiddenTest, UnknownSavedKindReadsAsFadeOnce) {
    auto running = Make(R"(animtype="flash")");
    running->ActivateDefault();
    AlphasAt(*running, {0.25f});
    std::vector<uint8_t> record = Saved(*running);
    ASSERT_EQ(record[22], THiddenObject::kFlash);
    // Byte 22 is the kind byte, as the check above against kFlash confirms.
    for (const uint8_t kind : {4, 255}) {
        SCOPED_TRACE(kind);
        record[22] = kind;
        auto restored = Make(R"(animtype="flipflop")");
        TBaseBuffer reader;
        for (uint8_t b : record) {
            reader.WriteByte(b);
        }
        ASSERT_TRUE(RestoreObjectState(*restored, reader));
        EXPECT_EQ(restored->mKind, THiddenObject::kFadeOnce);
        EXPECT_TRUE(harness::LogContains("hidden h: saved kind " + std::to_string(kind) + " read as fade once"));
    }
}

} // namespace
