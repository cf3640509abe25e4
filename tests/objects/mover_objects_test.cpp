// Movers step through their positions, targets wobble around their place, arc movers run along an ellipse;
// each reports its after-events in order and resumes the same way after a save.

#include <cmath>

#include "app/buffer.h"
#include "graphics/saved_flags.h"
#include "object_test_support.h"
#include "objects/mover_objects.h"

namespace {

using objtest::Advance;
using objtest::At;
using objtest::Load;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using Strings = std::vector<std::string>;
using Point = std::pair<int, int>;

// Only the after-event reports ("unlock" lists name the event: a for 0, b for 1).
Strings Events(TRecordingListener& listener) {
    Strings events;
    for (const std::string& call : listener.Take()) {
        if (call.rfind("unlock", 0) == 0) {
            events.push_back(call.substr(9));
        }
    }
    return events;
}

Point At(const TObject& object) {
    return {static_cast<int>(std::lround(object.mX)), static_cast<int>(std::lround(object.mY))};
}

TEST_F(ObjectTest, MoverReadsPositionsTimesAndAnimType) {
    struct Case {
        const char* attributes;
        std::vector<Point> positions;
        std::vector<float> times;
        int animType;
    };
    const Case cases[] = {
        {R"(poss="10,20;30,40;50,60" time="2")", {{10, 20}, {30, 40}, {50, 60}}, {2, 2, 2}, 1},
        {R"(poss="10,20;30,40" time="1;0;3")", {{10, 20}, {30, 40}}, {1, 1, 3}, 1},
        // What does not read as a number stays 0: a bad entry is still a position.
        {R"(poss="1,2;bad;3,4;5" animtype="looped")", {{1, 2}, {0, 0}, {3, 4}, {5, 0}}, {0, 0, 0, 0}, 1},
        {R"(poss="1,2" animtype="once")", {{1, 2}}, {0}, 0},
        {R"(x="7" time="1")", {}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto mover = Load<TMoverObject>(std::string(R"(id="m" )") + c.attributes);
        EXPECT_EQ(mover->mPositions, c.positions);
        EXPECT_EQ(mover->mPositionCount, static_cast<int>(c.positions.size()));
        EXPECT_EQ(mover->mTimes, c.times);
        EXPECT_EQ(mover->mAnimType, c.animType);
        if (!c.positions.empty()) {
            EXPECT_EQ(At(*mover), c.positions[0]);
            EXPECT_EQ(mover->mCachedDrawX, c.positions[0].first);
        }
    }
    EXPECT_TRUE(harness::LogContains("mover m: no positions, it stays where it is"));
}

struct MoveStep {
    MoveStep(const char* a, float s, Point p, Strings e = {}) : action(a), seconds(s), at(p), events(std::move(e)) {}
    // "click", "activate", "wait <seconds>" or "save".
    const char* action;
    float seconds;
    Point at;
    Strings events;
};

template <typename T = TMoverObject>
void PlayMover(const std::string& attributes, const std::vector<MoveStep>& steps, bool saveAlso = true) {
    // The same sequence without the saves must end the same way.
    for (const bool withSaves : {false, true}) {
        if (withSaves && !saveAlso) {
            continue;
        }
        TRecordingListener listener;
        auto mover = Load<T>(attributes);
        mover->SetListener(&listener);
        for (size_t i = 0; i < steps.size(); ++i) {
            const MoveStep& step = steps[i];
            const std::string action = step.action;
            SCOPED_TRACE(attributes + (withSaves ? " with saves" : "") + ": step " + std::to_string(i) + " " + action);
            if (action == "save" && !withSaves) {
                continue;
            }
            if (action == "click") {
                mover->OnMouseDown(Ptr(At(mover->mX + 1, mover->mY + 1)));
            } else if (action == "activate") {
                mover->Activate(0, 0, 0);
            } else if (action == "wait") {
                Advance(*mover, step.seconds, 0.01f);
            } else {
                TBaseBuffer saved;
                mover->SaveState(saved);
                mover = Load<T>(attributes);
                mover->SetListener(&listener);
                ASSERT_TRUE(RestoreObjectState(*mover, saved));
            }
            // Within a pixel: a step ends in the update that reaches its time, not on it.
            EXPECT_NEAR(mover->mX, step.at.first, 1.5f);
            EXPECT_NEAR(mover->mY, step.at.second, 1.5f);
            EXPECT_EQ(Events(listener), step.events);
        }
    }
}

constexpr const char* kThree = R"(id="m" w="4" h="4" cob="1" poss="10,20;30,40;50,60" time="1" uae="a;b" )";

TEST_F(ObjectTest, MoverStepsOnClicks) {
    PlayMover(std::string(kThree), {
                                       {"click", 0, {10, 20}, {}},
                                       {"wait", 0.5f, {20, 30}},
                                       {"save", 0, {20, 30}},
                                       {"wait", 0.45f, {29, 39}},
                                       {"wait", 0.1f, {30, 40}, {"a"}},
                                       {"click", 0, {30, 40}},
                                       {"wait", 1.05f, {50, 60}, {"a", "b"}},
                                       // Looped: back to the first.
                                       {"click", 0, {50, 60}},
                                       {"wait", 0.5f, {30, 40}},
                                       {"save", 0, {30, 40}},
                                       {"wait", 0.55f, {10, 20}, {"a"}},
                                   });
}

TEST_F(ObjectTest, MoverRunsOnWithContinueSteps) {
    PlayMover(std::string(kThree) + R"(continuesteps="1" animtype="once")",
              {
                  {"activate", 0, {10, 20}},
                  {"wait", 1.05f, {30, 40}, {"a"}},
                  {"save", 0, {30, 40}},
                  {"wait", 1.0f, {50, 60}, {"a", "b"}},
                  // At the last position a step has nowhere to go.
                  {"wait", 2.0f, {50, 60}},
                  {"click", 0, {50, 60}},
                  {"wait", 2.0f, {50, 60}},
              });
}

TEST_F(ObjectTest, MoverWithoutTimesJumpsWithoutEvents) {
    PlayMover(R"(id="m" w="4" h="4" cob="1" poss="10,20;30,40" animtype="once" uae="a;b")",
              {
                  {"click", 0, {30, 40}},
                  {"click", 0, {30, 40}},
                  {"wait", 1.0f, {30, 40}},
              },
              false);
}

TEST_F(ObjectTest, MoverWithoutPositionsNeverSteps) {
    PlayMover(R"(id="m" x="5" y="6" w="4" h="4" cob="1" time="1" uae="a")", {
                                                                                {"click", 0, {5, 6}},
                                                                                {"activate", 0, {5, 6}},
                                                                                {"wait", 2.0f, {5, 6}},
                                                                                {"save", 0, {5, 6}},
                                                                                {"click", 0, {5, 6}},
                                                                            });
    auto mover = Load<TMoverObject>(R"(id="m" active="1")");
    EXPECT_FALSE(mover->IsActive());
}

TEST_F(ObjectTest, MoverRestoreRefusesIndicesPastItsPositions) {
    auto mover = Load<TMoverObject>(kThree);
    mover->mCurrentIndex = 7;
    TBaseBuffer saved;
    mover->SaveState(saved);
    auto restored = Load<TMoverObject>(kThree);
    restored->RestoreState(saved);
    EXPECT_EQ(restored->mCurrentIndex, 0);
    EXPECT_EQ(restored->mTargetIndex, 0);
    EXPECT_TRUE(restored->StartMove());
    EXPECT_EQ(restored->mTargetIndex, 1);
    EXPECT_TRUE(harness::LogContains("mover m: saved indices 7, 0 of 3 positions refused"));
}

// A damaged record whose position count the record cannot hold is refused before anything is sized by it;
// the mover keeps what it had.
TEST_F(ObjectTest, MoverRestoreRefusesAPositionCountBeyondTheRecord) {
    auto source = Load<TMoverObject>(kThree);
    TBaseBuffer damaged;
    source->TObject::SaveState(damaged);
    damaged.WriteInt32(0);
    damaged.WriteInt32(1);
    damaged.WriteInt32(3);
    WriteFlag(damaged, false);
    damaged.WriteInt32(0x10000000);
    damaged.WriteInt32(10);
    damaged.WriteInt32(20);
    auto restored = Load<TMoverObject>(kThree);
    EXPECT_FALSE(RestoreObjectState(*restored, damaged));
    EXPECT_EQ(restored->mPositions, (std::vector<Point>{{10, 20}, {30, 40}, {50, 60}}));
    EXPECT_EQ(restored->mPositionCount, 3);
    EXPECT_TRUE(harness::LogContains("mover m: saved position count 268435456 refused"));
}

TEST_F(ObjectTest, MoverPositionsFollowMoveBy) {
    auto mover = Load<TMoverObject>(kThree);
    mover->MoveBy(5, -5);
    EXPECT_EQ(mover->mPositions, (std::vector<Point>{{15, 15}, {35, 35}, {55, 55}}));
    EXPECT_EQ(mover->mCachedDrawX, 15);
}

TEST_F(ObjectTest, TargetIsSolvedNearItsPlaceOnly) {
    auto target = Load<TTargetObject>(R"(id="t" x="100" y="100" w="4" h="4" cob="1" maxradius="45")");
    EXPECT_EQ(target->mPositions,
              (std::vector<Point>{
                  {100, 100}, {145, 100}, {100, 100}, {55, 100}, {100, 100}, {100, 145}, {100, 100}, {100, 55}}));
    EXPECT_EQ(target->mTimes, std::vector<float>(8, 0.0f));
    // Its points come after the mover's reader, which must not call it a mover without positions.
    EXPECT_FALSE(harness::LogContains("mover t: no positions"));
    const std::pair<Point, bool> visits[] = {{{145, 100}, false}, {{100, 100}, true},  {{55, 100}, false},
                                             {{100, 100}, true},  {{100, 145}, false}, {{100, 100}, true},
                                             {{100, 55}, false},  {{100, 100}, true}};
    for (const auto& [point, solved] : visits) {
        target->OnMouseDown(Ptr(At(target->mX + 1, target->mY + 1)));
        EXPECT_EQ(At(*target), point);
        EXPECT_EQ(target->IsSolved(), solved);
        EXPECT_EQ(target->mSolved, solved);
    }
    // Closer radii move the line between solved and not.
    auto near = Load<TTargetObject>(R"(x="100" y="100" maxradius="20" targetradius="20" time="0.5")");
    EXPECT_EQ(near->mTimes, std::vector<float>(8, 0.5f));
    near->SetPosition(120, 100, false);
    EXPECT_TRUE(near->IsSolved());
    near->SetPosition(121, 100, false);
    EXPECT_FALSE(near->IsSolved());
    // A reach past 2^29 pixels would overflow int beside the target: refused for the usual 45.
    for (const char* radius : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(radius);
        auto far = Load<TTargetObject>(std::string(R"(id="far" x="100" y="100" maxradius=")") + radius + "\"");
        EXPECT_TRUE(harness::LogContains(std::string("target far: max radius ") + radius + " refused, 45 used"));
        EXPECT_EQ(far->mPositions[1], (Point{145, 100}));
        EXPECT_EQ(far->mPositions[7], (Point{100, 55}));
    }
}

// ---- arc ----

struct ArcStep {
    const char* action;
    float seconds;
    Point at;
    int events;
};

void PlayArc(const std::string& attributes, const std::vector<ArcStep>& steps) {
    for (const bool withSaves : {false, true}) {
        TRecordingListener listener;
        auto arc = Load<TArcMoverObject>(attributes);
        arc->SetListener(&listener);
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string action = steps[i].action;
            SCOPED_TRACE(attributes + (withSaves ? " with saves" : "") + ": step " + std::to_string(i) + " " + action);
            if (action == "activate") {
                arc->Activate(0, 0, 0);
            } else if (action == "wait") {
                Advance(*arc, steps[i].seconds, 0.001f);
            } else if (withSaves) {
                TBaseBuffer saved;
                arc->SaveState(saved);
                arc = Load<TArcMoverObject>(attributes);
                arc->SetListener(&listener);
                ASSERT_TRUE(RestoreObjectState(*arc, saved));
            }
            const Point at = steps[i].at;
            EXPECT_NEAR(arc->mX, at.first, 1.5f);
            EXPECT_NEAR(arc->mY, at.second, 1.5f);
            EXPECT_EQ(Events(listener).size(), static_cast<size_t>(steps[i].events));
        }
    }
}

// A 200 x 100 rectangle at (0, 0): centre (100, 50), half-axes 100 and 50.
constexpr const char* kWide = R"(id="arc" rectX="0" rectY="0" rectW="200" rectH="100" startAngle="0" sweepAngle="90" )"
                              R"(time="1" uae="a" )";

TEST_F(ObjectTest, ArcMoverRunsAQuarterAndReportsOnce) {
    PlayArc(kWide, {
                       {"activate", 0, {0, 0}, 0},
                       {"wait", 0.5f, {55, 5}, 0},
                       {"save", 0, {55, 5}, 0},
                       {"wait", 0.52f, {100, 0}, 1},
                       {"wait", 1.0f, {100, 0}, 0},
                       // Started again, it goes on from where it stopped.
                       {"activate", 0, {100, 0}, 0},
                       {"wait", 1.02f, {200, 50}, 1},
                   });
}

// A pass of no time ends at once, standing on its start point, not at (0, 0) where no step ever put it.
TEST_F(ObjectTest, ArcMoverWithoutTimeEndsOnItsStartPoint) {
    PlayArc(R"(id="arc" rectX="100" rectY="100" rectW="200" rectH="100" sweepAngle="90" uae="a")",
            {{"activate", 0, {0, 0}, 0}, {"wait", 0.01f, {100, 150}, 1}, {"wait", 0.5f, {100, 150}, 0}});
}

TEST_F(ObjectTest, ArcMoverLoops) {
    // "loop" 2 or less: one pass, then the after-event.
    for (const char* loop : {R"(loop="2")", R"(loop="0")"}) {
        PlayArc(std::string(kWide) + loop, {
                                               {"activate", 0, {0, 0}, 0},
                                               {"wait", 0.5f, {55, 5}, 0},
                                               {"save", 0, {55, 5}, 0},
                                               {"wait", 0.52f, {100, 0}, 1},
                                               {"wait", 1.0f, {100, 0}, 0},
                                           });
    }
    // For ever, and never an after-event; "loop" 3 and more count their passes afresh at each pass, so
    // they never stop either.
    for (const char* loop : {R"(loop="-1")", R"(loop="3")", R"(loop="5")"}) {
        PlayArc(std::string(kWide) + loop, {
                                               {"activate", 0, {0, 0}, 0},
                                               {"wait", 3.005f, {100, 100}, 0},
                                               {"save", 0, {100, 100}, 0},
                                               {"wait", 1.0f, {0, 50}, 0},
                                               {"wait", 4.0f, {0, 50}, 0},
                                           });
    }
}

// A short pass with a wide sweep turns several times in one update: the angle stays a turn's worth, in
// either direction, so it keeps its precision and its saved value.
TEST_F(ObjectTest, ArcMoverWrapsTurnsWithinOneUpdate) {
    struct Case {
        const char* sweep;
        std::vector<float> angles;
    };
    // 100000 degrees a second: 1000 each hundredth, less whole turns (1000 = 2 x 360 + 280).
    const Case cases[] = {
        {R"(sweepAngle="100000")", {280, 200, 120, 40, 320}},
        {R"(sweepAngle="-100000" clockwise="0")", {80, 160, 240, 320, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        auto arc =
            Load<TArcMoverObject>(std::string(R"(id="arc" rectX="0" rectY="0" rectW="200" rectH="100" startAngle="0" )"
                                              R"(time="1" loop="-1" play="1" )") +
                                  c.sweep);
        for (size_t i = 0; i < c.angles.size(); ++i) {
            SCOPED_TRACE(i);
            arc->Update(0.01f);
            EXPECT_NEAR(arc->mArc.currentAngle, c.angles[i], 0.05f);
        }
        for (int i = 0; i < 2000; ++i) {
            arc->Update(0.01f);
        }
        EXPECT_GE(arc->mArc.currentAngle, 0.0f);
        EXPECT_LT(arc->mArc.currentAngle, 360.0f);
        TBaseBuffer saved;
        arc->SaveState(saved);
        auto restored = Load<TArcMoverObject>(R"(id="arc" rectX="0" rectY="0" rectW="200" rectH="100")");
        ASSERT_TRUE(RestoreObjectState(*restored, saved));
        EXPECT_NEAR(restored->mArc.currentAngle, arc->mArc.currentAngle, 0.001f);
    }
}

TEST_F(ObjectTest, ArcMoverAnticlockwiseAndTall) {
    // Anticlockwise from 0 to 90 is three quarters: down first.
    PlayArc(std::string(kWide) + R"(clockwise="0")", {
                                                         {"activate", 0, {0, 0}, 0},
                                                         {"wait", 1.0f / 3 + 0.005f, {100, 100}, 0},
                                                         {"wait", 0.67f, {100, 0}, 1},
                                                     });
    // The longer axis lies along x also for a tall rectangle: centre (50, 100), half-axes 100 along x and 50
    // along y, so the ellipse reaches beyond the rectangle's sides.
    PlayArc(R"(rectX="0" rectY="0" rectW="100" rectH="200" startAngle="0" sweepAngle="180" time="1" uae="a")",
            {
                {"activate", 0, {0, 0}, 0},
                {"wait", 0.5f, {50, 50}, 0},
                {"wait", 0.52f, {150, 100}, 1},
            });
}

// Without an ellipse the object stays where it stands, yet each pass takes its time, plays its sound and
// reports at its end: a room may time its reactions by such an arc.
TEST_F(ObjectTest, ArcMoverWithoutAreaStaysPutAndStillTimesItsPasses) {
    for (const char* size : {R"(rectW="0" rectH="100")", R"(rectW="100" rectH="0")", R"(rectW="0" rectH="0")",
                             R"(rectW="-40" rectH="100")"}) {
        const std::string attributes =
            std::string(R"(id="flat" x="7" y="8" sweepAngle="90" time="1" uae="a" play_sound="whirr" )") + size;
        SCOPED_TRACE(attributes);
        PlayArc(attributes, {
                                {"activate", 0, {7, 8}, 0},
                                {"wait", 0.5f, {7, 8}, 0},
                                {"save", 0, {7, 8}, 0},
                                {"wait", 0.52f, {7, 8}, 1},
                                {"wait", 1.0f, {7, 8}, 0},
                                {"activate", 0, {7, 8}, 0},
                                {"wait", 1.02f, {7, 8}, 1},
                            });
        TRecordingSpace space;
        auto arc = Load<TArcMoverObject>(attributes);
        arc->mSpace = &space;
        arc->Activate(0, 0, 0);
        EXPECT_EQ(space.mSounds.Take(), Strings{"whirr"});
        EXPECT_TRUE(arc->mArc.running);
    }
    EXPECT_TRUE(harness::LogContains("arc mover flat: rectangle 0 x 100 has no ellipse, it stays still"));
}

TEST_F(ObjectTest, ArcMoverPlaysAtLoadAndSavesItsMotion) {
    auto arc = Load<TArcMoverObject>(std::string(kWide) + R"(play="1")");
    EXPECT_TRUE(arc->mArc.running);
    Advance(*arc, 0.25f, 0.01f);
    TBaseBuffer saved, plain;
    arc->SaveState(saved);
    arc->TObject::SaveState(plain);
    ASSERT_EQ(saved.GetSize(), plain.GetSize() + 10);
    const std::vector<uint8_t> tail(saved.GetBytes().end() - 10, saved.GetBytes().end());
    // 22.5 degrees, 250 ms, running, not finished.
    EXPECT_EQ(tail, (std::vector<uint8_t>{0xE4, 0x57, 0, 0, 0xFA, 0, 0, 0, 1, 0}));
}

} // namespace
