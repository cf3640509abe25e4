// The trajectory mover on its own: times spread over the paths of a file, the ellipse's out-and-back run,
// the turning angle, and what Start, Stop and Reset do to a run.

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/path_file.h"
#include "harness/harness.h"
#include "objects/object_test_support.h"
#include "rooms/trajectory_effector.h"

namespace {

using objtest::TXml;

constexpr float kMoverStep = 0.01f;

class TrajectoryMoverTest : public DataRootTest {
protected:
    // A mover read from the attributes of a trajectory effector's element.
    static void Load(TTrajectoryMover& mover, const std::string& attributes) {
        TXml xml("<effector type=\"trajectory\" name=\"t\" " + attributes + "/>");
        mover.LoadFromXml(xml.Root(), "effector t");
    }

    // Steps the mover for the given seconds; how long it kept moving.
    static float Run(TTrajectoryMover& mover, float seconds) {
        float moved = 0;
        for (float t = 0; t < seconds - kMoverStep / 2; t += kMoverStep) {
            if (!mover.IsMoving()) {
                break;
            }
            mover.Update(kMoverStep);
            moved += kMoverStep;
        }
        return moved;
    }

    // Three straight paths of lengths 100, 200 and 300, each from x 0 along y 0; a file keeps the lengths.
    void WriteThreePaths() {
        TPathFile file;
        file.Count(3);
        for (int length : {100, 200, 300}) {
            TSplinePoint from;
            from.length = static_cast<float>(length);
            TSplinePoint to;
            to.x = length;
            file.Path("line" + std::to_string(length), {from, to});
        }
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/three.dat", file.Bytes()));
    }
};

// "time" gives one time per path; a later path without a time of its own takes the first one's.
TEST_F(TrajectoryMoverTest, TimesSpreadOverThePathsOfAFile) {
    WriteThreePaths();
    struct Case {
        const char* time;
        std::vector<float> times;
    };
    const Case cases[] = {
        {"3", {3, 3, 3}},
        {"3;0;5", {3, 3, 5}},
        {"2; 4", {2, 4, 2}},
        {"0;4", {0, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        for (int path = 0; path < 3; ++path) {
            SCOPED_TRACE(path);
            TTrajectoryMover mover;
            Load(mover, std::string("trajfile=\"three.dat\" time=\"") + c.time + "\" trajindex=\"" +
                            std::to_string(path) + "\"");
            ASSERT_EQ(mover.mPaths.GetCount(), 3u);
            EXPECT_EQ(mover.mTimes, c.times);
            mover.Start();
            const float wanted = c.times[static_cast<size_t>(path)];
            // The run takes the path's time, whatever the path's length; no time, no run.
            EXPECT_NEAR(Run(mover, 10), wanted, 2 * kMoverStep);
            EXPECT_FALSE(mover.IsMoving());
        }
    }
}

TEST_F(TrajectoryMoverTest, EllipseRunsToTheFarCornerAndBackBulgingToEachSide) {
    TTrajectoryMover mover;
    Load(mover, R"(trajfile="ellipse" elipsex1="100" elipsey1="50" elipsew="200" elipseh="0" amplituda="40"
        time="4")");
    mover.Start();
    ASSERT_TRUE(mover.IsMoving());
    EXPECT_EQ(mover.GetX(), 100.0f);
    EXPECT_EQ(mover.GetY(), 50.0f);
    struct Sample {
        float at;
        float x, y;
    };
    // A quarter of the time to each side point, half of it to the far corner.
    const Sample samples[] = {{1, 200, 90}, {2, 300, 50}, {3, 200, 10}, {3.99f, 100, 50}};
    float lowest = 50, highest = 50, done = 0;
    for (const Sample& sample : samples) {
        while (done < sample.at - kMoverStep / 2) {
            mover.Update(kMoverStep);
            done += kMoverStep;
            lowest = std::min(lowest, mover.GetY());
            highest = std::max(highest, mover.GetY());
        }
        SCOPED_TRACE(sample.at);
        EXPECT_NEAR(mover.GetX(), sample.x, 3.0f);
        EXPECT_NEAR(mover.GetY(), sample.y, 3.0f);
    }
    EXPECT_NEAR(highest, 90.0f, 1.0f);
    EXPECT_NEAR(lowest, 10.0f, 1.0f);
    EXPECT_TRUE(mover.IsMoving());
    mover.Update(0.05f);
    EXPECT_FALSE(mover.IsMoving());
}

// With the angle mode on, the point turns as the path bends; off, the path's bends leave the angle alone.
TEST_F(TrajectoryMoverTest, TheAngleFollowsThePathOnlyWhenAsked) {
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows);
        TTrajectoryMover mover;
        Load(mover, std::string(R"(trajfile="ellipse" elipsew="200" amplituda="40" time="4" calc_angle=")") +
                        (follows ? "1" : "0") + "\"");
        mover.Start();
        mover.Update(0.5f);
        const float early = mover.GetAngle();
        mover.Update(1.0f);
        EXPECT_EQ(mover.GetAngle() != early, follows);
        if (!follows) {
            EXPECT_EQ(mover.GetAngle(), 0.0f);
        }
    }
}

// Start leaves a run alone; after the end, after Stop, the next Start is a new run from the first point;
// Reset forgets the paths, so nothing starts again.
TEST_F(TrajectoryMoverTest, StartStopAndResetDecideWhereTheNextRunBegins) {
    struct Case {
        const char* name;
        void (*between)(TTrajectoryMover&);
        bool moving;
        float x;
    };
    const Case cases[] = {
        {"start while moving", [](TTrajectoryMover&) {}, true, 50},
        {"start after the end", [](TTrajectoryMover& m) { m.Update(2.0f); }, true, 0},
        {"stop, then start", [](TTrajectoryMover& m) { m.Stop(); }, true, 0},
        {"restart after stop",
         [](TTrajectoryMover& m) {
             m.Stop();
             m.Restart();
         },
         true, 0},
        {"reset, then start", [](TTrajectoryMover& m) { m.Reset(); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTrajectoryMover mover;
        // Out to x 100 and back, on a straight line, in 2 seconds.
        Load(mover, R"(trajfile="ellipse" elipsew="100" time="2")");
        mover.Start();
        mover.Update(0.5f);
        ASSERT_NEAR(mover.GetX(), 50.0f, 1.0f);
        c.between(mover);
        mover.Start();
        EXPECT_EQ(mover.IsMoving(), c.moving);
        if (c.moving) {
            EXPECT_NEAR(mover.GetX(), c.x, 1.0f);
        } else {
            EXPECT_EQ(mover.mPaths.GetCount(), 0u);
            mover.Update(0.5f);
            EXPECT_FALSE(mover.IsMoving());
        }
    }
}

} // namespace
