/*
 * Checks how the mosaic board tracks progress: which runs UpdateRunsDone reports as newly done,
 * how a full rejudge takes a run back, how clue numbers are crossed under each setting, and when
 * solving is announced. Each test loads a Layout into a TMosaicBoard, changes cells with SetCell
 * or Perform, and compares the EventLog's events and hooks, or the colour records, with expected
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_test_util.h"
#include "rules/mosaic_board.h"

namespace {

using namespace boardtest;

// The expected hooks fix the rule by example. "1" gets one hook, though its cell is both a row run
// and a column run of one. "11/10" gets r0c0 twice, once for its row run and once for its column
// run. In "11" with only r0c0 painted, the single-cell column run at c0 is done and reported,
// while the unfinished row run adds nothing.
TEST(MosaicProgress, NewlyDoneRunsTellEachCellOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::pair<int, int>> painted; // (row, column), painted right in one go
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"a single cell is a row run and a column run", {"1"}, {{0, 0}}, {"run r0c0"}},
        {"single-cell column runs inside a row run",
         {"111"},
         {{0, 0}, {0, 1}, {0, 2}},
         {"run r0c0", "run r0c1", "run r0c2"}},
        {"two crossing runs of equal length both count",
         {"11", "10"},
         {{0, 0}, {0, 1}, {1, 0}},
         {"run r0c0", "run r0c1", "run r0c0", "run r1c0"}},
        {"runs of two colours", {"12"}, {{0, 0}, {0, 1}}, {"run r0c0", "run r0c1"}},
        {"an unfinished run says nothing", {"11"}, {{0, 0}}, {"run r0c0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMosaicBoard board;
        ASSERT_TRUE(board.Load(Layout(c.lines), false));
        for (const auto& [row, column] : c.painted) {
            TMosaicCell& cell = board.CellAt(row, column);
            board.SetCell(cell, {cell.solution, 0}, true);
        }
        // Attached only after the painting, so the expected list holds just what UpdateRunsDone
        // reports.
        EventLog log(board);
        board.UpdateRunsDone(false);
        EXPECT_EQ(log.hooks, c.hooks);
    }
}

TEST(MosaicProgress, RejudgingAllRunsTakesBackARunWhoseCellChanged) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"11", "00"}, 2, 2), false));
    EventLog log(board);
    Perform(board, LeftStroke(0, 0, 0, 1));
    // A reference into the colour record, so each later rejudge shows up in the checks below.
    const TMosaicRun& row = board.GetColourRecords()[0].runs[kRows][0][0];
    ASSERT_TRUE(row.done);
    board.SetCell(board.CellAt(0, 1), {0, 0}, false);
    // After r0c1 is cleared, a pass with false still leaves the run done; only the pass with true
    // rejudges every run and takes it back.
    board.UpdateRunsDone(false);
    EXPECT_TRUE(row.done);
    board.UpdateRunsDone(true);
    EXPECT_FALSE(row.done);
    log.Clear();
    // Painting r0c1 right again gives its own colour hook first; the pass with false then reports
    // the row run anew, once per cell.
    board.SetCell(board.CellAt(0, 1), {1, 0}, true);
    board.UpdateRunsDone(false);
    EXPECT_EQ(log.hooks, (std::vector<std::string>{"colour r0c1", "run r0c0", "run r0c1"}));
}

TEST(MosaicProgress, ClueNumbersCrossPerSettingAndLine) {
    // "1101": row clues 2 1, one clue under each coloured column.
    struct Query {
        TAxis axis;
        int line, j;
        bool crossedAtOnce; // "setnumbersnow" 1
        bool crossedByLine; // any other value
    };
    struct Step {
        Action stroke;
        std::vector<Query> queries;
    };
    const Step steps[] = {
        {LeftClick(0, 3),
         {{kRows, 0, 1, true, false},
          {kRows, 0, 0, false, false},
          {kColumns, 3, 0, true, true},
          {kColumns, 0, 0, false, false}}},
        {LeftStroke(0, 0, 0, 1), {{kRows, 0, 1, true, true}, {kRows, 0, 0, true, true}, {kColumns, 0, 0, true, true}}},
    };
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"1101"}), false));
    const TMosaicColorInfo& info = board.GetColourRecords()[0];
    for (const Step& step : steps) {
        Perform(board, step.stroke);
        for (const Query& q : step.queries) {
            // The last argument is the setnumbersnow value: with 1 a clue number is crossed as
            // soon as its run is painted, with 0 only once its line is done. After the click on
            // r0c3, row 0's second number is crossed at once but not by line, while column 3, a
            // line of one cell, is done and crossed both ways.
            EXPECT_EQ(info.IsClueCrossed(q.axis, q.line, q.j, 1), q.crossedAtOnce)
                << "axis " << q.axis << " line " << q.line << " number " << q.j;
            EXPECT_EQ(info.IsClueCrossed(q.axis, q.line, q.j, 0), q.crossedByLine)
                << "axis " << q.axis << " line " << q.line << " number " << q.j;
        }
    }
    // Out-of-range queries give false: row 0 has only two numbers, and the board has four columns.
    EXPECT_FALSE(info.IsClueCrossed(kRows, 0, 2, 1));
    EXPECT_FALSE(info.IsClueCrossed(kColumns, 9, 0, 1));
}

TEST(MosaicProgress, SolvedWhenEveryRunOfEveryColourIsDoneAndToldOnce) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"12", "21"}), false));
    EventLog log(board);
    // Colour 1's cells are r0c0 and r1c1, so all its runs are done, but the board stays unsolved
    // while colour 2 has open runs.
    Perform(board, LeftClick(0, 0));
    Perform(board, LeftClick(1, 1));
    EXPECT_TRUE(board.GetColourRecords()[0].AreAllRunsDone());
    EXPECT_FALSE(board.IsSolved());
    Perform(board, ChooseColour(2));
    Perform(board, LeftClick(0, 1));
    EXPECT_FALSE(board.IsSolved());
    log.Clear();
    Perform(board, LeftClick(1, 0));
    // The last right cell brings one solved event, and a solved hook for every cell in row order.
    EXPECT_EQ(log.events, (std::vector<std::string>{"visited r1c0", "filled r1c0", "painted 1", "solved"}));
    EXPECT_EQ(log.hooks, (std::vector<std::string>{"colour r1c0", "run r1c0", "solved r0c0", "solved r0c1",
                                                   "solved r1c0", "solved r1c1"}));
    log.Clear();
    EXPECT_TRUE(board.IsSolved());
    // Clicking the painted cell again gives a visit and painted 0; solved is not announced a
    // second time and no hooks fire.
    Perform(board, LeftClick(1, 0));
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(log.events, (std::vector<std::string>{"visited r1c0", "painted 0"}));
    EXPECT_TRUE(log.hooks.empty());

    // A new load starts unsolved.
    ASSERT_TRUE(board.Load(Layout({"12", "21"}), false));
    EXPECT_FALSE(board.IsSolved());
}

// No colour has a run left open, so a board that holds no level counts as solved, and says so once.
TEST(MosaicProgress, ABoardWithoutALevelIsSolvedAtOnceAndToldOnce) {
    TMosaicBoard board;
    EventLog log(board);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(board.IsSolved());
    // Two calls to IsSolved, but only one solved event.
    EXPECT_EQ(log.events, std::vector<std::string>{"solved"});
}

} // namespace
