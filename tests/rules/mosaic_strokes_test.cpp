/*
 * Checks how the mosaic board turns pointer input into judged strokes. A press, drags and a
 * release form a line along one row or column; on release each cell is visited from the pressed
 * one and filled, passed over or marked wrong. Mistakes, found rewards and the solved state are
 * reported in a fixed order. The table-driven test compares the EventLog's events, the PlayerGrid
 * view and the mistake count after scripted Actions. Further tests drive Press, Drag, Release and
 * Move directly to check right presses, pointers outside the grid, drag numbering and hover on
 * cells and clue numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_test_util.h"
#include "rules/mosaic_board.h"

namespace {

using namespace boardtest;

// One scripted play: the board lines, hidden rewards, setup actions whose events are dropped, then
// the actions whose events, final grid and mistake total are checked.
struct StrokeCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> rewards; // 1-based (column, row)
    std::vector<Action> setup;                // played before the events are recorded
    std::vector<Action> actions;
    std::vector<std::string> events;
    // The current colour's view, as in the expected grids: a digit for a painted colour, x for
    // ruled out, # for wrong, . for empty.
    std::vector<std::string> player;
    // Includes mistakes made during setup, since only the log is cleared before the actions.
    int mistakes;
};

// "11212" / "12001": colour 1 has no cell in column 2, so that column is ruled out in its view.
const std::vector<std::string> kMixed = {"11212", "12001"};

// In these cases a left stroke reports a hover for each cell the pointer passes. On release it
// visits cells from the pressed one, fills right cells, marks wrong ones, and ends with a single
// mistakes count and a painted count. A cell found wrong during the stroke does not stop it, but
// one already wrong for the colour does. For example, on "11211" after r0c2 was clicked wrong, the
// stroke from r0c0 fills c0 and c1, halts at c2, and reports painted 2.
TEST(MosaicStrokes, JudgesStrokesAndReportsEventsInOrder) {
    // In the later cases a right drag reports each wrong cell with its own mistakes 1 as it
    // reaches it, so row "11212" in colour 1 costs 3. Colour 16 has no record, so both cells are
    // wrong on each of two strokes, for 2 + 2 = 4. Reward (2, 1), 1-based column then row, is cell
    // r0c1: it is found at a later release over that cell, or just before solved when it is the
    // last cell.
    const StrokeCase cases[] = {
        {"right cells are painted and reported one by one",
         kMixed,
         {},
         {},
         {LeftStroke(0, 0, 0, 1)},
         {"hover r0c0", "hover r0c1", "visited r0c0", "filled r0c0", "visited r0c1", "filled r0c1", "painted 2"},
         {"11x..", ".xx.."},
         0},
        {"a wrong cell is crossed and counted, a ruled-out cell passed",
         kMixed,
         {},
         {},
         {LeftStroke(0, 1, 0, 4)},
         {"hover r0c1", "hover r0c2", "hover r0c3", "hover r0c4", "visited r0c1", "filled r0c1", "visited r0c2",
          "visited r0c3", "filled r0c3", "visited r0c4", "wrong r0c4", "mistakes 1", "painted 2"},
         {".1x1#", ".xxx."},
         1},
        {"a cell already wrong for the colour stops the stroke",
         {"11211", "22122"},
         {},
         {LeftClick(0, 2)},
         {LeftStroke(0, 0, 0, 4)},
         {"hover r0c0", "hover r0c1", "hover r0c2", "hover r0c3", "hover r0c4", "visited r0c0", "filled r0c0",
          "visited r0c1", "filled r0c1", "visited r0c2", "painted 2"},
         {"11#..", "xx..."},
         1},
        {"ruled-out and painted cells are passed over",
         {"1011", "1111"},
         {},
         {RightClick(0, 1), LeftClick(0, 2)},
         {LeftStroke(0, 0, 0, 3)},
         {"hover r0c0", "hover r0c1", "hover r0c2", "hover r0c3", "visited r0c0", "filled r0c0", "visited r0c1",
          "visited r0c2", "visited r0c3", "filled r0c3", "painted 2"},
         {"1x11", "...."},
         0},
        {"a stroke is judged from the pressed cell",
         {"1112", "1111"},
         {},
         {},
         {LeftStroke(0, 3, 0, 0)},
         {"hover r0c3", "hover r0c2", "hover r0c1", "hover r0c0", "visited r0c3", "wrong r0c3", "visited r0c2",
          "filled r0c2", "visited r0c1", "filled r0c1", "visited r0c0", "filled r0c0", "mistakes 1", "painted 3"},
         {"111#", "...."},
         1},
        {"a column stroke walks down the column",
         {"12", "12", "11"},
         {},
         {},
         {LeftStroke(0, 0, 2, 0)},
         {"hover r0c0", "hover r1c0", "hover r2c0", "visited r0c0", "filled r0c0", "visited r1c0", "filled r1c0",
          "visited r2c0", "filled r2c0", "painted 3"},
         {"1x", "1x", "1."},
         0},
        {"a cross of another colour is painted when the colour is right",
         {"12", "21"},
         {},
         {ChooseColour(2), LeftClick(0, 0), ChooseColour(1)},
         {LeftClick(0, 0)},
         {"visited r0c0", "filled r0c0", "painted 1"},
         {"1x", "x."},
         1},
        {"a cross that looks ruled out in another colour costs nothing there and returns in its own",
         {"102", "112"},
         {},
         {},
         {LeftClick(0, 1), ChooseColour(2), LeftStroke(0, 0, 0, 2), ChooseColour(1)},
         {"visited r0c1", "wrong r0c1", "mistakes 1", "painted 0", "hover r0c0", "hover r0c1", "hover r0c2",
          "visited r0c0", "visited r0c1", "visited r0c2", "filled r0c2", "painted 1"},
         {".#2", "..x"},
         1},
        {"right button: empty cell, other colour, current colour",
         kMixed,
         {},
         {},
         {RightClick(1, 3), RightClick(1, 1), RightClick(0, 0)},
         {"hover r1c3", "painted 0", "hover r1c1", "painted 0", "hover r0c0", "wrong r0c0", "filled r0c0", "mistakes 1",
          "painted 0"},
         {"1.x..", ".xxx."},
         1},
        {"a right drag judges each cell as the pointer reaches it",
         kMixed,
         {},
         {},
         {RightStroke(0, 0, 0, 4)},
         {"hover r0c0", "wrong r0c0", "mistakes 1", "hover r0c1", "wrong r0c1", "mistakes 1", "hover r0c2",
          "hover r0c3", "wrong r0c3", "mistakes 1", "hover r0c4", "painted 0"},
         {"11x1x", ".xxx."},
         3},
        {"a diagonal judges nothing",
         kMixed,
         {},
         {},
         {LeftStroke(0, 0, 1, 1)},
         {"hover r0c0", "hover r1c1", "painted 0"},
         {"..x..", "..x.."},
         0},
        {"a colour without a record is wrong everywhere and remembered nowhere",
         {"11"},
         {},
         {ChooseColour(16)},
         {LeftStroke(0, 0, 0, 1), LeftStroke(0, 0, 0, 1)},
         {"hover r0c0", "hover r0c1", "visited r0c0", "wrong r0c0", "visited r0c1", "wrong r0c1", "mistakes 2",
          "painted 0", "hover r0c0", "hover r0c1", "visited r0c0", "wrong r0c0", "visited r0c1", "wrong r0c1",
          "mistakes 2", "painted 0"},
         {"##"},
         4},
        {"a hidden reward is found at a later release over its painted cell",
         {"111", "111"},
         {{2, 1}},
         {},
         {LeftStroke(0, 0, 0, 2), LeftClick(0, 1)},
         {"hover r0c0", "hover r0c1", "hover r0c2", "visited r0c0", "filled r0c0", "visited r0c1", "filled r0c1",
          "visited r0c2", "filled r0c2", "painted 3", "found r0c1", "visited r0c1", "painted 0"},
         {"111", "..."},
         0},
        {"the last cell's reward is reported before the board is solved",
         {"11"},
         {{2, 1}},
         {},
         {LeftStroke(0, 0, 0, 1)},
         {"hover r0c0", "hover r0c1", "visited r0c0", "filled r0c0", "visited r0c1", "filled r0c1", "painted 2",
          "found r0c1", "solved"},
         {"11"},
         0},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewards live in the layout data, so they are set before Load.
        TLevelLayoutData data = Layout(c.lines);
        data.rewards = c.rewards;
        TMosaicBoard board;
        ASSERT_TRUE(board.Load(data, false));
        EventLog log(board);
        for (const Action& action : c.setup) {
            Perform(board, action);
        }
        // Setup events are dropped here, but the board keeps everything the setup did, mistakes
        // included.
        log.Clear();
        for (const Action& action : c.actions) {
            Perform(board, action);
        }
        EXPECT_EQ(log.events, c.events);
        // In the first case the expected grid shows column 2 all x, since colour 1 has no cell
        // there, and r1c1 becomes x once r0c1 fills column 1's only colour-1 cell.
        EXPECT_EQ(PlayerGrid(board), c.player);
        EXPECT_EQ(board.GetMistakes(), c.mistakes);
    }
}

TEST(MosaicStrokes, RightPressRulesOutAnEmptyCellBeforeTheRelease) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout(kMixed), false));
    struct Case {
        int row, column, player;
    };
    // Empty cell: ruled out at once; a cell of either colour waits for the release.
    const Case cases[] = {{1, 3, -1}, {1, 1, 0}, {0, 0, 0}};
    // One board serves all cases; each case checks its cell between its own press and release, and
    // every case uses a different cell.
    for (const Case& c : cases) {
        board.Press(CentreX(board, c.row, c.column), CentreY(board, c.row, c.column), TMosaicBoard::kRightButton);
        EXPECT_EQ(board.GetCell(c.row, c.column).player, c.player) << "r" << c.row << "c" << c.column;
        board.Release(CentreX(board, c.row, c.column), CentreY(board, c.row, c.column), TMosaicBoard::kRightButton);
    }
}

TEST(MosaicStrokes, PointerOutsideTheGrid) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"111"}), false));
    EventLog log(board);
    const int left = TMosaicBoard::kLeftButton;

    // Pressed outside: drags still hover, the release judges nothing.
    board.Press(10, 10, left);
    // These drags still report hovers, though the press missed the grid.
    board.Drag(CentreX(board, 0, 0), CentreY(board, 0, 0), left);
    board.Drag(CentreX(board, 0, 2), CentreY(board, 0, 2), left);
    board.Release(CentreX(board, 0, 2), CentreY(board, 0, 2), left);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hover r0c0", "hover r0c2", "painted 0"}));
    EXPECT_EQ(PlayerGrid(board), std::vector<std::string>{"..."});

    // Released outside after a drag: the line ends at the last cell the pointer was over.
    log.Clear();
    board.Press(CentreX(board, 0, 0), CentreY(board, 0, 0), left);
    board.Drag(CentreX(board, 0, 1), CentreY(board, 0, 1), left);
    // Off the grid no hover is reported, and the line keeps ending at r0c1.
    board.Drag(1000, 700, left);
    board.Release(1000, 700, left);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hover r0c1", "visited r0c0", "filled r0c0", "visited r0c1",
                                                    "filled r0c1", "painted 2"}));
    EXPECT_EQ(PlayerGrid(board), std::vector<std::string>{"11."});

    // A stroke whose release never came (the window lost the focus) is not judged by the next one,
    // even when that one is pressed outside and so collects no line of its own.
    log.Clear();
    board.Press(CentreX(board, 0, 1), CentreY(board, 0, 1), left);
    board.Drag(CentreX(board, 0, 2), CentreY(board, 0, 2), left);
    // This press arrives while the r0c1 to r0c2 line is still open; the expected events show that
    // line is dropped unjudged, not painted by the release that follows.
    board.Press(10, 10, left);
    board.Release(10, 10, left);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hover r0c2", "painted 0"}));
    EXPECT_EQ(PlayerGrid(board), std::vector<std::string>{"11."});
}

// One digit per column of the row's drag numbers; with four columns each number stays a single
// digit.
std::string DragNumbers(const TMosaicBoard& board, int row) {
    std::string numbers;
    for (int column = 0; column < board.GetCols(); ++column) {
        numbers += std::to_string(board.GetCell(row, column).dragNumber);
    }
    return numbers;
}

TEST(MosaicStrokes, DragNumbersFollowTheLine) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"1111", "1111"}), false));
    const int left = TMosaicBoard::kLeftButton;
    board.Press(CentreX(board, 0, 0), CentreY(board, 0, 0), left);
    struct Step {
        int row, column;
        const char* top;
        const char* bottom;
        int lineLength;
    };
    // From the press at r0c0, dragging to r0c3 numbers the row 1 to 4. Going back to r0c1 gives a
    // line of 2, while c2 and c3 keep 3 and 4. The diagonal r1c1 gives a line of length 0, and
    // r1c0 then makes a column line with r0c0 as 1 and r1c0 as 2.
    const Step steps[] = {
        {0, 0, "0000", "0000", 1}, // the pressed cell alone shows no number
        {0, 1, "1200", "0000", 2}, {0, 3, "1234", "0000", 4},
        {0, 1, "1234", "0000", 2}, // a shorter line renumbers; the cells it left keep theirs
        {1, 1, "0034", "0000", 0}, // a diagonal hides the line shown before
        {1, 0, "1034", "2000", 2},
    };
    for (const Step& s : steps) {
        board.Drag(CentreX(board, s.row, s.column), CentreY(board, s.row, s.column), left);
        EXPECT_EQ(DragNumbers(board, 0), s.top) << "at r" << s.row << "c" << s.column;
        EXPECT_EQ(DragNumbers(board, 1), s.bottom) << "at r" << s.row << "c" << s.column;
        EXPECT_EQ(board.GetStrokeLine().length, s.lineLength) << "at r" << s.row << "c" << s.column;
    }
    // The release paints only the last line, column 0's two cells, and clears every drag number.
    board.Release(CentreX(board, 1, 0), CentreY(board, 1, 0), left);
    EXPECT_EQ(DragNumbers(board, 0), "0000");
    EXPECT_EQ(DragNumbers(board, 1), "0000");
    EXPECT_EQ(PlayerGrid(board), (std::vector<std::string>{"1...", "1..."}));
}

TEST(MosaicStrokes, MoveTracksHoverAndClueHover) {
    TMosaicBoard board;
    ASSERT_TRUE(board.Load(Layout({"101"}), false));
    const TMosaicColorInfo& info = board.GetColourRecords()[0];
    // "101" gives row 0 two clue numbers of 1; this is the second one's rectangle.
    const TPixelRect second = info.numbers[kRows][0][1].rect;
    struct Case {
        int x, y;
        int hoverColumn;
        bool firstClue, secondClue;
    };
    const Case cases[] = {
        {CentreX(board, 0, 2), CentreY(board, 0, 2), 2, false, false},
        {second.x, second.y, -1, false, true},
        {second.x - 1, second.y, -1, true, false},
        {5, 5, -1, false, false},
    };
    // The top-left pixel of a clue rectangle belongs to it: at second.x the second clue is
    // hovered, and one pixel to the left the first is, so the two rectangles touch. When the
    // pointer is over no cell, both the hover row and the hover column are -1.
    for (const Case& c : cases) {
        board.Move(c.x, c.y);
        EXPECT_EQ(board.GetHoverColumn(), c.hoverColumn) << c.x << "," << c.y;
        EXPECT_EQ(board.GetHoverRow(), c.hoverColumn < 0 ? -1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(info.numbers[kRows][0][0].hover, c.firstClue) << c.x << "," << c.y;
        EXPECT_EQ(info.numbers[kRows][0][1].hover, c.secondClue) << c.x << "," << c.y;
    }
}

} // namespace
