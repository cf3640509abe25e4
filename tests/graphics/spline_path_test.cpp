// Spline paths: the "trajectories.dat" layout, damaged files, the spline solver, arcs, loops and origins.

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "app/app_config.h"
#include "graphics/spline_path.h"
#include "graphics_fixture.h"
#include "path_file.h"

namespace {

// Tests load into the one global path set, so TearDown empties it; without that, a path loaded by
// one test could still be found by name in the next.
class SplinePathTest : public DataRootTest {
protected:
    void TearDown() override {
        GetGlobalPathSet().Clear();
        DataRootTest::TearDown();
    }
    // Writes the bytes as assets/trajectories.dat under the data root, the name every Load call
    // here reads. A failed ASSERT_TRUE in this void helper returns only from the helper, so the
    // calling test carries on.
    void WritePaths(const std::string& bytes) {
        ASSERT_TRUE(harness::WriteFile(Root() + "/assets/trajectories.dat", bytes));
    }
};

TEST_F(SplinePathTest, FileLayoutAndLookupByName) {
    // The checks below read the first fields as x, y, scale and angle and the last as the stored
    // length, so a, b and c carry lengths 10, 20 and 99.
    TSplinePoint a{0, 0, 1, 0, 1, 1, 10};
    TSplinePoint b{30, 40, 2, 0.5f, 1, 1, 20};
    TSplinePoint c{60, 0, 1, 0, 1, 1, 99};
    // Six records follow the count. Two are named "swoop". One name fills all 20 bytes of the name
    // field. One has an empty name and no points. One is written by hand as a point count of -4
    // and a name with no points after it, which shows that each record starts with its point count
    // and then its name. The last is "after".
    WritePaths(TPathFile()
                   .Count(6)
                   .Path("swoop", {a, b, c})
                   .Path("exactly20characters!", {a})
                   .Path("swoop", {c, a})
                   .Path("", {})
                   .Int(-4)
                   .Name("negative")
                   .Path("after", {b})
                   .Bytes());
    TSplinePathSet& set = GetGlobalPathSet();
    ASSERT_TRUE(set.Load("trajectories.dat"));
    // The count includes the nameless record and the negative one; neither is dropped.
    ASSERT_EQ(set.GetCount(), 6u);

    TSplinePath* swoop = FindSplinePath("swoop");
    ASSERT_NE(swoop, nullptr);
    // Lookup returns the first path in set order that has the name, index 0, not the later "swoop"
    // at index 2.
    EXPECT_EQ(swoop, set.GetPath(0)) << "the first of two paths with the name";
    ASSERT_EQ(swoop->GetPointCount(), 3);
    EXPECT_EQ(swoop->mPoints[1].x, 30);
    EXPECT_EQ(swoop->mPoints[1].y, 40);
    EXPECT_FLOAT_EQ(swoop->mPoints[1].scale, 2);
    EXPECT_FLOAT_EQ(swoop->mPoints[1].angle, 0.5f);
    // 10 from a plus 20 from b gives 30; c's 99 stays out because no segment starts at the last
    // point.
    EXPECT_FLOAT_EQ(swoop->mTotalLength, 30) << "the last point's length is not counted";
    EXPECT_FLOAT_EQ(swoop->mPoints[2].length, 99) << "stored lengths are kept as they are";

    EXPECT_NE(FindSplinePath("exactly20characters!"), nullptr) << "a full name field has no NUL";
    // One point makes no segment, so its single length of 10 adds nothing.
    EXPECT_FLOAT_EQ(set.GetPath(1)->mTotalLength, 0);
    EXPECT_EQ(set.GetPath(3)->GetPointCount(), 0);
    // A negative point count is a path without points; the records after it are read as usual.
    EXPECT_EQ(set.GetPath(4)->GetPointCount(), 0);
    EXPECT_FLOAT_EQ(set.GetPath(4)->mTotalLength, 0);
    // "after" is found holding b's point, so reading went on right after the negative record's
    // name.
    ASSERT_NE(FindSplinePath("after"), nullptr);
    EXPECT_EQ(FindSplinePath("after")->mPoints[0].x, 30);
    // Names match only exactly: a different case, a prefix, a trailing space or an absent name all
    // miss.
    for (const char* other : {"Swoop", "swoo", "swoop ", "nothing"}) {
        EXPECT_EQ(FindSplinePath(other), nullptr) << other;
    }
}

TEST_F(SplinePathTest, EmptyAndMissingFiles) {
    // A count of 0 with nothing after it is a whole file. Load succeeds and the set is empty, so
    // even an empty name finds nothing.
    WritePaths(TPathFile().Count(0).Bytes());
    EXPECT_TRUE(GetGlobalPathSet().Load("trajectories.dat"));
    EXPECT_EQ(GetGlobalPathSet().GetCount(), 0u);
    EXPECT_EQ(FindSplinePath(""), nullptr);

    // One path added by hand gives the failed Load below something to keep.
    GetGlobalPathSet().AddEllipse(0, 0, 10, 0, 5);
    EXPECT_FALSE(GetGlobalPathSet().Load("absent.dat"));
    EXPECT_EQ(GetGlobalPathSet().GetCount(), 1u) << "a file that cannot be read leaves the set as it was";
}

// Counts beyond the file keep the paths read whole before the damage and allocate nothing for the rest.
TEST_F(SplinePathTest, DamagedFilesKeepTheWholePaths) {
    const TSplinePoint p{1, 2, 1, 0, 1, 1, 5};
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t kept;
    };
    // One record with no count in front; each case below puts its own count before it.
    const std::string good = TPathFile().Path("good", {p, p}).Bytes();
    // In the first case, a count of 0xFFFFFFFF has only "good" behind it. "huge" claims 0x7FFFFFFF
    // points but has one, and is not kept. The cut falls 4 + good.size() + 24 + 40 bytes in: the
    // path count, "good", the next record's 4-byte count and 20-byte name, then 40 bytes of its
    // points. 10 bytes do not reach the end of the first record's head. 2 bytes are too few for a
    // 4-byte count.
    const std::vector<Case> cases = {
        {"path count far beyond the file", TPathFile().Count(0xFFFFFFFFu).Bytes() + good, 1},
        {"point count far beyond the file",
         TPathFile().Count(2).Bytes() + good + TPathFile().Int(0x7FFFFFFF).Name("huge").Point(p).Bytes(), 1},
        {"cut inside a point",
         (TPathFile().Count(2).Bytes() + good + TPathFile().Path("cut", {p, p}).Bytes())
             .substr(0, 4 + good.size() + 24 + 40),
         1},
        {"cut inside a name", TPathFile().Count(1).Bytes() + good.substr(0, 10), 0},
        {"shorter than a count", std::string("\x01\x00", 2), 0},
    };
    // All cases load into the same global set. A case keeping 0 right after one that kept 1 shows
    // that a damaged file which opens still replaces the earlier paths, unlike the unreadable file
    // in the test above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePaths(c.bytes);
        EXPECT_FALSE(GetGlobalPathSet().Load("trajectories.dat"));
        EXPECT_EQ(GetGlobalPathSet().GetCount(), c.kept);
        if (c.kept > 0) {
            EXPECT_NE(FindSplinePath("good"), nullptr);
        }
        EXPECT_TRUE(harness::LogContains("trajectories.dat damaged"));
    }
}

TEST(SplineSolverTest, TwoPointsMakeAStraightLine) {
    // The first argument is the number of segments, one fewer than the values. Each TCubic is a +
    // b·u + c·u² + d·u³ for u from 0 to 1, as the slope checks below read it.
    const std::vector<TCubic> cubics = SolveNaturalCubicSpline(1, {0, 10});
    ASSERT_EQ(cubics.size(), 1u);
    EXPECT_FLOAT_EQ(cubics[0].a, 0);
    // From 0 to 10 over one segment, a is the start value 0 and the slope b is 10; natural ends
    // leave c and d at 0.
    EXPECT_FLOAT_EQ(cubics[0].b, 10);
    EXPECT_NEAR(cubics[0].c, 0, 1e-5);
    EXPECT_NEAR(cubics[0].d, 0, 1e-5);
}

TEST(SplineSolverTest, SegmentsMeetTheirValuesSmoothly) {
    const std::vector<int32_t> values = {0, 10, -5, 20};
    const std::vector<TCubic> cubics = SolveNaturalCubicSpline(3, values);
    ASSERT_EQ(cubics.size(), 3u);
    for (size_t i = 0; i < cubics.size(); ++i) {
        // Each segment starts on its own value and ends on the next one: segment 1 runs from 10 at
        // u = 0 to -5 at u = 1.
        EXPECT_NEAR(cubics[i].At(0), static_cast<float>(values[i]), 1e-4) << i;
        EXPECT_NEAR(cubics[i].At(1), static_cast<float>(values[i + 1]), 1e-4) << i;
    }
    for (size_t i = 0; i + 1 < cubics.size(); ++i) {
        // Slope and curvature agree where segments meet.
        EXPECT_NEAR(cubics[i].b + 2 * cubics[i].c + 3 * cubics[i].d, cubics[i + 1].b, 1e-3) << i;
        // Curvature at u = 1 is 2c + 6d; at u = 0 of the next segment it is 2c.
        EXPECT_NEAR(2 * cubics[i].c + 6 * cubics[i].d, 2 * cubics[i + 1].c, 1e-3) << i;
    }
    // Natural ends: no curvature at either end.
    EXPECT_NEAR(cubics[0].c, 0, 1e-4);
    // This is the curvature at u = 1 of the last segment, cubics[2].
    EXPECT_NEAR(2 * cubics[2].c + 6 * cubics[2].d, 0, 1e-3);
}

// A file may hold any int as a coordinate: the steps between the ends of the range are not wrapped.
TEST(SplineSolverTest, StepsAcrossTheWholeIntRange) {
    // INT32_MAX - INT32_MIN is 4294967295, which no int32 holds. Subtracted in 32 bits it wraps to
    // -1, which would make the first segment fall instead of rise.
    const std::vector<TCubic> cubics = SolveNaturalCubicSpline(2, {INT32_MIN, INT32_MAX, INT32_MIN});
    ASSERT_EQ(cubics.size(), 2u);
    const float range = 4294967295.0f;
    // The tolerance is a relative 1e-5, about 42950, because a float holds the range to only about
    // 7 digits.
    EXPECT_NEAR(cubics[0].At(1) - cubics[0].At(0), range, range * 1e-5f);
    EXPECT_NEAR(cubics[1].At(1) - cubics[1].At(0), -range, range * 1e-5f);
    EXPECT_GT(cubics[0].b, 0) << "the first segment rises";
}

TEST(CheckedArrayTest, ErrorsAreLoggedAndNeverLeaveTheArray) {
    // An empty array has no element 0 to reach: every index reaches one spare value, which starts at 0.
    const size_t before = harness::LogLines().size();
    // A negative size logs a banner and "Array size error!". Each of the three accesses below logs
    // a banner and "Bounds error!", so the log grows by 2 + 3 × 2 = 8 lines.
    TCheckedArray none(-2);
    EXPECT_FLOAT_EQ(none[0], 0);
    // The write goes to the spare value, which none[-1] then reads back as 7.
    none[3] = 7;
    EXPECT_FLOAT_EQ(none[-1], 7);
    EXPECT_EQ(none.GetSize(), 0);
    const std::vector<std::string> noneLines = harness::LogLines();
    ASSERT_EQ(noneLines.size(), before + 8);
    EXPECT_EQ(noneLines[before + 1], "Array size error!");
    for (size_t i = before + 3; i < noneLines.size(); i += 2) {
        EXPECT_EQ(noneLines[i], "Bounds error!");
    }
    // A size of 0 is logged as a size error too: it is the size-error pair among the last six
    // lines checked below.
    TCheckedArray empty(0);
    EXPECT_EQ(empty.GetSize(), 0);
    TCheckedArray three(3);
    // Index 1 is in range and logs nothing. three[5] and three[-1] each log a bounds error, which
    // gives the last four lines.
    three[1] = 4;
    three[5] = 9;
    EXPECT_FLOAT_EQ(three[0], 9) << "an index outside reaches element 0";
    three[-1] = 6;
    EXPECT_FLOAT_EQ(three[0], 6) << "so does one below it";
    // Neither out-of-range write touched element 1.
    EXPECT_FLOAT_EQ(three[1], 4);
    const std::vector<std::string> lines = harness::LogLines();
    const std::string banner = "------------------------------------------ ARRAY ERROR "
                               "-------------------------------------------------- ";
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[lines.size() - 6], banner);
    EXPECT_EQ(lines[lines.size() - 5], "Array size error!");
    EXPECT_EQ(lines[lines.size() - 4], banner);
    EXPECT_EQ(lines[lines.size() - 3], "Bounds error!");
    EXPECT_EQ(lines[lines.size() - 1], "Bounds error!");
}

TEST(SplinePathBuildTest, ArcsAndLoops) {
    struct Case {
        int x0, y0, x1, y1;
        float bulge;
        int midX, midY;
    };
    // Each arc's middle point is the midpoint of its ends, moved bulge units along the direction
    // of travel turned a quarter, (dx, dy) to (-dy, dx). So (50, 0) + 50 × (0, 1) = (50, 50), and
    // (0, 50) + 10 × (-1, 0) = (-10, 50). Ends that coincide give no direction, so the middle
    // point stays on them whatever the bulge.
    for (const Case& c :
         std::vector<Case>{{0, 0, 100, 0, 50, 50, 50}, {0, 0, 0, 100, 10, -10, 50}, {5, 5, 5, 5, 30, 5, 5}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1);
        std::unique_ptr<TSplinePath> arc = TSplinePath::CreateArc(c.x0, c.y0, c.x1, c.y1, c.bulge);
        ASSERT_EQ(arc->GetPointCount(), 3);
        EXPECT_TRUE(arc->mName.empty());
        EXPECT_EQ(arc->mPoints[1].x, c.midX);
        EXPECT_EQ(arc->mPoints[1].y, c.midY);
        // A zero distance between the ends must still give a length that is a number.
        EXPECT_FALSE(std::isnan(arc->mTotalLength));
    }
    // Through (0, 0), (50, 50), (100, 0) the first segment is x = 50u, y = 75u - 25u^3 (the second mirrors
    // it), whose length, the integral of sqrt(50^2 + (75 - 75u^2)^2) over 0..1, is 72.862.
    std::unique_ptr<TSplinePath> arc = TSplinePath::CreateArc(0, 0, 100, 0, 50);
    EXPECT_NEAR(arc->mPoints[0].length, 72.862, 0.01);
    EXPECT_NEAR(arc->mPoints[1].length, 72.862, 0.01);
    // The total adds the two segment lengths: 2 × 72.862.
    EXPECT_NEAR(arc->mTotalLength, 145.724, 0.02);
    std::unique_ptr<TSplinePath> point = TSplinePath::CreateArc(5, 5, 5, 5, 30);
    EXPECT_FLOAT_EQ(point->mTotalLength, 0) << "coincident ends make segments of no length";

    // A local set, not the global one, so nothing here needs clearing.
    TSplinePathSet set;
    set.AddEllipse(1, 1, 2, 2, 0);
    // AddEllipse returns the path it added; the checks below compare that address after one more
    // path is added.
    TSplinePath* second = set.AddEllipse(3, 3, 4, 4, 0);
    TSplinePath* loop = set.AddEllipse(0, 0, 100, 0, 50);
    EXPECT_EQ(set.GetCount(), 3u);
    EXPECT_EQ(set.GetPath(1), second) << "earlier paths stay where they were";
    EXPECT_EQ(set.GetPath(2), loop);
    // The loop runs out along the arc from (0, 0) to (100, 0) and back along the arc from (100, 0)
    // to (0, 0). Under the same quarter-turn rule, the way back, direction (-1, 0), bulges to (50,
    // -50). The fifth point closes the loop on the first.
    const int expected[5][2] = {{0, 0}, {50, 50}, {100, 0}, {50, -50}, {0, 0}};
    ASSERT_EQ(loop->GetPointCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(loop->mPoints[static_cast<size_t>(i)].x, expected[i][0]) << i;
        EXPECT_EQ(loop->mPoints[static_cast<size_t>(i)].y, expected[i][1]) << i;
    }
}

TEST(SplinePathBuildTest, SetOriginMovesTheCorner) {
    struct Case {
        std::vector<std::pair<int, int>> points;
        int x, y;
        std::vector<std::pair<int, int>> moved;
    };
    // The corner is the smallest x and smallest y: for (5, 7) and (15, 3) it is (5, 3), and adding
    // (5, 17) moves it to (10, 20). In the last case the corner (INT32_MAX, INT32_MAX) is taken as
    // 1,000,000, and the shift INT32_MIN - 1,000,000 still adds exactly: INT32_MAX + INT32_MIN -
    // 1,000,000 = -1,000,001. A corner x of INT32_MIN, as in the fourth case, is used as it is.
    const std::vector<Case> cases = {
        {{{5, 7}, {15, 3}}, 10, 20, {{10, 24}, {20, 20}}},
        // Beyond 1,000,000 the corner is taken to be there.
        {{{2000000, 3000000}, {2000010, 3000005}}, 0, 0, {{1000000, 2000000}, {1000010, 2000005}}},
        {{}, 1, 1, {}},
        // Points that would pass the end of the int range stop there.
        {{{INT32_MIN, 0}, {INT32_MAX, INT32_MAX}}, 10, -5, {{10, -5}, {INT32_MAX, INT32_MAX - 5}}},
        {{{INT32_MAX, INT32_MAX}}, INT32_MIN, INT32_MIN, {{-1000001, -1000001}}},
    };
    for (const Case& c : cases) {
        TSplinePath path;
        for (auto [x, y] : c.points) {
            TSplinePoint point;
            point.x = x;
            point.y = y;
            // Each point carries length 3, so the checks show that SetOrigin moves points without
            // touching their lengths.
            point.length = 3;
            path.mPoints.push_back(point);
        }
        path.SetOrigin(c.x, c.y);
        // An empty path stays empty.
        ASSERT_EQ(path.mPoints.size(), c.moved.size());
        for (size_t i = 0; i < c.moved.size(); ++i) {
            EXPECT_EQ(path.mPoints[i].x, c.moved[i].first);
            EXPECT_EQ(path.mPoints[i].y, c.moved[i].second);
            EXPECT_FLOAT_EQ(path.mPoints[i].length, 3);
        }
    }
}

TEST(SplinePathBuildTest, ShortPathsHaveNoLength) {
    TSplinePath path;
    // With no points the length is 0, and ComputeSegmentLengths has nothing to do.
    EXPECT_FLOAT_EQ(path.ComputeLength(), 0);
    path.ComputeSegmentLengths();
    path.mPoints.resize(1);
    path.mPoints[0].length = 8;
    // A single point has no segment to measure, so its stored 8 is left alone and the total stays
    // 0.
    path.ComputeSegmentLengths();
    EXPECT_FLOAT_EQ(path.ComputeLength(), 0);
    EXPECT_FLOAT_EQ(path.mPoints[0].length, 8);
}

} // namespace
