// Show sequences and frame items show one child at a time, on their own clocks. A show sequence saves only
// the object record; frame items add the frame shown and start their passes again from it.

#include "app/buffer.h"
#include "object_test_support.h"
#include "objects/sequence_objects.h"

namespace {

using objtest::Advance;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TXml;

// The object with three children a, b and c.
template <typename T> std::unique_ptr<T> MakeWithChildren(const std::string& attributes) {
    // The attributes go straight into the object tag, so a caller can pass several attributes or
    // an empty string; "seq" is the name the refusal log message expects.
    TXml xml("<object id=\"seq\" " + attributes + "/>");
    auto object = std::make_unique<T>();
    object->LoadFromXml(xml.Root(), "");
    for (const char* name : {"a", "b", "c"}) {
        // The children are plain objects in the order a, b, c. That order is what Shown reports
        // and the frame order the sequences step through.
        auto* child = new TObject();
        child->mName = name;
        object->AddChild(child);
    }
    return object;
}

// Returns the names of the visible children joined in order, or "-" when none is visible. For
// example, only b visible gives "b", and untouched children give "abc".
std::string Shown(const TObject& object) {
    std::string names;
    for (const auto& child : object.GetChildren()) {
        names += child->mVisible ? child->mName : "";
    }
    return names.empty() ? "-" : names;
}

// One scripted step. The step's action runs first, then the visible children are compared with
// shown, and the count of "unlock //done" calls since the previous step is compared with events.
struct SequenceStep {
    // "start", "activate", "wait" or "save".
    const char* action;
    float seconds;
    const char* shown;
    int events;
};

// The default start is ActivateDefault; callers that need an activation with arguments pass their
// own lambda.
template <typename T>
void PlaySequence(
    const std::string& attributes, const std::vector<SequenceStep>& steps,
    const std::function<void(T&)>& start = [](T& object) { object.ActivateDefault(); }) {
    // Every script runs twice with the same expectations. On the first run a "save" step does
    // nothing, so the second run proves that a save and restore at that point changes neither what
    // is shown nor when events come.
    for (const bool withSaves : {false, true}) {
        TRecordingListener listener;
        objtest::TRecordingSpace space;
        auto object = MakeWithChildren<T>(attributes);
        object->SetListener(&listener);
        object->mSpace = &space;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string action = steps[i].action;
            SCOPED_TRACE(attributes + (withSaves ? " saved" : "") + " step " + std::to_string(i) + " " + action);
            if (action == "start") {
                start(*object);
            } else if (action == "wait") {
                Advance(*object, steps[i].seconds, 0.001f);
            } else if (withSaves) {
                TBaseBuffer saved;
                object->SaveState(saved);
                object = MakeWithChildren<T>(attributes);
                object->SetListener(&listener);
                object->mSpace = &space;
                ASSERT_TRUE(RestoreObjectState(*object, saved));
            }
            EXPECT_EQ(Shown(*object), steps[i].shown);
            int events = 0;
            // Take drains the recorded calls, so each step counts only the events raised since the
            // step before it.
            for (const std::string& call : listener.Take()) {
                events += call == "unlock //done" ? 1 : 0;
            }
            EXPECT_EQ(events, steps[i].events);
        }
    }
}

TEST_F(ObjectTest, ShowSequenceShowsEachChildInTurn) {
    // Each child is shown for one second with half a second between children, a cycle of 1.5 s. So
    // a shows from 0 to 1 s, b from 1.5 s and c from 3 s, and the second pass begins with a at 4.5
    // s. Its c is hidden at 8.5 s, which is why the step at 8.65 s shows nothing.
    PlaySequence<TShowSequenceObject>(R"(count="2" uae="done")", {
                                                                     {"start", 0, "a", 0},
                                                                     {"wait", 0.95f, "a", 0},
                                                                     {"wait", 0.1f, "-", 0},
                                                                     {"wait", 0.5f, "b", 0},
                                                                     {"wait", 1.5f, "c", 0},
                                                                     {"wait", 1.5f, "a", 0},
                                                                     {"wait", 3.0f, "c", 0},
                                                                     // Both passes made: all hidden, no event.
                                                                     {"wait", 1.1f, "-", 0},
                                                                     {"wait", 3.0f, "-", 0},
                                                                 });
    // For ever, with its own times.
    PlaySequence<TShowSequenceObject>(R"(count="-1" showtime="0.2" delaytime="0.1")", {
                                                                                          {"start", 0, "a", 0},
                                                                                          {"wait", 0.75f, "c", 0},
                                                                                          {"wait", 2.7f, "c", 0},
                                                                                          {"wait", 0.3f, "a", 0},
                                                                                      });
    // A locked sequence does not start, nor does an activation with an index.
    PlaySequence<TShowSequenceObject>(R"(locked="1")", {{"start", 0, "abc", 0}, {"wait", 2.0f, "abc", 0}});
    // No start lambda could make this sequence run, so the children keep the visibility they were
    // loaded with.
    PlaySequence<TShowSequenceObject>("", {{"start", 0, "abc", 0}, {"wait", 2.0f, "abc", 0}},
                                      [](TShowSequenceObject& object) { object.Activate(1, 0, 0); });
}

// Only the object record is kept: a sequence restored from it stands still until it is started again.
TEST_F(ObjectTest, ShowSequenceSavesOnlyTheObjectRecord) {
    // With no end the sequence loops, and 1.6 s falls in b's showing, which starts at 1.5 s.
    auto sequence = MakeWithChildren<TShowSequenceObject>(R"(count="-1")");
    sequence->ActivateDefault();
    Advance(*sequence, 1.6f, 0.001f);
    ASSERT_EQ(Shown(*sequence), "b");
    TBaseBuffer saved;
    sequence->SaveState(saved);
    TBaseBuffer plain;
    sequence->TObject::SaveState(plain);
    // Saved bytes equal to the base object's record show that no phase or child index is written.
    EXPECT_EQ(saved.GetBytes(), plain.GetBytes());
    auto restored = MakeWithChildren<TShowSequenceObject>(R"(count="-1")");
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    // Whatever the restore leaves visible is recorded first, so the next check only proves that
    // time does not change it.
    const std::string shown = Shown(*restored);
    Advance(*restored, 3.0f, 0.01f);
    EXPECT_EQ(Shown(*restored), shown);
    // The phase after the restore is idle, so the restored sequence does not run while it is
    // updated.
    EXPECT_EQ(restored->mPhase, TShowSequenceObject::kIdle);
    // Starting again always begins at the first child, not at the one shown when the save was
    // made.
    restored->ActivateDefault();
    EXPECT_EQ(Shown(*restored), "a");
}

TEST_F(ObjectTest, ShowSequencePlaysItsSoundsForEachChildShown) {
    objtest::TRecordingSpace space;
    // The sound is played each time a child is shown.
    auto sequence = MakeWithChildren<TShowSequenceObject>(R"(sounda="ding" showtime="1" delaytime="0.5")");
    sequence->mSpace = &space;
    sequence->ActivateDefault();
    Advance(*sequence, 4.6f, 0.01f);
    // Children show at 0, 1.5 and 3 s, and c is hidden at 4 s. Three sounds and nothing shown at
    // 4.6 s mean that without a count the sequence makes only one pass.
    EXPECT_EQ(space.mSounds.Take(), (std::vector<std::string>{"ding", "ding", "ding"}));
    EXPECT_EQ(Shown(*sequence), "-");
}

TEST_F(ObjectTest, FrameItemsAnimateItsChildren) {
    // Frame items are started with an index of 0, unlike the show sequence, which is started with
    // ActivateDefault.
    const auto activate = [](TCadrItemsObject& object) { object.Activate(0, 0, 0); };
    // With speed 0.1 the frame moves every 0.1 s: b at 0.1 s and c at 0.2 s. The pass ends at 0.3
    // s, which raises the one event while c stays shown.
    PlaySequence<TCadrItemsObject>(R"(speed="0.1" uae="done")",
                                   {{"start", 0, "a", 0},
                                    {"wait", 0.105f, "b", 0},
                                    {"save", 0, "b", 0},
                                    {"wait", 0.1f, "c", 0},
                                    // The last frame stays.
                                    {"wait", 0.1f, "c", 1},
                                    {"wait", 1.0f, "c", 0}},
                                   activate);
    // Two passes: a returns at 0.3 s, then b at 0.4 s and c at 0.5 s. The event comes at 0.6 s.
    // The save falls in the first pass, so restarting the passes from b gives the same times.
    PlaySequence<TCadrItemsObject>(R"(speed="0.1" count="2" uae="done")",
                                   {{"start", 0, "a", 0},
                                    {"wait", 0.105f, "b", 0},
                                    {"save", 0, "b", 0},
                                    {"wait", 0.2f, "a", 0},
                                    {"wait", 0.3f, "c", 1},
                                    {"wait", 1.0f, "c", 0}},
                                   activate);
    // Looping, 1.005 s is ten frame steps: 10 mod 3 = 1 gives b, and 20 steps give c. No event is
    // ever raised.
    PlaySequence<TCadrItemsObject>(
        R"(speed="0.1" count="-1" uae="done")",
        {{"start", 0, "a", 0}, {"wait", 1.005f, "b", 0}, {"save", 0, "b", 0}, {"wait", 1.0f, "c", 0}}, activate);
}

TEST_F(ObjectTest, FrameItemsWaitForActivationAndShowOnFirstEnter) {
    auto idle = MakeWithChildren<TCadrItemsObject>(R"(speed="0.1")");
    // Not yet activated, updates neither move the frame nor hide any child.
    Advance(*idle, 1.0f);
    EXPECT_EQ(Shown(*idle), "abc");
    EXPECT_EQ(idle->mCurrentFrame, 0);
    // The first showing hides every child except the current frame.
    idle->OnSpaceFirstShow();
    EXPECT_EQ(Shown(*idle), "a");

    auto hidden = MakeWithChildren<TCadrItemsObject>(R"(dovisibleonfirstenter="0")");
    // With the attribute set to 0, the first showing leaves every child as loaded.
    hidden->OnSpaceFirstShow();
    EXPECT_EQ(Shown(*hidden), "abc");

    // active="1" starts the frames only once the object is first shown; one step after that, b is
    // shown.
    auto active = MakeWithChildren<TCadrItemsObject>(R"(active="1" speed="0.1")");
    active->OnSpaceFirstShow();
    Advance(*active, 0.105f, 0.01f);
    EXPECT_EQ(Shown(*active), "b");
    // Deactivating freezes the frame that is shown; further updates leave b in place.
    active->Deactivate(0, 0, 0);
    Advance(*active, 1.0f, 0.01f);
    EXPECT_EQ(Shown(*active), "b");
}

TEST_F(ObjectTest, FrameItemsRefuseASavedFramePastTheirChildren) {
    auto items = MakeWithChildren<TCadrItemsObject>(R"(speed="0.1")");
    // With three children, frame 5 is out of range. It is written into the record so that the
    // restore must check it.
    items->mCurrentFrame = 5;
    TBaseBuffer saved;
    items->SaveState(saved);
    auto restored = MakeWithChildren<TCadrItemsObject>(R"(speed="0.1")");
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    EXPECT_EQ(restored->mCurrentFrame, 0);
    // The out-of-range frame is replaced by frame 0, and the restore still succeeds; the log names
    // the object, the saved frame and the child count.
    EXPECT_TRUE(harness::LogContains("frame items seq: saved frame 5 of 3 refused"));
}

// Frame items replace the object's drawing: a hidden one draws none of its frames.
TEST_F(ObjectTest, FrameItemsDrawTheirShownFrame) {
    // Two solid 4-by-4 images, so one pixel tells which frame was drawn.
    WriteSolidImage("textures/red.png", 4, 4, kRed);
    WriteSolidImage("textures/green.png", 4, 4, kGreen);
    TXml xml(R"(<object id="items" speed="0.1"/>)");
    TCadrItemsObject items;
    items.LoadFromXml(xml.Root(), "");
    for (const char* name : {"red.png", "green.png"}) {
        auto* frame = new TObject();
        frame->mImageName = std::string("textures/") + name;
        items.AddChild(frame);
    }
    items.LoadResources();
    items.OnSpaceShow();
    items.Activate(0, 0, 0);
    BeginCanvas();
    items.Draw(1.0f);
    ExpectPixels({{1, 1, kRedPixel}});
    // One frame step at speed 0.1 moves the drawing from the red child to the green one.
    Advance(items, 0.105f, 0.01f);
    BeginCanvas();
    items.Draw(1.0f);
    ExpectPixels({{1, 1, kGreenPixel}});
    // Hiding the object stops the current frame's image from being drawn.
    items.SetVisible(false);
    BeginCanvas();
    items.Draw(1.0f);
    ExpectPixels({{1, 1, kBlack}});
}

} // namespace

namespace {

// The record is the object record and the frame. Restored active, the object starts its passes again from
// that frame: one saved in its second pass of two makes two more.
TEST_F(ObjectTest, RestoredFrameItemsStartTheirPassesAgain) {
    TRecordingListener listener;
    auto items = MakeWithChildren<TCadrItemsObject>(R"(speed="0.1" count="2" uae="done")");
    items->Activate(0, 0, 0);
    // Frames a, b, c, then a at 0.3 s and b at 0.4 s: the object is in its second pass with one
    // pass done.
    Advance(*items, 0.405f, 0.001f);
    ASSERT_EQ(items->mPassesDone, 1);
    TBaseBuffer saved;
    items->SaveState(saved);
    TBaseBuffer plain;
    items->TObject::SaveState(plain);
    // The 4 extra bytes hold the frame; the passes already done are not saved.
    EXPECT_EQ(saved.GetBytes().size(), plain.GetBytes().size() + 4);
    auto restored = MakeWithChildren<TCadrItemsObject>(R"(speed="0.1" count="2" uae="done")");
    restored->SetListener(&listener);
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    EXPECT_EQ(Shown(*restored), "b");
    // Passes done reset to 0 after the restore, so two passes are still owed from frame b.
    EXPECT_EQ(restored->mPassesDone, 0);
    // Without the restore, the event would come after c at about 0.6 s from the start, 0.195 s
    // from here. No event within 0.45 s shows that the restored object counts its passes from the
    // beginning again.
    Advance(*restored, 0.45f, 0.001f);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{}));
    Advance(*restored, 0.2f, 0.001f);
    EXPECT_EQ(listener.Take(), (std::vector<std::string>{"unlock //done"}));
    EXPECT_EQ(Shown(*restored), "c");
}

// Active but never shown (its container did not pass the first showing on): the restore shows its frame.
TEST_F(ObjectTest, ActiveFrameItemsNeverShownRunOnFromTheirFrame) {
    auto items = MakeWithChildren<TCadrItemsObject>(R"(active="1" speed="0.1")");
    ASSERT_EQ(Shown(*items), "abc");
    TBaseBuffer saved;
    items->SaveState(saved);
    auto restored = MakeWithChildren<TCadrItemsObject>(R"(active="1" speed="0.1")");
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    // The restore shows the saved frame, even though the object was never first shown.
    EXPECT_EQ(Shown(*restored), "a");
    Advance(*restored, 0.15f, 0.01f);
    EXPECT_EQ(Shown(*restored), "b");
}

TEST_F(ObjectTest, FinishedFrameItemsStayFinishedAfterARestore) {
    // Runs both with an explicit speed and with the default speed.
    for (const char* attributes : {R"(active="1" speed="0.1")", R"(active="1")"}) {
        SCOPED_TRACE(attributes);
        auto items = MakeWithChildren<TCadrItemsObject>(attributes);
        items->OnSpaceFirstShow();
        // One second is enough for one pass at either speed, after which the object is no longer
        // active.
        Advance(*items, 1.0f, 0.01f);
        EXPECT_FALSE(items->IsActive());
        TBaseBuffer saved;
        items->SaveState(saved);
        auto restored = MakeWithChildren<TCadrItemsObject>(attributes);
        ASSERT_TRUE(RestoreObjectState(*restored, saved));
        EXPECT_FALSE(restored->IsActive());
        TBaseBuffer again;
        restored->SaveState(again);
        // Saving again gives identical bytes, so a restore does not start a finished object again.
        EXPECT_EQ(again.GetBytes(), saved.GetBytes());
    }
}

} // namespace
