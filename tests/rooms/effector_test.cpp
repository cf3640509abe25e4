// Key-track animators, random and trajectory effectors and repeaters, driven by fixed update steps and
// sampled at chosen moments.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../objects/object_test_support.h"
#include "app/buffer.h"
#include "app/xml_reader.h"
#include "objects/anim_objects.h"
#include "objects/cadr_object.h"
#include "rooms/random_effector.h"
#include "rooms/repeater.h"
#include "rooms/show_pocket_effector.h"
#include "rooms/trajectory_effector.h"

namespace {

using objtest::ObjectTest;
using objtest::TXml;

// Remembers which tracks reported their end, in order.
class TTrackedObject : public TObject {
public:
    // Records the index of each track whose end the effector reports, in order. The cases compare
    // this list with values such as {0} after an x track ends, {1} after y and {3} after the o
    // (alpha) track, which follow the track order x, y, a, o, s, sx, sy that the saved-record test
    // writes.
    void OnEffectorTrackFinished(int track) override { mFinished.push_back(track); }
    std::vector<int> mFinished;
};

using TReading = std::function<float(TObject&)>;

// Each reading pulls one property off the owner after the updates. Scale is read through GetScaleX
// because an s key sets both axes at once.
const TReading kX = [](TObject& o) { return o.mX; };
const TReading kY = [](TObject& o) { return o.mY; };
const TReading kAlpha = [](TObject& o) { return o.mAlpha; };
const TReading kScaleX = [](TObject& o) { return o.GetScaleX(); };
const TReading kAngle = [](TObject& o) { return o.mAngle; };

// Builds owners and effectors from inline XML and drives them in fixed time steps, so every check
// is a value read at a known moment.
class EffectorTest : public ObjectTest {
protected:
    // At 0.002 s a step, 500 updates make one second. The cases' tolerances (0.15 and up) absorb
    // the drift this quantization causes on linear keys.
    static constexpr float kStep = 0.002f;

    // An object loaded from its attributes that owns the effector of the element.
    std::unique_ptr<TTrackedObject> Owner(const std::string& attributes) {
        // The attributes go straight into one object element, so an empty string gives an object
        // with no attributes set.
        TXml xml("<object " + attributes + "/>");
        auto object = std::make_unique<TTrackedObject>();
        object->LoadFromXml(xml.Root(), "");
        return object;
    }

    // Makes the effector named by the element's "type", points the owner at it by name and
    // attaches it. The returned pointer keeps ownership, while the owner only holds it in
    // mEffector, so the effector must outlive the sampling.
    std::unique_ptr<TEffector> Effector(const std::string& text, TObject& owner) {
        TXml xml(text);
        // A missing "type" reads as "", which the factory maps to the plain key-track TEffector.
        std::unique_ptr<TEffector> effector = CreateEffector(ReadXmlString(xml.Root(), "type", ""));
        EXPECT_NE(effector, nullptr);
        effector->LoadFromXml(xml.Root());
        // Set before attaching so the owner's name matches the effector's. Every attach in this
        // file names the owner first.
        owner.mEffectorName = effector->mName;
        owner.AttachEffector(effector.get());
        EXPECT_EQ(owner.mEffector, effector.get());
        return effector;
    }

    // Updates in fixed steps and reads the property at each moment (seconds from the start).
    std::vector<float> Sample(TObject& owner, const std::vector<float>& moments, const TReading& read) {
        // Steps are counted afresh on each call, so the moments are seconds from the start of this
        // call, not from the owner's creation. They must also be non-decreasing: an earlier moment
        // reads the current value without rewinding.
        std::vector<float> values;
        int steps = 0;
        for (float moment : moments) {
            // The half-step margin stops float rounding from adding or dropping an update. For a
            // moment of 0.5 the loop runs while steps·0.002 < 0.499, so it stops at 250 steps,
            // which is exactly 0.5 s.
            while (static_cast<float>(steps) * kStep < moment - kStep / 2) {
                owner.Update(kStep);
                ++steps;
            }
            values.push_back(read(owner));
        }
        return values;
    }
};

// One key-track scenario: owner attributes, effector XML, the property read, the moments, the
// expected values and the tracks expected to report their end.
struct TKeyCase {
    const char* name;
    const char* object;
    const char* effector;
    TReading read;
    std::vector<float> moments;
    std::vector<float> expected;
    std::vector<int> finished;
};

TEST_F(EffectorTest, KeyTracksWriteTheirPropertiesAtTheirTimes) {
    // Worked case, the hold: x runs 0→10 over 0–1 s, holds 10 to 2 s, then runs 10→20 to 3 s. With
    // no loop attribute it repeats forever, so 3.5 s falls halfway through the first segment again
    // (5) and no track ever ends. The falling-order case uses the gaps between keys as durations:
    // 0→10 over 2 s, then 10→30 over 1 s, giving 5 at 1.0 s and 20 at 2.5 s.
    const TKeyCase cases[] = {
        {"a move played once stays at its last key",
         R"(x="5" y="7")",
         R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/><key id="x" time="2" value="100"/></effector>)",
         kX,
         {0.5f, 1.0f, 2.0f, 3.0f},
         {25, 50, 100, 100},
         {0}},
        {"a hold keeps the value for its time and the loop goes on",
         "",
         R"(<effector name="e"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/>
            <key id="x" time="2" value="10"/><key id="x" time="3" value="20"/></effector>)",
         kX,
         {1.0f, 1.5f, 2.5f, 3.5f},
         {10, 10, 15, 5},
         {}},
        {"loop 2 plays the keys twice, then ends once",
         "",
         R"(<effector name="e" loop="2"><key id="y" time="0" value="0"/><key id="y" time="1" value="10"/></effector>)",
         kY,
         {0.5f, 1.5f, 2.5f},
         {5, 5, 10},
         {1}},
        {"loop 0 plays the keys once, as 1 does",
         "",
         R"(<effector name="e" loop="0"><key id="y" time="0" value="0"/><key id="y" time="1" value="10"/></effector>)",
         kY,
         {0.5f, 1.5f, 2.5f},
         {5, 10, 10},
         {1}},
        {"a negative loop other than -1 plays the keys once",
         "",
         R"(<effector name="e" loop="-3"><key id="y" time="0" value="0"/><key id="y" time="1" value="10"/></effector>)",
         kY,
         {0.5f, 1.5f, 2.5f},
         {5, 10, 10},
         {1}},
        {"keys in falling time order take the time differences",
         "",
         R"(<effector name="e" loop="1"><key id="x" time="3" value="0"/><key id="x" time="1" value="10"/>
            <key id="x" time="0" value="30"/></effector>)",
         kX,
         {1.0f, 2.0f, 2.5f, 3.5f},
         {5, 10, 20, 30},
         {0}},
        {"a lone key sets its value once",
         R"(x="40")",
         R"(<effector name="e"><key id="o" time="0" value="0.4"/></effector>)",
         kAlpha,
         {0.05f, 1.0f},
         {0.4f, 0.4f},
         {3}},
        {"alpha takes the keys' values as they are, also beyond 0 and 1",
         "",
         R"(<effector name="e" loop="1"><key id="o" time="0" value="-1"/><key id="o" time="1" value="2"/></effector>)",
         kAlpha,
         {0.25f, 0.5f, 1.2f},
         {-0.25f, 0.5f, 2},
         {3}},
        {"uniform scale",
         "",
         R"(<effector name="e" loop="1"><key id="s" time="0" value="1"/><key id="s" time="1" value="2"/></effector>)",
         kScaleX,
         {0.5f},
         {1.5f},
         {}},
        {"angle in radians",
         "",
         R"(<effector name="e" loop="1"><key id="a" time="0" value="0"/><key id="a" time="2" value="1"/></effector>)",
         kAngle,
         {1.0f},
         {0.5f},
         {}},
        {"an x track keeps the logical y of a centred object",
         R"(y="100" h="40" drawtype="1")",
         R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/></effector>)",
         kY,
         {0.5f, 1.2f},
         {100, 100},
         {0}},
        {"play 0 loads stopped and writes nothing",
         R"(x="9")",
         R"(<effector name="e" play="0"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/></effector>)",
         kX,
         {0.5f, 2.0f},
         {9, 9},
         {}},
        {"unknown key ids are ignored",
         R"(x="9")",
         R"(<effector name="e"><key id="z" time="0" value="0"/><key id="z" time="1" value="10"/></effector>)",
         kX,
         {0.5f},
         {9},
         {}},
    };
    // Each case gets a fresh owner and effector, so no state carries over between scenarios.
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = Owner(c.object);
        auto effector = Effector(c.effector, *owner);
        objtest::ExpectNearAll(Sample(*owner, c.moments, c.read), c.expected, 0.15f);
        // An empty expected list means no end was reported during the sampled time: an endless
        // loop, a stopped effector or an ignored track.
        EXPECT_EQ(owner->mFinished, c.finished);
    }
}

// Only the keyed track moves: the unkeyed x track, whose tween holds 0, never writes the owner's x.
TEST_F(EffectorTest, StopParksAndStartReplaysFromTheFirstKey) {
    // The owner starts at x 30 while only the o track has keys.
    auto owner = Owner(R"(x="30")");
    auto effector = Effector(
        R"(<effector name="e" loop="1"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/></effector>)",
        *owner);
    // Plays half the alpha ramp, leaving alpha at 0.5 before the stop.
    Sample(*owner, {0.5f}, kAlpha);
    effector->Stop();
    // A new Sample counts from zero again. After one more second alpha is still 0.5, so a stopped
    // effector writes nothing.
    EXPECT_NEAR(Sample(*owner, {0.5f, 1.0f}, kAlpha)[1], 0.5f, 0.02f);
    EXPECT_FALSE(effector->mPlaying);
    // Start goes back to the first key rather than resuming: 0.25 s later alpha reads 0.25, not
    // 0.75.
    effector->Start();
    EXPECT_NEAR(Sample(*owner, {0.25f}, kAlpha)[0], 0.25f, 0.02f);
    EXPECT_EQ(owner->mX, 30.0f);
}

TEST_F(EffectorTest, AListenerDeletedFirstHearsNothingAndTheEffectorPlaysOn) {
    // Logs each callback, writing "other" when the callback's effector is not the one attached, so
    // a wrong sender shows up in the log.
    struct Recorder : TEffectorListener {
        std::vector<std::string>* heard;
        TEffector* expected = nullptr;
        explicit Recorder(std::vector<std::string>* log) : heard(log) {}
        void Add(const char* what, TEffector* effector) { heard->push_back(effector == expected ? what : "other"); }
        void OnStarted(TEffector* effector) override { Add("started", effector); }
        void OnStopped(TEffector* effector) override { Add("stopped", effector); }
        void OnTrackFinished(TEffector* effector, int track) override {
            Add(track == TEffector::kAlpha ? "alpha finished" : "other track finished", effector);
        }
    };
    auto owner = Owner("");
    auto effector = Effector(
        R"(<effector name="e" loop="1"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/></effector>)",
        *owner);
    std::vector<std::string> heard;
    auto listener = std::make_unique<Recorder>(&heard);
    listener->expected = effector.get();
    // The listener is set by raw pointer; the effector does not own it.
    effector->mListener = listener.get();
    // Stop then Start must each report once, in that order, before the alpha ramp's end at 1 s.
    effector->Stop();
    effector->Start();
    Sample(*owner, {1.5f}, kAlpha);
    const std::vector<std::string> whileAlive = {"stopped", "started", "alpha finished"};
    EXPECT_EQ(heard, whileAlive);
    // Once the listener is deleted, the effector is expected to go on playing with no further
    // entries: the later Stop, Start and the ramp's end leave the log at its three entries.
    listener.reset();
    effector->Stop();
    effector->Start();
    // A new count from zero: at 1.5 s the replayed ramp has reached 1, so playback went on without
    // a listener.
    EXPECT_NEAR(Sample(*owner, {0.5f, 1.5f}, kAlpha)[1], 1.0f, 0.02f);
    EXPECT_EQ(heard, whileAlive);
}

// Two tracks end in one frame; what hears the first takes the effector off its object: the second writes
// nothing more to it.
TEST_F(EffectorTest, AnEffectorTakenOffItsObjectAtATracksEndWritesNoMore) {
    // On the first reported track end it counts the call and cuts the effector loose from its
    // owner, from inside the callback.
    struct Detacher : TEffectorListener {
        void OnTrackFinished(TEffector* effector, int track) override {
            ++ends;
            effector->SetOwner(nullptr);
        }
        int ends = 0;
    };
    auto owner = Owner("");
    // Both x and o end at 1 s, in the same update.
    auto effector = Effector(R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/>
        <key id="x" time="1" value="100"/><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/>
        </effector>)",
                             *owner);
    Detacher detacher;
    effector->mListener = &detacher;
    // x has the lower track index (0, against 3 for o) and is the one reported. After the detach,
    // o's end is not reported either, so ends stays 1.
    Sample(*owner, {1.5f}, kAlpha);
    EXPECT_EQ(effector->mOwner, nullptr);
    EXPECT_EQ(detacher.ends, 1);
    // x wrote its last key before it reported its end. Alpha stays below 1 because the o track's
    // final write came after the detach.
    EXPECT_EQ(owner->mX, 100.0f);
    EXPECT_LT(owner->mAlpha, 1.0f);
}

TEST_F(EffectorTest, ParentSignalGoesToTheOwnersParent) {
    auto parent = Owner(R"(id="door")");
    // Released so that the only handle left is the pointer handed to AddChild.
    auto* child = Owner(R"(id="leaf")").release();
    ASSERT_TRUE(parent->AddChild(child));
    // The effector is built by hand here, not through the fixture's Effector helper, because the
    // helper would name and attach it to one owner only.
    TXml xml(R"(<effector type="parent_signal" name="swing" loop="1"><key id="x" time="0" value="100"/>
        <key id="x" time="2" value="300"/></effector>)");
    std::unique_ptr<TEffector> effector = CreateEffector("parent_signal");
    effector->LoadFromXml(xml.Root());
    // Only the child carries the effector's name, yet attaching to the parent leaves the child
    // holding the effector.
    child->mEffectorName = "swing";
    parent->AttachEffector(effector.get());
    ASSERT_EQ(child->mEffector, effector.get());
    // Updating the parent drives the child's keys: after 2.5 s the child sits at the last key,
    // 300. The finish report reaches the parent's list, not the child's.
    Sample(*parent, {2.5f}, kX);
    EXPECT_EQ(child->mX, 300.0f);
    EXPECT_EQ(parent->mFinished, std::vector<int>{0});
    EXPECT_TRUE(static_cast<TTrackedObject*>(child)->mFinished.empty());
}

// One repeater scenario: the repeater element's attributes, the moments and the x expected at
// each. Here −1 means not started yet.
struct TRepeaterCase {
    const char* name;
    const char* repeater;
    std::vector<float> moments;
    std::vector<float> expected;
};

// Worked case: with stime 2 and time 5, x stays −1 until 2 s, reaches 5 at 2.5 s and 10 at 3 s. It
// restarts at 7 s, which is 5 s after the last start rather than after the end, so 7.5 s reads 5
// and 9.0 s reads 10.
TEST_F(EffectorTest, RepeatersRestartAfterTheirWaits) {
    // A one-second move from 0 to 10, played once per start.
    const TRepeaterCase cases[] = {
        {"first start after stime, then every time seconds",
         R"(type="vartime" stime="2" time="5")",
         {1.0f, 2.5f, 4.0f, 7.5f, 9.0f},
         {-1, 5, 10, 5, 10}},
        // Each update moves one step from 0 and the repeater starts the move over: the owner stays near 0.
        {"a wait of zero restarts the effector at every update",
         R"(type="vartime" time="0")",
         {0.51f, 1.52f, 2.53f},
         {0, 0, 0}},
        {"a first wait below zero starts at once",
         R"(type="vartime" stime="-1" time="3")",
         {0.51f, 2.0f, 3.52f},
         {5, 10, 5}},
        {"an unknown type makes no repeater: the effector plays at once",
         R"(type="weekly" time="3")",
         {0.5f, 3.5f},
         {5, 10}},
    };
    for (const TRepeaterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reseeded per case so that any draw the repeater or effector makes repeats the same way
        // from run to run.
        std::srand(7);
        // The keys run from 0 to 10, so an x of −1 can only mean no key has been written yet.
        auto owner = Owner(R"(x="-1")");
        auto effector = Effector(std::string(R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/>
            <key id="x" time="1" value="10"/><repeater )") +
                                     c.repeater + "/></effector>",
                                 *owner);
        objtest::ExpectNearAll(Sample(*owner, c.moments, kX), c.expected, 0.3f);
    }
    // Checked after the loop; only the "weekly" case writes this warning.
    EXPECT_TRUE(harness::LogContains("warning: effector e: repeater type weekly unknown, none made"));
}

// "stime" 2 and "soffset" 1: the first start comes between 1 and 3 s of playing time, wherever the draw puts it.
TEST_F(EffectorTest, ARepeatersFirstStartFallsWithinItsWindow) {
    // The extremes across seeds start outside the window (10 and 0) so the first draw always
    // replaces them.
    float earliest = 10;
    float latest = 0;
    // Twenty seeds, each drawing one first wait.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        auto owner = Owner(R"(x="-1")");
        auto effector = Effector(R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/>
            <key id="x" time="1" value="10"/><repeater type="vartime" stime="2" soffset="1" time="10"/></effector>)",
                                 *owner);
        float start = 0;
        // Counts playing time until the first key moves x off −1. The cap at 4 s ends the loop if
        // the effector never starts.
        while (owner->mX == -1.0f && start < 4) {
            owner->Update(kStep);
            start += kStep;
        }
        EXPECT_GE(start, 1.0f);
        // One extra step is allowed because the start is only seen at the end of the update in
        // which it happens.
        EXPECT_LE(start, 3.0f + kStep);
        earliest = std::min(earliest, start);
        latest = std::max(latest, start);
    }
    // The draws spread over the window rather than sitting at "stime".
    EXPECT_LT(earliest, 1.6f);
    EXPECT_GT(latest, 2.4f);
}

// A clone must bring a repeater of its own that points back at the clone, or the restarts would
// still drive the original.
TEST_F(EffectorTest, ACloneHasARepeaterOfItsOwn) {
    auto owner = Owner("");
    auto copyOwner = Owner("");
    auto effector = Effector(R"(<effector name="e" loop="1"><key id="x" time="0" value="0"/>
        <key id="x" time="1" value="10"/><repeater type="vartime" stime="1" time="4"/></effector>)",
                             *owner);
    // The clone is attached to a second owner, then the original is destroyed before any sampling.
    std::unique_ptr<TEffector> clone = effector->Clone();
    ASSERT_NE(clone->mRepeater, nullptr);
    EXPECT_NE(clone->mRepeater.get(), effector->mRepeater.get());
    EXPECT_EQ(static_cast<TVariousTimeRepeater*>(clone->mRepeater.get())->mEffector, clone.get());
    copyOwner->mEffectorName = "e";
    copyOwner->AttachEffector(clone.get());
    ASSERT_EQ(copyOwner->mEffector, clone.get());
    effector.reset();
    // Both play at the same speed, each restarted by its own repeater.
    objtest::ExpectNearAll(Sample(*copyOwner, {1.5f, 5.5f}, kX), {5, 5}, 0.2f);
}

// A strip effector reconfigures the frame strip of a frame object, and of nothing else: an "anim" object has a
// strip too, but not as a frame object's.
TEST_F(EffectorTest, ACadrEffectorLaysOutTheStripOfAFrameObjectOnly) {
    // A 64×16 picture. The effector's "tw" and "th" stand in for its size until the texture loads.
    WriteSolidImage("scenes/reel.png", 64, 16, 0xFF00FF00);
    const char* const effector = R"(<effector type="cadr" name="reel" cadr_width="16" cadr_height="8" frames="3"
        speed="0.25" tw="32" th="16"/>)";
    {
        SCOPED_TRACE("a frame object");
        // The object's scale of 2 must survive the effector's reconfiguration.
        auto cadr = objtest::Load<TCadrObject>(R"(anim="reel.png" w="4" h="4" scale="2" effector="reel")", "scenes/");
        TXml xml(effector);
        std::unique_ptr<TEffector> strip = CreateEffector("cadr");
        strip->LoadFromXml(xml.Root());
        cadr->AttachEffector(strip.get());
        ASSERT_EQ(strip->mOwner, cadr.get());
        const TCadrImage& image = *cadr->mAnimation;
        EXPECT_EQ(image.mTextureWidth, 32);
        EXPECT_EQ(image.mTextureHeight, 16);
        EXPECT_EQ(image.mFrameWidth, 16);
        EXPECT_EQ(image.mFrameHeight, 8);
        EXPECT_EQ(image.mFrameCount, 3);
        EXPECT_FLOAT_EQ(image.mSecondsPerFrame, 0.25f);
        // The scale is read from the image inside the animation, not from the object.
        EXPECT_FLOAT_EQ(cadr->mAnimation->mImage.GetScaleX(), 2.0f);
        // Laid out over "tw" before the texture is known: the third frame starts a second row.
        ASSERT_EQ(image.mFrames.size(), 3u);
        EXPECT_EQ(image.mFrames[2].x, 0);
        EXPECT_EQ(image.mFrames[2].y, 8);
    }
    {
        SCOPED_TRACE("any other owner");
        // The anim object's own strip settings (4×4, five frames, tw 20) are the ones that must
        // remain, showing the effector did not apply its 16×8, three-frame layout here.
        auto anim = objtest::Load<TAnimObject>(
            R"(filename="reel.png" cadr_width="4" cadr_height="4" frames="5" speed="1" tw="20" effector="reel")",
            "scenes/");
        TXml xml(effector);
        std::unique_ptr<TEffector> strip = CreateEffector("cadr");
        strip->LoadFromXml(xml.Root());
        anim->AttachEffector(strip.get());
        ASSERT_EQ(strip->mOwner, anim.get());
        EXPECT_EQ(anim->mStrip.mTextureWidth, 20);
        EXPECT_EQ(anim->mStrip.mFrameWidth, 4);
        EXPECT_EQ(anim->mStrip.mFrameCount, 5);
        EXPECT_FLOAT_EQ(anim->mStrip.mSecondsPerFrame, 1.0f);
    }
}

// A frame object given no count of its own counts its frames over its texture once that is loaded; the count
// its strip effector gives stays. A strip effector without a count says nothing of one: no count is refused.
TEST_F(EffectorTest, AStripEffectorsFrameCountOutlivesTheTextureLoad) {
    // 64×16 texture with 16×16 frames: four frames fit across it, which is the count used when
    // none is given.
    WriteSolidImage("scenes/reel.png", 64, 16, 0xFF00FF00);
    struct Case {
        const char* name;
        const char* effector;
        int frames;
    };
    const Case cases[] = {
        {"a count given", R"(frames="3")", 3},
        {"none given: every frame the texture holds", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cadr = objtest::Load<TCadrObject>(R"(anim="reel.png" w="16" h="16" effector="reel")", "scenes/");
        // The second case adds no frame count at all, so the effector's silence must not be read
        // as a count of zero.
        TXml xml(std::string(R"(<effector type="cadr" name="reel" cadr_width="16" cadr_height="16" )") + c.effector +
                 "/>");
        std::unique_ptr<TEffector> strip = CreateEffector("cadr");
        strip->LoadFromXml(xml.Root());
        cadr->AttachEffector(strip.get());
        // The texture loads after attaching. A given count of 3 must outlive this load; otherwise
        // the load counts frames over the texture.
        cadr->LoadResources();
        EXPECT_EQ(cadr->mAnimation->mFrameCount, c.frames);
        EXPECT_EQ(static_cast<int>(cadr->mAnimation->mFrames.size()), c.frames);
        // The phrase "frames, using" must be absent from the log: no count was refused or
        // replaced.
        EXPECT_FALSE(harness::LogContains("frames, using"));
    }
}

// Two objects naming one strip effector: the first listed is driven by a copy, which lays its strip out just
// as the effector of the file does.
TEST_F(EffectorTest, EveryFrameObjectNamingOneStripEffectorGetsItsLayout) {
    // The room's loader creates objects through this factory instance.
    TObjectFactory::CreateInstance();
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/reels.xml", R"(<scene><Common name="reels"/><Objects>
        <object id="left" type="cadrobj" anim="reel.png" w="4" h="4" effector="reel"/>
        <object id="right" type="cadrobj" anim="reel.png" w="4" h="4" effector="reel"/></Objects>
        <effector type="cadr" name="reel" cadr_width="16" cadr_height="8" frames="6" speed="0.5" tw="32" th="24"/>
        </scene>)"));
    TRoom room;
    // Both objects name the strip effector "reel" declared once in the scene.
    room.Load("reels.xml");
    for (const char* id : {"left", "right"}) {
        SCOPED_TRACE(id);
        auto* cadr = dynamic_cast<TCadrObject*>(room.FindObjectById(id));
        ASSERT_NE(cadr, nullptr);
        ASSERT_NE(cadr->mEffector, nullptr);
        const TCadrImage& image = *cadr->mAnimation;
        EXPECT_EQ(image.mFrameCount, 6);
        EXPECT_EQ(image.mFrameWidth, 16);
        EXPECT_EQ(image.mFrameHeight, 8);
        EXPECT_FLOAT_EQ(image.mSecondsPerFrame, 0.5f);
        EXPECT_EQ(image.mTextureWidth, 32);
        EXPECT_EQ(image.mTextureHeight, 24);
    }
    // Each object ends up with its own effector, not a shared one.
    EXPECT_NE(room.FindObjectById("left")->mEffector, room.FindObjectById("right")->mEffector);
    EXPECT_FALSE(harness::LogContains("frames, using"));
}

TEST_F(EffectorTest, RandomEffectorsMoveWithinTheirRanges) {
    std::srand(11);
    auto owner = Owner(R"(x="150" y="20")");
    // Ranges pair up with tracks in order, separated by ";": x in 100–200 and y in 0–10. With two
    // changes, each move takes dt 1 and each hold tbc 1, and regen 0 plays one cycle.
    auto effector = Effector(R"(<effector type="random" name="r" tracks="x, y" minmax="100,200;0,10" changes="2"
        dt="1" tbc="1" regen="0" loop="1"/>)",
                             *owner);
    auto* random = static_cast<TRandomEffector*>(effector.get());
    // The start values come from the owner's current x and y.
    ASSERT_EQ(random->mStartValues, (std::vector<float>{150, 20}));
    // Start key, then (move end, hold end) per change: five keys, 4 seconds.
    EXPECT_EQ(random->mTracks[TEffector::kX].keys.values.size(), 5u);
    // Two changes, each 1 s of move plus 1 s of hold, give 4 s in total.
    EXPECT_FLOAT_EQ(random->mTotalTime, 4.0f);
    const auto& xs = random->mTracks[TEffector::kX].keys.values;
    // Index 0 is the start key (150), so the range check begins at the first drawn key.
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], 100.0f);
        EXPECT_LE(xs[i], 200.0f);
    }
    // The hold after the first change keeps the value, and the second change is still played.
    const std::vector<float> x = Sample(*owner, {1.2f, 1.8f, 3.5f, 5.0f}, kX);
    EXPECT_NEAR(x[0], xs[1], 0.2f);
    EXPECT_NEAR(x[1], xs[1], 0.2f);
    EXPECT_NEAR(x[2], xs[3], 0.2f);
    EXPECT_NEAR(x[3], xs[4], 0.2f);
    EXPECT_GE(owner->mY, 0.0f);
    EXPECT_LE(owner->mY, 10.0f);
}

TEST_F(EffectorTest, RandomEffectorEdgeCases) {
    std::srand(3);
    {
        SCOPED_TRACE("no changes: the owner stays at its start value");
        auto owner = Owner(R"(x="80")");
        // Without "changes" nothing is keyed beyond the start, total time is 0 and x never leaves
        // 80.
        auto effector = Effector(R"(<effector type="random" name="r" tracks="x" minmax="0,10"/>)", *owner);
        EXPECT_FLOAT_EQ(static_cast<TRandomEffector*>(effector.get())->mTotalTime, 0.0f);
        objtest::ExpectNearAll(Sample(*owner, {0.5f, 2.0f}, kX), {80, 80}, 0.001f);
    }
    {
        SCOPED_TRACE("rts: the last change returns to the start value, and regeneration goes on");
        auto owner = Owner(R"(x="50")");
        auto effector = Effector(
            R"(<effector type="random" name="r" tracks="x" minmax="0,10" changes="2" rts="1" dt="1" tbc="0.5"/>)",
            *owner);
        const auto& xs = effector->mTracks[TEffector::kX].keys.values;
        EXPECT_EQ(xs.back(), 50.0f);
        // 1 + 0.5 + 1 + 0.5: then a new cycle from 50.
        objtest::ExpectNearAll(Sample(*owner, {2.9f, 3.004f}, kX), {50, 50}, 0.3f);
        EXPECT_TRUE(static_cast<TRandomEffector*>(effector.get())->mRegenTimer.IsRunning());
    }
    {
        SCOPED_TRACE("randomsv: each cycle starts within sminmax, one change by default");
        auto owner = Owner(R"(x="500")");
        // randomsv draws each cycle's start from sminmax (20–30) instead of taking the owner's
        // 500.
        auto effector = Effector(
            R"(<effector type="randomsv" name="r" tracks="x" minmax="0,10" sminmax="20,30" dt="1" loop="1"/>)", *owner);
        auto* random = static_cast<TRandomEffectorOwnSV*>(effector.get());
        ASSERT_EQ(random->mStartValues.size(), 1u);
        EXPECT_GE(random->mStartValues[0], 20.0f);
        EXPECT_LE(random->mStartValues[0], 30.0f);
        EXPECT_EQ(random->mChanges, 1);
        // After one step x is already at the drawn start value, not at 500.
        EXPECT_NEAR(Sample(*owner, {0.002f}, kX)[0], random->mStartValues[0], 0.1f);
    }
    {
        SCOPED_TRACE("a track without a range pair is dropped");
        auto owner = Owner(R"(x="1" y="2")");
        // Two tracks but only one range pair: the track without a pair (y) is dropped and logged.
        auto effector = Effector(R"(<effector type="random" name="short" tracks="x,y" minmax="5,6" changes="1"
            dt="1"/>)",
                                 *owner);
        EXPECT_EQ(static_cast<TRandomEffector*>(effector.get())->mTrackList, std::vector<int>{TEffector::kX});
        EXPECT_FALSE(effector->mTracks[TEffector::kY].keyed);
        EXPECT_TRUE(harness::LogContains("warning: effector short: 1 tracks without a \"minmax\" pair dropped"));
    }
}

// An object centred on its y (drawtype 1) is drawn half its height above it: the ranges start from and drift
// with its own y, never with where it is drawn, so it neither jumps nor creeps by that half height.
TEST_F(EffectorTest, RandomEffectorsReadTheOwnersOwnPosition) {
    struct Case {
        const char* name;
        const char* effector;
        std::vector<float> moments;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"the start value", R"(<effector type="random" name="r" tracks="y" minmax="0,10"/>)", {0.5f}, {100}},
        {"relative ranges of nothing, cycle after cycle",
         R"(<effector type="random" name="r" tracks="y" minmax="0,0" relative="1" changes="1" dt="0.5" tbc="0.5"/>)",
         {1.2f, 2.2f, 3.2f},
         {100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // y 100 with height 40 and drawtype 1 is drawn 20 above, which is why GetY returns 80.
        auto owner = Owner(R"(y="100" h="40" drawtype="1")");
        ASSERT_EQ(owner->GetY(), 80.0f);
        auto effector = Effector(c.effector, *owner);
        // The random effector starts from the logical 100, not from the drawn 80.
        EXPECT_EQ(static_cast<TRandomEffector*>(effector.get())->mStartValues, std::vector<float>{100});
        objtest::ExpectNearAll(Sample(*owner, c.moments, kY), c.expected, 0.01f);
    }
}

// Repeated ids are kept, and each listed track gets the keys of every change: a list past the seven tracks is
// held at seven with a log line.
TEST_F(EffectorTest, ListedTracksAreHeldAtSeven) {
    // 1000 ids and ranges, each with a trailing separator.
    std::string tracks;
    std::string ranges;
    for (int i = 0; i < 1000; ++i) {
        tracks += "x,";
        ranges += "0,1;";
    }
    auto owner = Owner("");
    auto effector = Effector(R"(<effector type="random" name="crowd" tracks=")" + tracks + R"(" minmax=")" + ranges +
                                 R"(" changes="10000" dt="1" regen="0"/>)",
                             *owner);
    auto* random = static_cast<TRandomEffector*>(effector.get());
    // All seven kept entries are the same id, x.
    EXPECT_EQ(random->mTrackList, std::vector<int>(7, TEffector::kX));
    // A start key, then two keys per change, for each of the seven.
    EXPECT_EQ(random->mTracks[TEffector::kX].keys.values.size(), 7u * (1 + 2 * 10000));
    EXPECT_TRUE(harness::LogContains("effector crowd: tracks 1000 held at 7"));
}

TEST_F(EffectorTest, TrajectoriesCarryTheirOwner) {
    auto owner = Owner("");
    // An ellipse from x 100 with width 200 and height 0 moves on a line: 100 at the start, 300
    // halfway at 2 s, back to 100 at 4 s. hide="1" hides the owner at the end, and calc_angle="0"
    // leaves the angle alone.
    auto effector = Effector(R"(<effector type="trajectory" name="t" trajfile="ellipse" elipsex1="100"
        elipsey1="50" elipsew="200" elipseh="0" amplituda="40" time="4" loop="1" hide="1" calc_angle="0"/>)",
                             *owner);
    EXPECT_TRUE(effector->HidesOwnerAtEnd());
    objtest::ExpectNearAll(Sample(*owner, {0.02f, 2.0f, 3.99f}, kX), {100, 300, 100}, 3.0f);
    EXPECT_EQ(owner->mAngle, 0.0f);
    EXPECT_TRUE(owner->mVisible);
    // Past 4 s with loop 1, the end hides the owner.
    Sample(*owner, {4.2f}, kX);
    EXPECT_FALSE(owner->mVisible);

    // Endless: the path starts again.
    auto looping = Owner("");
    // No loop attribute, so the path repeats: 1 s and 3 s are both halfway round a 2 s path, at x
    // 100.
    auto endless =
        Effector(R"(<effector type="trajectory" name="t" trajfile="ellipse" elipsex1="0" elipsey1="0" elipsew="100"
        elipseh="0" amplituda="10" time="2"/>)",
                 *looping);
    objtest::ExpectNearAll(Sample(*looping, {1.0f, 3.0f}, kX), {100, 100}, 3.0f);
    EXPECT_TRUE(looping->mVisible);

    // A clone runs on paths of its own, in the same time, after the original is gone.
    auto copyOwner = Owner("");
    // The clone is sampled only after the original is reset, so its paths cannot depend on the
    // original's.
    std::unique_ptr<TEffector> clone = endless->Clone();
    copyOwner->mEffectorName = "t";
    copyOwner->AttachEffector(clone.get());
    ASSERT_EQ(copyOwner->mEffector, clone.get());
    endless.reset();
    objtest::ExpectNearAll(Sample(*copyOwner, {1.0f, 3.0f}, kX), {100, 100}, 3.0f);
}

// A missing or negative time leaves the owner at 7 with a warning. A path index past the paths
// falls back to the first, and time pieces beyond the path count are ignored.
TEST_F(EffectorTest, TrajectoriesWithoutUsableTimeOrPathStayPut) {
    struct Case {
        const char* name;
        const char* attributes;
        const char* log;
        bool moves;
    } cases[] = {
        {"no time", R"(elipsew="100" amplituda="10")",
         "warning: trajectory ellipse: no time for path 0, it never moves", false},
        {"a path index past the paths takes the first", R"(elipsew="100" amplituda="10" time="2" trajindex="4")",
         "warning: trajectory ellipse: path 4 of 1, the first taken", true},
        {"extra time pieces are ignored", R"(elipsew="100" amplituda="10" time="2;7;9")", nullptr, true},
        // A negative time would carry the point backwards off the path, never to arrive.
        {"a negative time", R"(elipsew="100" amplituda="10" time="-4")",
         "warning: trajectory ellipse: no time for path 0, it never moves", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = Owner(R"(x="7")");
        auto effector = Effector(
            std::string(R"(<effector type="trajectory" name="t" trajfile="ellipse" )") + c.attributes + "/>", *owner);
        const float x = Sample(*owner, {1.0f}, kX)[0];
        // Moved means more than one unit away from the starting 7 after a second of updates.
        EXPECT_EQ(std::fabs(x - 7.0f) > 1.0f, c.moves) << x;
        if (c.log != nullptr) {
            EXPECT_TRUE(harness::LogContains(c.log));
        }
    }
}

TEST_F(EffectorTest, SavedStateRoundTrips) {
    const std::string text = R"(<effector name="e"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/>
        <key id="o" time="0" value="1"/><key id="o" time="3" value="0"/><repeater type="vartime" stime="0.5"
        time="2"/></effector>)";
    // Fixed seed for any draw the repeater makes, so the saved bytes are reproducible.
    std::srand(5);
    auto owner = Owner("");
    auto effector = Effector(text, *owner);
    // 1.2 s in: x has ended its ramp while o and the repeater are mid-way, so the record holds
    // nontrivial state.
    Sample(*owner, {1.2f}, kX);
    TBaseBuffer saved;
    effector->WriteState(saved);

    auto other = Owner("");
    // The same text gives the same track shape, which ReadState then fills in.
    auto restored = Effector(text, *other);
    restored->ReadState(saved);
    EXPECT_FALSE(saved.IsFailed());
    // Read complete means every saved byte was consumed, so reader and writer agree on the length.
    EXPECT_TRUE(saved.IsReadComplete());
    TBaseBuffer again;
    restored->WriteState(again);
    // Writing the restored state again must give the identical bytes.
    EXPECT_EQ(again.GetBytes(), saved.GetBytes());
    // The restored tracks go on from where the saved ones were.
    owner->Update(0.1f);
    other->Update(0.1f);
    EXPECT_NEAR(other->mAlpha, owner->mAlpha, 0.001f);
}

// The record byte by byte, low byte first: playing; per track running, keyed, the keys (count and thousandths,
// for values then times), finished, segment, passes left and the tween; then the repeater's wait and running.
TEST_F(EffectorTest, TheSavedRecordKeepsItsByteLayout) {
    auto owner = Owner("");
    auto effector = Effector(R"(<effector name="e" loop="2"><key id="o" time="0" value="0.5"/>
        <key id="o" time="2" value="1"/><repeater type="vartime" stime="3" time="1"/></effector>)",
                             *owner);
    // Start puts the o track at its first key with the repeater's first wait armed, giving the
    // state that the expected bytes describe.
    effector->Start();
    std::vector<uint8_t> expected;
    const auto byte = [&](uint8_t value) { expected.push_back(value); };
    // Little-endian: shifts of 0, 8, 16 and 24 write the low byte first.
    const auto int32 = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            expected.push_back(static_cast<uint8_t>(value >> shift));
        }
    };
    // One unkeyed track: not running, not keyed, empty value and time lists, finished, segment 0
    // and one pass left. Its tween follows, all zero and finished.
    const auto idle = [&] {
        byte(0), byte(0), int32(0), int32(0), byte(1), int32(0), int32(1);
        int32(0), int32(0), int32(0), int32(0), int32(0), byte(1), byte(0), byte(0), byte(0);
    };
    // The effector's playing flag.
    byte(1);
    // x, y, a: no keys.
    idle(), idle(), idle();
    // o: running and keyed, values 0.5 and 1 at 0 and 2 s, not finished, segment 0, two passes left.
    byte(1), byte(1), int32(2), int32(500), int32(1000), int32(2), int32(0), int32(2000), byte(0), int32(0), int32(2);
    // Its tween: current, from, to, duration, elapsed; finished, running, paused, finish-at-once (off: holds).
    int32(500), int32(500), int32(1000), int32(2000), int32(0), byte(0), byte(1), byte(0), byte(0);
    // s, sx, sy: no keys.
    idle(), idle(), idle();
    // The repeater's first wait, 3 s, running.
    int32(3000), byte(1);
    TBaseBuffer saved;
    effector->WriteState(saved);
    // Any reordering, resizing or change of unit in the record breaks this equality.
    EXPECT_EQ(saved.GetBytes(), expected);
}

TEST_F(EffectorTest, FactoryMakesEveryTypeAndNothingElse) {
    // No instance exists until a factory is constructed.
    EXPECT_EQ(TEffectorsFactory::GetInstance(), nullptr);
    TEffectorsFactory factory;
    const std::pair<const char*, const std::type_info*> kinds[] = {
        {"", &typeid(TEffector)},
        {"cadr", &typeid(TCadrEffector)},
        {"parent_signal", &typeid(TParentSignalEffector)},
        {"random", &typeid(TRandomEffector)},
        {"randomsv", &typeid(TRandomEffectorOwnSV)},
        {"trajectory", &typeid(TTrajectoryEffector)},
        {"showpocket", &typeid(TShowPocketEffector)},
    };
    // The empty type maps to the plain key-track effector.
    for (const auto& [type, info] : kinds) {
        std::unique_ptr<TEffector> effector = factory.Create(type);
        ASSERT_NE(effector, nullptr) << type;
        EXPECT_EQ(typeid(*effector), *info) << type;
    }
    EXPECT_NE(TEffectorsFactory::GetInstance(), nullptr);
    // Type names are matched exactly: different case or a trailing space makes nothing.
    for (const char* unknown : {"Random", "ShowPocket", "trajectory "}) {
        EXPECT_EQ(factory.Create(unknown), nullptr) << unknown;
    }
    // Clears the instance so later tests find none.
    TEffectorsFactory::DestroyInstance();
}

} // namespace
