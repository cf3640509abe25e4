// A record saved during a run and read back into the same live object (the roll-back of a refused record, or
// an engine caller reading into a live room): whatever the object was running gives way to the record, and
// the run's end is reported once, not once by the old run and again by the restored one.

#include <algorithm>
#include <cmath>

#include "app/buffer.h"
#include "object_test_support.h"

namespace {

using objtest::Advance;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TXml;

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

} // namespace
