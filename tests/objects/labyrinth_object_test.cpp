// The sliding-ball labyrinth: which clicks move the ball, how long it glides, when it is solved, and
// descriptions that do not fit their grid.

#include "app/buffer.h"
#include "app/missing_names.h"
#include "media/sound_manager.h"
#include "object_test_support.h"
#include "objects/labyrinth_object.h"

namespace {

using objtest::At;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using objtest::TXml;

using Strings = std::vector<std::string>;

// Cells of 10 x 10 from (100, 50); (0, 2) is blocked; the end is (0, 3).
constexpr const char* kMaze = R"(<scene>
    <object type="labyrinth_object" id="maze" x="100" y="50" w="40" h="20" cob="1" rows="2" cols="4" ballobj="ball"
            vae="gate" hint="blocked_hint,other">
        <rect width="10" height="10"/>
        <map_desc start_i="0" start_j="0" end_i="0" end_j="3">
            <map row="0 0 1 0"/>
            <map row="0 0 0 0"/>
        </map_desc>
        <object id="ball" w="4" h="4"/>
    </object></scene>)";

class LabyrinthTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        TObjectFactory::CreateInstance();
        TSoundManager::CreateInstance(false);
        ClearMissingNames();
    }

    void TearDown() override {
        TSoundManager::DestroyInstance();
        ObjectTest::TearDown();
    }

    TLabyrinthObject* Build(const char* scene = kMaze) {
        TXml xml(scene);
        mSpace.LoadObjectsFromXml(xml.Root(), "");
        auto* maze = dynamic_cast<TLabyrinthObject*>(mSpace.mObjects.back().get());
        EXPECT_NE(maze, nullptr);
        maze->LoadResources();
        maze->SetListener(&mListener);
        mSpace.Show();
        return maze;
    }

    // Presses the middle of cell (i, j) of the maze at (100, 50).
    static bool Click(TLabyrinthObject& maze, int i, int j, int buttons = 1) {
        TMouseEvent event = At(105 + 10 * j, 55 + 10 * i);
        event.buttons = buttons;
        return maze.OnMouseDown(&event);
    }

    static void Run(TLabyrinthObject& maze, float seconds) { objtest::Advance(maze, seconds); }

    Strings Sounds() { return mSpace.mSounds.Take(); }

    // "need_tool" goes to the sound manager, not through the space; the manager has no sounds here, so it
    // names the sound as missing.
    static bool NeedToolReachedTheSoundManager() {
        bool reached = false;
        for (const TMissingName& missing : GetMissingNames()) {
            reached = reached || (missing.kind == "sound" && missing.name == "need_tool");
        }
        ClearMissingNames();
        return reached;
    }

    TRecordingSpace mSpace;
    TRecordingListener mListener;
};

TEST_F(LabyrinthTest, BallGlidesAlongFreeRowsAndColumns) {
    TLabyrinthObject* maze = Build();
    TObject* ball = maze->GetBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mX, 105.0f);
    EXPECT_EQ(ball->mY, 55.0f);

    EXPECT_TRUE(Click(*maze, 0, 1));
    EXPECT_EQ(Sounds(), (Strings{"move"}));
    EXPECT_TRUE(ball->IsActive());
    Run(*maze, 0.05f);
    EXPECT_NEAR(ball->mX, 110.0f, 1.0f);
    Run(*maze, 0.051f);
    EXPECT_EQ(ball->mX, 115.0f);
    EXPECT_FALSE(ball->IsActive());

    // Three cells take 0.3 s.
    Click(*maze, 1, 1);
    Run(*maze, 0.11f);
    Click(*maze, 1, 0);
    Run(*maze, 0.11f);
    Click(*maze, 1, 3);
    Run(*maze, 0.25f);
    EXPECT_LT(ball->mX, 135.0f);
    Run(*maze, 0.06f);
    EXPECT_EQ(ball->mX, 135.0f);
    EXPECT_EQ(ball->mY, 65.0f);
}

// A click while the ball glides starts the new glide from the cell the ball was heading for; the glide is
// played once, the ball never thrown back to its start.
TEST_F(LabyrinthTest, AClickDuringAGlideTakesTheBallOnOnce) {
    TLabyrinthObject* maze = Build();
    TObject* ball = maze->GetBall();
    ASSERT_NE(ball, nullptr);
    Click(*maze, 1, 0);
    Run(*maze, 0.05f);
    EXPECT_EQ(ball->mX, 105.0f);
    EXPECT_GT(ball->mY, 55.0f);
    EXPECT_LT(ball->mY, 65.0f);
    EXPECT_TRUE(Click(*maze, 1, 1));
    Run(*maze, 0.11f);
    EXPECT_EQ(ball->mX, 115.0f);
    EXPECT_EQ(ball->mY, 65.0f);
    EXPECT_FALSE(ball->IsActive());
    Run(*maze, 0.2f);
    EXPECT_EQ(ball->mX, 115.0f);
}

TEST_F(LabyrinthTest, BlockedClicks) {
    TLabyrinthObject* maze = Build();
    struct Case {
        const char* what;
        int i, j;
    };
    const Case cases[] = {
        {"beyond a blocked cell", 0, 3},
        {"onto a blocked cell", 0, 2},
        {"the ball's own cell", 0, 0},
        {"a diagonal cell", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Click(*maze, c.i, c.j));
        EXPECT_TRUE(Sounds().empty());
        EXPECT_TRUE(NeedToolReachedTheSoundManager());
        EXPECT_EQ(maze->GetStatusHint(), "blocked_hint");
        Run(*maze, 0.2f);
        EXPECT_EQ(maze->GetBall()->mX, 105.0f);
    }
    Click(*maze, 1, 0);
    EXPECT_EQ(maze->GetStatusHint(), "");
    EXPECT_FALSE(NeedToolReachedTheSoundManager());
}

TEST_F(LabyrinthTest, OtherButtonsAndLocks) {
    TLabyrinthObject* maze = Build();
    EXPECT_TRUE(Click(*maze, 0, 1, 2));
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(maze->mClickCounter, 0);
    maze->Lock();
    EXPECT_FALSE(Click(*maze, 0, 1));
    EXPECT_EQ(maze->mClickCounter, 0);
    Run(*maze, 0.2f);
    EXPECT_EQ(maze->GetBall()->mX, 105.0f);
}

TEST_F(LabyrinthTest, EveryArrivalAtTheEndSolvesIt) {
    TLabyrinthObject* maze = Build();
    const std::pair<int, int> route[] = {{1, 0}, {1, 3}, {0, 3}, {1, 3}, {0, 3}};
    for (const auto& [i, j] : route) {
        Click(*maze, i, j);
        Run(*maze, 0.4f);
    }
    EXPECT_TRUE(maze->IsSolved());
    Strings reports;
    for (const std::string& call : mListener.Take()) {
        if (call.rfind("show", 0) == 0) {
            reports.push_back(call);
        }
    }
    EXPECT_EQ(reports, (Strings{"show //gate", "show //gate"}));

    TBaseBuffer record;
    maze->SaveState(record);
    EXPECT_EQ(record.GetSize(), 21 + 21);
}

// The ball's cell is not saved: a record read back into the labyrinth that ran puts the ball on its start
// cell, as a labyrinth loaded afresh has it, and a glide in flight ends there without solving the puzzle.
TEST_F(LabyrinthTest, ARestoredLabyrinthHasItsBallOnItsStartCell) {
    struct Case {
        const char* name;
        bool inFlight;
    };
    const Case cases[] = {{"resting on another cell", false}, {"gliding to the end cell", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSpace.mObjects.clear();
        TLabyrinthObject* maze = Build();
        TBaseBuffer start;
        maze->SaveState(start);
        Click(*maze, 1, 0);
        Run(*maze, 0.2f);
        Click(*maze, 1, 3);
        Run(*maze, 0.4f);
        if (c.inFlight) {
            Click(*maze, 0, 3);
            Run(*maze, 0.05f);
        }
        mListener.Take();
        TBaseBuffer reader;
        for (uint8_t b : start.GetBytes()) {
            reader.WriteByte(b);
        }
        ASSERT_TRUE(RestoreObjectState(*maze, reader));
        Run(*maze, 0.4f);
        EXPECT_FALSE(maze->IsSolved());
        EXPECT_EQ(maze->GetBall()->mX, 105.0f);
        EXPECT_EQ(maze->GetBall()->mY, 55.0f);
        // From the start cell the first row is open up to its blocked cell.
        EXPECT_TRUE(Click(*maze, 0, 1));
        Run(*maze, 0.2f);
        EXPECT_EQ(maze->GetBall()->mX, 115.0f);
        for (const std::string& call : mListener.Take()) {
            EXPECT_NE(call.rfind("show", 0), 0u) << call;
        }
    }
}

TEST_F(LabyrinthTest, CellsStayWhereTheyWereLoaded) {
    TLabyrinthObject* maze = Build();
    maze->MoveBy(50, 0);
    Click(*maze, 0, 1);
    EXPECT_EQ(Sounds(), (Strings{"move"}));
}

// The ball may sit deeper than a child; it is found when the labyrinth first loads its pictures.
TEST_F(LabyrinthTest, TheBallIsFoundAmongItsDescendantsAtTheFirstLoad) {
    TXml xml(R"(<scene>
        <object type="labyrinth_object" id="maze" x="100" y="50" rows="1" cols="2" ballobj="ball">
            <rect width="10" height="10"/>
            <map_desc start_i="0" start_j="1"/>
            <object id="tray"><object id="ball" w="4" h="4"/></object>
        </object></scene>)");
    mSpace.LoadObjectsFromXml(xml.Root(), "");
    auto* maze = dynamic_cast<TLabyrinthObject*>(mSpace.mObjects.back().get());
    ASSERT_NE(maze, nullptr);
    EXPECT_EQ(maze->GetBall(), nullptr);
    maze->LoadResources();
    TObject* ball = maze->GetBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mName, "ball");
    mSpace.Show();
    EXPECT_EQ(ball->mX, 115.0f);
    EXPECT_EQ(ball->mY, 55.0f);
}

TEST_F(LabyrinthTest, DescriptionsThatDoNotFitTheirGrid) {
    TLabyrinthObject* maze = Build(R"(<scene>
        <object type="labyrinth_object" id="odd" x="100" y="50" w="20" h="20" cob="1" rows="2" cols="2"
                ballobj="nothing">
            <rect width="10" height="10"/>
            <map_desc start_i="5" start_j="0" end_i="-1" end_j="9">
                <map row="0 1 1 1 1"/><map row="1 0"/><map row="1 1"/>
            </map_desc>
        </object></scene>)");
    EXPECT_TRUE(harness::LogContains("labyrinth odd: start cell 5,0 outside its grid"));
    EXPECT_TRUE(harness::LogContains("labyrinth odd: end cell -1,9 outside its grid"));
    // One line a file for the rows that do not fit, whichever comes first.
    EXPECT_TRUE(harness::LogContains("labyrinth odd: map row 0 does not fit 2 x 2"));
    EXPECT_FALSE(harness::LogContains("labyrinth odd: map row 2 does not fit 2 x 2"));
    EXPECT_EQ(maze->mBallRow, 0);
    EXPECT_FALSE(maze->IsBlocked(0, 0));
    EXPECT_TRUE(maze->IsBlocked(0, 1));
    EXPECT_TRUE(maze->IsBlocked(1, 0));
    EXPECT_FALSE(maze->IsBlocked(1, 1));
    // Without a ball the clicks are judged all the same, and nothing is ever solved.
    EXPECT_TRUE(Click(*maze, 1, 0));
    EXPECT_TRUE(NeedToolReachedTheSoundManager());
    EXPECT_FALSE(maze->CanMoveTo(5, 0));
    EXPECT_FALSE(maze->CanMoveTo(-1, 0));
    maze->MoveBallTo(9, 9);
    EXPECT_EQ(maze->mBallRow, 0);
    Run(*maze, 0.5f);
    EXPECT_FALSE(maze->IsSolved());

    Build(R"(<scene><object type="labyrinth_object" id="huge" rows="1000" cols="1000"/></scene>)");
    EXPECT_TRUE(harness::LogContains("labyrinth huge: 1000 x 1000 cells refused"));
    TLabyrinthObject* negative =
        Build(R"(<scene><object type="labyrinth_object" id="negative" rows="-3" cols="4"/></scene>)");
    EXPECT_TRUE(harness::LogContains("labyrinth negative: -3 x 4 cells refused"));
    EXPECT_TRUE(negative->mCells.empty());

    // The map is the "map_desc" after "rect"; one before it is not read.
    TLabyrinthObject* early = Build(R"(<scene>
        <object type="labyrinth_object" id="early" rows="1" cols="3">
            <map_desc start_i="0" start_j="2"><map row="0 1 0"/></map_desc>
            <rect width="10" height="10"/></object></scene>)");
    EXPECT_EQ(early->mBallColumn, 0);
    EXPECT_FALSE(early->IsBlocked(0, 1));

    // Cells so large the grid reaches past 2^29 pixels would overflow int: the cell size is refused, and the
    // cells collapse onto the grid's corner.
    TLabyrinthObject* wide = Build(R"(<scene>
        <object type="labyrinth_object" id="wide" x="10" y="20" rows="2" cols="3">
            <rect width="2147483647" height="5"/></object></scene>)");
    EXPECT_TRUE(harness::LogContains("labyrinth wide: cells of 2147483647 x 5 refused"));
    ASSERT_EQ(wide->mCells.size(), 6u);
    EXPECT_EQ(wide->mCells[5].x, 10);
    EXPECT_EQ(wide->mCells[5].y, 20);
    EXPECT_EQ(wide->mCells[5].w, 0);
    // The widest grid within reach keeps its cells.
    TLabyrinthObject* reach = Build(R"(<scene>
        <object type="labyrinth_object" id="reach" x="10" y="20" rows="1" cols="2">
            <rect width="268435456" height="5"/></object></scene>)");
    ASSERT_EQ(reach->mCells.size(), 2u);
    EXPECT_EQ(reach->mCells[1].x, 10 + 268435456);
}

} // namespace
