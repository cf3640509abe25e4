// A record saved during a run and read back into the same live object (the roll-back of a refused record, or
// an engine caller reading into a live room): whatever the object was running gives way to the record, and
// the run's end is reported once, not once by the old run and again by the restored one.

#include <algorithm>
#include <cmath>

#include "app/buffer.h"
#include "object_test_support.h"
#include "objects/ball_objects.h"
#include "objects/light_button_objects.h"
#include "objects/slider_objects.h"
#include "objects/tag_object.h"

namespace {

using objtest::Advance;
using objtest::At;
using objtest::LoadShownSpace;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using objtest::TXml;
using Strings = std::vector<std::string>;

struct TLiveCase {
    const char* type;
    const char* attributes;
    // Plain children, for the kinds that run through their children.
    int children;
    // Run before the save, then on before the restore.
    float beforeSave;
    float beforeRestore;
    // Whether the record carries the run. The blending object's record has no room for its fade: the fade
    // goes on through any record and reports its end once.
    bool recordCarriesTheRun = true;
};

int CountReports(TRecordingListener& listener) {
    int count = 0;
    for (const std::string& call : listener.Take()) {
        count += call.ends_with("//done") ? 1 : 0;
    }
    return count;
}

TEST_F(ObjectTest, RunRestoredIntoItsLiveObjectReportsOnce) {
    const TLiveCase cases[] = {
        {"rotator", R"(turns="0.25" time="1")", 0, 0.4f, 0.2f},
        {"rotator", R"(turns="0.25" time="1")", 0, 0.4f, 0},
        {"hidden", R"(speed="1")", 0, 0.4f, 0.2f},
        {"hidden", R"(animtype="flash" speed="0.5")", 0, 0.3f, 0.2f},
        {"hidden", R"(a="0.5" maxalpha="1")", 0, 0, 0},
        {"mover", R"(w="4" h="4" poss="10,20;30,40" time="1")", 0, 0.4f, 0.2f},
        {"arc_mover", R"(rectX="0" rectY="0" rectW="200" rectH="100" sweepAngle="90" time="1")", 0, 0.4f, 0.2f},
        {"blending_obj", R"(time="0.5" alpha="1")", 0, 0.4f, 0.2f, false},
        {"blending_obj", R"(time="0.5" alpha="1")", 0, 1.2f, 0.2f, false},
        {"delay_loops_sound", R"(sound="chime" delays="0.3,0.3")", 0, 0.4f, 0.1f},
        {"cadritemsobj", R"(speed="0.1" count="2")", 3, 0.25f, 0.1f},
        {"timer", R"(time="1" uac="done")", 0, 0.4f, 0.2f},
    };
    TObjectFactory factory;
    for (const TLiveCase& c : cases) {
        // A record taken during the run, or one taken before it began: the run owes its report once in all
        // with the first, and not again after the second.
        for (const bool idleRecord : {false, true}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.attributes + (idleRecord ? " idle record" : "") +
                         " restored after " + std::to_string(c.beforeSave) + " + " + std::to_string(c.beforeRestore));
            const std::string attributes = c.attributes;
            TXml xml(R"(<object id="k" )" +
                     std::string(attributes.find("uac=") == std::string::npos ? R"(uae="done" )" : "") + attributes +
                     "/>");
            std::unique_ptr<TObject> object(factory.Create(c.type));
            ASSERT_NE(object, nullptr);
            object->LoadFromXml(xml.Root(), "");
            for (int i = 0; i < c.children; ++i) {
                auto* child = new TObject();
                child->mName = "c" + std::to_string(i);
                object->AddChild(child);
            }
            TRecordingListener listener;
            object->SetListener(&listener);
            TBaseBuffer idle;
            object->SaveState(idle);
            object->Activate(0, 0, 0);
            Advance(*object, c.beforeSave, 0.01f);
            TBaseBuffer during;
            object->SaveState(during);
            Advance(*object, c.beforeRestore, 0.01f);
            const int before = CountReports(listener);
            ASSERT_TRUE(RestoreObjectState(*object, idleRecord ? idle : during));
            Advance(*object, 5.0f, 0.01f);
            EXPECT_EQ(CountReports(listener), idleRecord && c.recordCarriesTheRun ? 0 : 1 - before);
        }
    }
}

// The repeating kinds report nothing; restored into their live object they must keep swinging. A flipflop's
// record taken in the pause between two swings waits a pause (the record does not say how much was left),
// then swings on between both ends; a repeating flash's flashes again at once.
struct TSwingCase {
    const char* attributes;
    float beforeSave;
    float beforeRestore;
    // How long the restored object stands still before it swings again.
    float stillFor;
    float low;
    float high;
};

TEST_F(ObjectTest, SwingRestoredIntoItsLiveObjectSwingsOn) {
    const TSwingCase cases[] = {
        // Swings over 0.5 s, pauses 1 s: saved and restored within the first pause.
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" speed="0.5" pause="1")", 0.8f, 0.3f, 1.0f, 0.3f,
         1.0f},
        // Saved in the second pause (at the low end), restored after it ended.
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" speed="0.5" pause="1")", 2.2f, 1.0f, 1.0f, 0.3f,
         1.0f},
        // Saved during a swing: it goes on at once.
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" speed="0.5" pause="1")", 0.25f, 0.1f, 0, 0.3f,
         1.0f},
        // Flashes 1 to 0 and back over 1 s, pauses 1 s: saved and restored within the first pause.
        {R"(animtype="flashrepeat" a="1" maxalpha="1" speed="0.5" pause="1")", 1.3f, 0.3f, 0, 0, 1.0f},
    };
    TObjectFactory factory;
    for (const TSwingCase& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " saved after " + std::to_string(c.beforeSave));
        TXml xml(std::string(R"(<object id="k" )") + c.attributes + "/>");
        std::unique_ptr<TObject> object(factory.Create("hidden"));
        ASSERT_NE(object, nullptr);
        object->LoadFromXml(xml.Root(), "");
        object->Activate(0, 0, 0);
        Advance(*object, c.beforeSave, 0.01f);
        TBaseBuffer during;
        object->SaveState(during);
        const float saved = object->mAlpha;
        Advance(*object, c.beforeRestore, 0.01f);
        ASSERT_TRUE(RestoreObjectState(*object, during));
        float lowest = object->mAlpha, highest = object->mAlpha;
        float elapsed = 0;
        for (; elapsed + 0.05f < c.stillFor; elapsed += 0.01f) {
            object->Update(0.01f);
            ASSERT_NEAR(object->mAlpha, saved, 1e-3f) << "after " << elapsed;
        }
        if (c.stillFor == 0) {
            // On its way at once: a tenth of a second moves it well off where it was saved.
            for (int i = 0; i < 10; ++i) {
                object->Update(0.01f);
            }
            EXPECT_GT(std::abs(object->mAlpha - saved), 0.05f);
        }
        // Two full swings and their pauses.
        for (int i = 0; i < 400; ++i) {
            object->Update(0.01f);
            lowest = std::min(lowest, object->mAlpha);
            highest = std::max(highest, object->mAlpha);
        }
        EXPECT_NEAR(lowest, c.low, 0.02f);
        EXPECT_NEAR(highest, c.high, 0.02f);
        EXPECT_TRUE(object->IsActive());
    }
}

// A run saved a hair before its end saves its target as its alpha and "running": read into a fresh object
// it still ends as a run does: a flipflop pauses and swings back, a fade once reports once, at the first update.
TEST_F(ObjectTest, RunSavedAtItsVeryEndStillEndsAfterItsRestore) {
    struct Case {
        const char* attributes;
        // Lowest alpha over the following seconds, and reports heard, by the first update and in all.
        float low;
        int reportsAtOnce;
        int reports;
    };
    const Case cases[] = {
        {R"(animtype="flipflop" a="0.3" minalpha="0.3" maxalpha="1" speed="0.5" pause="0.2" uae="done")", 0.3f, 0, 0},
        {R"(a="0.3" maxalpha="1.3" speed="0.5" uae="done")", 1.0f, 1, 1},
    };
    TObjectFactory factory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string text = std::string(R"(<object id="k" )") + c.attributes + "/>";
        TXml xml(text);
        std::unique_ptr<TObject> object(factory.Create("hidden"));
        object->LoadFromXml(xml.Root(), "");
        object->Activate(0, 0, 0);
        // 0.3 to 1 over 0.5 s: 0.4998 s in, the alpha rounds to its target.
        Advance(*object, 0.49f, 0.01f);
        object->Update(0.0098f);
        ASSERT_NEAR(object->mAlpha, 1.0f, 5e-4f);
        TBaseBuffer saved;
        object->SaveState(saved);

        TXml again(text);
        std::unique_ptr<TObject> restored(factory.Create("hidden"));
        restored->LoadFromXml(again.Root(), "");
        TRecordingListener listener;
        restored->SetListener(&listener);
        ASSERT_TRUE(RestoreObjectState(*restored, saved));
        float lowest = restored->mAlpha;
        restored->Update(0.01f);
        EXPECT_EQ(CountReports(listener), c.reportsAtOnce);
        for (int i = 0; i < 150; ++i) {
            restored->Update(0.01f);
            lowest = std::min(lowest, restored->mAlpha);
        }
        EXPECT_NEAR(lowest, c.low, 0.02f);
        EXPECT_EQ(CountReports(listener), c.reports - c.reportsAtOnce);
    }
}

// The after-event reports heard since the last call ("unlock" lists), clicks and presses left out.
Strings AfterEvents(TRecordingListener& listener) {
    Strings reports;
    for (const std::string& call : listener.Take()) {
        if (call.rfind("unlock ", 0) == 0) {
            reports.push_back(call);
        }
    }
    return reports;
}

// A record saved after the solve, read into the live board while tile 15 slides on into the cell the record
// leaves empty: the slide stops unreported, and the solve is not reported a second time.
TEST_F(ObjectTest, SolvedBoardReadMidSlideReportsItsSolveOnce) {
    // Cells 8 x 8 pixels, in reading order; tile v is the picture "tv".
    const auto centre = [](int column) { return 4 + 8 * column; };
    std::string text = R"(<object id="tag" uae="won">)";
    for (int k = 0; k < TTagObject::kCells; ++k) {
        text += "<pos x=\"" + std::to_string(centre(k % 4)) + "\" y=\"" + std::to_string(centre(k / 4)) + "\"/>";
    }
    for (int v = 0; v < TTagObject::kCells; ++v) {
        text +=
            "<image val=\"" + std::to_string(v) + "\" filename=\"" + (v == 0 ? "" : "t" + std::to_string(v)) + "\"/>";
        if (v > 0) {
            WriteSolidImage("t" + std::to_string(v) + ".png", 8, 8, kBlue);
        }
    }
    TXml xml(text + "</object>");
    TTagObject tag;
    tag.LoadFromXml(xml.Root(), "");
    TRecordingSpace space;
    tag.mSpace = &space;
    TRecordingListener listener;
    tag.SetListener(&listener);
    tag.LoadResources();
    // One slide from solved: the gap in cell 14, tile 15 in cell 15.
    TBaseBuffer arranged;
    tag.TObject::SaveState(arranged);
    arranged.WriteInt32(0);
    arranged.WriteByte(1);
    for (int k = 0; k < TTagObject::kCells; ++k) {
        const int value = k < 14 ? k + 1 : k == 15 ? 15 : 0;
        TBaseBuffer block;
        block.WriteInt32(value);
        if (value != 0) {
            block.WriteString("t" + std::to_string(value));
            block.WriteInt32(centre(k % 4));
            block.WriteInt32(centre(k / 4));
        }
        arranged.WriteBuffer(block);
    }
    ASSERT_TRUE(RestoreObjectState(tag, arranged));
    tag.Unlock();

    tag.OnMouseDown(Ptr(At(centre(3), centre(3))));
    Advance(tag, 0.1f);
    ASSERT_TRUE(tag.IsSolvedBoard());
    EXPECT_EQ(AfterEvents(listener), Strings{"unlock //won"});
    TBaseBuffer solved;
    tag.SaveState(solved);
    // Tile 15 slides back into cell 15; half way there the solved record is read.
    tag.OnMouseDown(Ptr(At(centre(2), centre(3))));
    Advance(tag, TTagObject::kSlideSeconds / 2);
    ASSERT_TRUE(tag.mCells[15].mover.moving);
    ASSERT_TRUE(RestoreObjectState(tag, solved));
    Advance(tag, 0.2f);
    EXPECT_EQ(AfterEvents(listener), Strings{});
    EXPECT_TRUE(tag.IsSolvedBoard());
    EXPECT_EQ(tag.mCells[15].image, nullptr);
    ASSERT_NE(tag.mCells[14].image, nullptr);
    EXPECT_EQ(tag.mCells[14].image->mBaseX, centre(2));
    EXPECT_EQ(tag.mCells[14].image->mBaseY, centre(3));
}

// The ball's place is not in the shutter's record: read into a live shutter, taken or refused and rolled
// back, the record finds the ball where it first hung, and a restored drop carries it the ball offset from
// there, not from where the live drop had it.
TEST_F(ObjectTest, ShutterReadMidRunDropsItsBallFromWhereItHung) {
    // The shutter opens in 0.2 s (20 updates), then drops its ball 50 pixels in 0.4 s.
    const std::string scene = R"(<scene>
        <object type="shutter_object" id="shutter" x="100" y="0" w="20" h="20" shutter_offset="100"
                ball_offset="50" uae="dropped;open">
            <object type="cadrobj" id="sh_ball" x="105" y="5" w="10" h="10" active="0"/>
        </object></scene>)";
    struct Case {
        const char* what;
        // Updates after the activation at which the record is taken; -1 takes it before the activation.
        int recordAt;
        int liveFor;
        // The record is sent with a byte too many, so it is refused and the live record read back.
        bool refused;
        Strings reports;
        int endBallY;
    };
    const Case cases[] = {
        {"opening record into a drop", 10, 30, false, {"unlock //open", "unlock //dropped"}, 55},
        {"idle record into a drop", -1, 30, false, {}, 5},
        {"refused drop record into an opening", 30, 10, true, {"unlock //open", "unlock //dropped"}, 55},
    };
    TObjectFactory::CreateInstance();
    TRecordingListener listener;
    std::unique_ptr<TRecordingSpace> space;
    const auto build = [&](int updates) {
        space = std::make_unique<TRecordingSpace>();
        LoadShownSpace(*space, scene, &listener);
        auto* shutter = dynamic_cast<TShutterObject*>(space->FindObjectById("shutter"));
        if (shutter != nullptr && updates >= 0) {
            shutter->ActivateDefault();
            Advance(*shutter, updates * 0.01f, 0.01f);
        }
        return shutter;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TShutterObject* source = build(c.recordAt);
        ASSERT_NE(source, nullptr);
        TBaseBuffer record;
        source->SaveState(record);
        if (c.refused) {
            record.WriteByte(0);
        }
        TShutterObject* shutter = build(c.liveFor);
        ASSERT_NE(shutter, nullptr);
        TObject* ball = space->FindObjectById("sh_ball");
        ASSERT_NE(ball, nullptr);
        ASSERT_EQ(shutter->mState, c.liveFor > 20 ? TShutterObject::kDropping : TShutterObject::kOpening);
        listener.Take();
        EXPECT_EQ(RestoreObjectState(*shutter, record), !c.refused);
        EXPECT_EQ(static_cast<int>(ball->mX), 105);
        EXPECT_EQ(static_cast<int>(ball->mY), 5);
        Advance(*shutter, 1.0f, 0.01f);
        EXPECT_EQ(AfterEvents(listener), c.reports);
        EXPECT_EQ(static_cast<int>(ball->mY), c.endBallY);
    }
}

// A pushed button's spring-back is not in its record: read mid-way, the record leaves the button pushed,
// and the old spring-back neither releases it nor reports after-event 0. A later push springs back as ever.
TEST_F(ObjectTest, LightButtonReadMidSpringBackStaysPushed) {
    WriteSolidImage("plate.png", 16, 16, kBlue);
    WriteSolidImage("off.png", 8, 8, kRed);
    WriteSolidImage("on.png", 4, 4, kGreen);
    TXml xml(R"(<object id="b" name="plate.png" uae="b" unpushtime="0.5">)"
             R"(<normal_image filename="off.png" x="2" y="2"/><pushed_image filename="on.png" x="2" y="2"/>)"
             R"(</object>)");
    for (const bool pushedRecord : {false, true}) {
        SCOPED_TRACE(pushedRecord ? "record taken after the push" : "record taken before the push");
        TLightCheckButtonObject button;
        button.LoadFromXml(xml.Root(), "");
        button.LoadResources();
        button.OnSpaceShow();
        TRecordingSpace space;
        button.mSpace = &space;
        TRecordingListener listener;
        button.SetListener(&listener);
        TBaseBuffer record;
        if (!pushedRecord) {
            button.SaveState(record);
        }
        button.OnMouseDown(Ptr(At(5, 5)));
        ASSERT_TRUE(button.mPushed);
        if (pushedRecord) {
            button.SaveState(record);
        }
        Advance(button, 0.3f, 0.01f);
        ASSERT_TRUE(RestoreObjectState(button, record));
        Advance(button, 1.0f, 0.01f);
        EXPECT_TRUE(button.mPushed);
        EXPECT_EQ(AfterEvents(listener), Strings{});
        // Released by a click, pushed again: this push springs back once, after its own half second.
        button.OnMouseDown(Ptr(At(5, 5)));
        EXPECT_FALSE(button.mPushed);
        button.OnMouseDown(Ptr(At(5, 5)));
        EXPECT_TRUE(button.mPushed);
        Advance(button, 0.45f, 0.01f);
        EXPECT_TRUE(button.mPushed);
        Advance(button, 0.1f, 0.01f);
        EXPECT_FALSE(button.mPushed);
        EXPECT_EQ(AfterEvents(listener), Strings{"unlock //b"});
    }
}

// A thumb held when a record is read is put down: the record's value stands, and the pointer's next
// moves leave the thumb there until it is picked up again.
TEST_F(ObjectTest, SliderReadWhileItsThumbIsHeldPutsItDown) {
    // At (10, 10), a 20-pixel track: the thumb's centre at 15 for the value 0.25.
    WriteSolidImage("track.png", 24, 4, kGreen);
    WriteSolidImage("thumb.png", 4, 4, kRed);
    TXml xml(R"(<object id="s" x="10" y="10" length="20" slider="track.png" thumb="thumb.png" val="0.25"/>)");
    TSliderObject slider;
    slider.LoadFromXml(xml.Root(), "");
    slider.LoadResources();
    TBaseBuffer record;
    slider.SaveState(record);
    slider.OnMouseDown(Ptr(At(15, 10)));
    ASSERT_TRUE(slider.IsDragging());
    slider.OnMouseMove(Ptr(At(25, 10)), nullptr);
    ASSERT_FLOAT_EQ(slider.GetValue(), 0.75f);

    ASSERT_TRUE(RestoreObjectState(slider, record));
    EXPECT_FALSE(slider.IsDragging());
    slider.OnMouseMove(Ptr(At(30, 10)), nullptr);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.25f);
    EXPECT_EQ(slider.mThumb.mBaseX, 15);
    // Picked up again where it stands, it follows the pointer once more.
    slider.OnMouseDown(Ptr(At(15, 10)));
    ASSERT_TRUE(slider.IsDragging());
    slider.OnMouseMove(Ptr(At(20, 10)), nullptr);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
}

} // namespace
