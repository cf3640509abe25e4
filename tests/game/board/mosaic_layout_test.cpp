// The board object over the rules: loading into drawn items, pointer events routed by mode, what the
// rules report reaching the listener with the board's own items, and the cell hooks reaching them.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/xml_reader.h"
#include "board/mosaic_layout.h"
#include "game/data_fixture.h"

namespace {

// Gives "none" for a null item, otherwise "r" + row + "c" + column, so row 1, column 3 prints as
// "r1c3". The expected event lists below name cells in this form.
std::string NameOf(const MosaicItem_t* item) {
    if (item == nullptr) {
        return "none";
    }
    std::string name = "r";
    name += std::to_string(item->GetCell().row) + "c" + std::to_string(item->GetCell().column);
    return name;
}

// Writes down every event with the item it names, checking that the item is the board's own.
class Recorder : public MosaicLayoutListener {
public:
    // The board reference is kept so that each reported item can be checked against the board's
    // own lookup. In the fixture the board is declared first, so it outlives the recorder.
    explicit Recorder(MosaicLayout_t& board) : mBoard(board) {}

    void OnLayoutSolved() override { mEvents.push_back("solved"); }
    void OnCellVisited(MosaicItem_t* cell) override { Add("visited", cell); }
    void OnCellFilled(MosaicItem_t* cell) override { Add("filled", cell); }
    void OnCellWrong(MosaicItem_t* cell) override { Add("wrong", cell); }
    void OnMistakes(int count) override { mEvents.push_back("mistakes " + std::to_string(count)); }
    void OnCellHover(MosaicItem_t* cell) override { Add("hover", cell); }
    void OnCellsPainted(int count) override { mEvents.push_back("painted " + std::to_string(count)); }
    void OnHiddenCellFound(MosaicItem_t* cell) override { Add("found", cell); }

    // Hands back the events so far and leaves the list empty. Each check then sees only what
    // happened since the previous Take.
    std::vector<std::string> Take() { return std::exchange(mEvents, {}); }

private:
    void Add(const char* event, MosaicItem_t* item) {
        // An item counts as the board's own only if it is non-null and GetItem at that item's own
        // cell returns the very same pointer. Any other item gets " (not the board's item)" added
        // to the event text, and the comparison with the expected list fails.
        const bool own = item != nullptr && mBoard.GetItem(item->GetCell().row, item->GetCell().column) == item;
        mEvents.push_back(std::string(event) + " " + NameOf(item) + (own ? "" : " (not the board's item)"));
    }

    MosaicLayout_t& mBoard;
    std::vector<std::string> mEvents;
};

// Cells that count what the rules tell them.
class CountingItem : public MosaicItem_t {
public:
    using MosaicItem_t::MosaicItem_t;
    // Each counter starts at zero for every new item and only goes up. The tests read the counters
    // after strokes to see which hooks the rules reached.
    void OnColourSet() override { ++colourSet; }
    void OnRunCompleted() override { ++runCompleted; }
    void OnLayoutSolved() override { ++layoutSolved; }

    int colourSet = 0;
    int runCompleted = 0;
    int layoutSolved = 0;
};

class CountingBoard : public MosaicLayout_t {
public:
    // The cast holds because CreateCell below makes every cell a CountingItem. Callers pass only
    // cells inside the grid, since GetItem gives null outside it.
    CountingItem& Item(int row, int column) { return static_cast<CountingItem&>(*GetItem(row, column)); }

protected:
    // The board calls this for each rule cell while it builds its items, handing every new item
    // the board's one painter.
    std::unique_ptr<MosaicItem_t> CreateCell(const TMosaicCell& cell) override {
        return std::make_unique<CountingItem>(cell, mPainter);
    }

private:
    TNumberPainter mPainter;
};

// Two rows of four, colour 1 only; the hidden reward in row 0, column 0.
const char* const kLayoutLevel = R"(<level><info rows="2" cols="4" rewards="1,1"/>
<line line="1101"/><line line="1001"/></level>)";

class BoardObjectTest : public GameDataTest {
protected:
    // Besides the two-row level, writes a 2 x 2 level and a one-row level that the rules refuse.
    // The listener is set only after the load, so the recorder hears just what each test does.
    void SetUp() override {
        GameDataTest::SetUp();
        WriteData("levels/two.xml", kLayoutLevel);
        WriteData("levels/square.xml", R"(<l><info rows="2" cols="2"/><line line="12"/><line line="21"/></l>)");
        WriteData("levels/gap.xml", R"(<l><info rows="1" cols="2"/><line line="13"/></l>)");
        ASSERT_TRUE(mBoard.Load("levels/two.xml", false));
        mBoard.SetListener(&mRecorder);
    }

    // Returns the middle of a 40-pixel cell: the cell's corner plus 20. Columns are measured on
    // row 0 and rows on column 0. For example, with the board at x 312, column 2's centre is 312 +
    // 80 + 20 = 392.
    int X(int column) const { return mBoard.GetBoard().GetCell(0, column).x + 20; }
    int Y(int row = 0) const { return mBoard.GetBoard().GetCell(row, 0).y + 20; }

    // Left button: pressed on the first cell, dragged over the others, released on the last.
    void Stroke(const std::vector<std::pair<int, int>>& cells) {
        // Takes (row, column) pairs and needs at least one. A one-cell list presses and releases
        // on the same cell with no drag in between.
        mBoard.OnMouseDown(X(cells.front().second), Y(cells.front().first), TMosaicBoard::kLeftButton);
        for (size_t i = 1; i < cells.size(); ++i) {
            mBoard.OnMouseDrag(X(cells[i].second), Y(cells[i].first), TMosaicBoard::kLeftButton);
        }
        mBoard.OnMouseUp(X(cells.back().second), Y(cells.back().first), TMosaicBoard::kLeftButton);
    }

    CountingBoard mBoard;
    // Members are built in order, so mBoard exists before the recorder takes a reference to it.
    Recorder mRecorder{mBoard};
};

TEST_F(BoardObjectTest, LoadBuildsOneItemPerCellAtTheGrid) {
    const TMosaicBoard& rules = mBoard.GetBoard();
    // Two rows of four make 8 items.
    ASSERT_EQ(mBoard.GetItems().size(), 8u);
    for (const TMosaicCell& cell : rules.GetCells()) {
        // Compares addresses, so each item must refer to the rule cell itself rather than to a
        // copy.
        EXPECT_EQ(&mBoard.GetItem(cell.row, cell.column)->GetCell(), &cell) << cell.row << "," << cell.column;
    }
    // Checks one step past each edge of the grid: row 2, column 4, and -1 on either axis.
    for (auto [row, column] : {std::pair(2, 0), std::pair(0, 4), std::pair(-1, 0), std::pair(0, -1)}) {
        EXPECT_EQ(mBoard.GetItem(row, column), nullptr) << row << "," << column;
    }
    // The object sits at the grid origin with the grid's pixel size.
    EXPECT_EQ(std::vector<float>({mBoard.mX, mBoard.mY, mBoard.mW, mBoard.mH}),
              std::vector<float>({312, 155, 160, 80}));
    // Only the cell holding the hidden reward carries the overlay image.
    EXPECT_EQ(mBoard.GetItem(0, 0)->mOverlayImage.mImageName, MosaicItem_t::kRewardOverlay);
    EXPECT_EQ(mBoard.GetItem(0, 1)->mOverlayImage.mImageName, "");
    EXPECT_EQ(mBoard.GetTypeId(), 4);
}

TEST_F(BoardObjectTest, FailedLoadKeepsTheBoardAndItsItems) {
    const MosaicItem_t* first = mBoard.GetItem(0, 0);
    for (const char* file : {"levels/none.xml", "levels/gap.xml"}) {
        // A missing file and a level the rules refuse both fail the same way. The old items stay,
        // and the rules keep four columns.
        EXPECT_FALSE(mBoard.Load(file, false)) << file;
        EXPECT_EQ(mBoard.GetItem(0, 0), first) << file;
        EXPECT_EQ(mBoard.GetBoard().GetCols(), 4) << file;
    }
    // A load that succeeds replaces the items: 2 x 2 gives 4, and column 2 no longer exists.
    ASSERT_TRUE(mBoard.Load("levels/square.xml", false));
    EXPECT_EQ(mBoard.GetItems().size(), 4u);
    EXPECT_EQ(mBoard.GetItem(0, 2), nullptr);
    EXPECT_EQ(&mBoard.GetItem(1, 1)->GetCell(), &mBoard.GetBoard().GetCell(1, 1));
}

TEST_F(BoardObjectTest, PointerCountsOnlyWhileTheBoardIsShown) {
    struct Case {
        int mode;
        bool taken;
    };
    for (const Case& c : {Case{MosaicLayout_t::kModeFadingIn, false}, Case{MosaicLayout_t::kModeFadingOut, false},
                          Case{MosaicLayout_t::kModeShown, true}}) {
        // Reloading before each case wipes the paint left by the one before, so every case starts
        // from a blank board.
        ASSERT_TRUE(mBoard.Load("levels/two.xml", false));
        mBoard.SetMode(c.mode);
        EXPECT_EQ(mBoard.OnMouseMove(X(1), Y()), c.taken) << c.mode;
        // A refused move leaves no hover column, shown as -1.
        EXPECT_EQ(mBoard.GetBoard().GetHoverColumn(), c.taken ? 1 : -1) << c.mode;
        EXPECT_EQ(mBoard.OnMouseDown(X(0), Y(), TMosaicBoard::kLeftButton), c.taken) << c.mode;
        EXPECT_EQ(mBoard.OnMouseDrag(X(1), Y(), TMosaicBoard::kLeftButton), c.taken) << c.mode;
        EXPECT_EQ(mBoard.OnMouseUp(X(1), Y(), TMosaicBoard::kLeftButton), c.taken) << c.mode;
        // In shown mode, pressing on column 0 and dragging to column 1 paints both cells with
        // colour 1. In the fading modes both cells stay 0.
        const int painted = c.taken ? 1 : 0;
        EXPECT_EQ(mBoard.GetBoard().GetCell(0, 0).player, painted) << c.mode;
        EXPECT_EQ(mBoard.GetBoard().GetCell(0, 1).player, painted) << c.mode;
    }
    // A press out of the shown mode still clears what the last press visited.
    mRecorder.Take();
    mBoard.OnMouseDown(X(2), Y(), TMosaicBoard::kRightButton);
    ASSERT_TRUE(mBoard.GetBoard().GetCell(0, 2).visited);
    mBoard.SetMode(MosaicLayout_t::kModeFadingOut);
    // Even though the press is refused, it still clears the visited flag set by the earlier right
    // press on column 2.
    EXPECT_FALSE(mBoard.OnMouseDown(X(3), Y(), TMosaicBoard::kRightButton));
    EXPECT_FALSE(mBoard.GetBoard().GetCell(0, 2).visited);
    // The only event is the hover from the shown-mode right press. Neither the refused press nor
    // the cleared flag reports anything.
    EXPECT_EQ(mRecorder.Take(), std::vector<std::string>({"hover r0c2"}));
}

TEST_F(BoardObjectTest, ListenerHearsTheRulesWithTheBoardsItems) {
    struct Step {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        std::vector<std::string> events;
    };
    // Row 0 is "1101" and row 1 is "1001". Clicking r1c1 is therefore wrong and counts one
    // mistake. A press reports no hover, so pressing r0c0 and dragging over r0c0 and r0c1 gives
    // two hovers. Releasing on the painted reward cell reports "found" before "visited" and paints
    // nothing. The five coloured cells end up filled.
    const Step steps[] = {
        {"wrong click", {{1, 1}}, {"visited r1c1", "wrong r1c1", "mistakes 1", "painted 0"}},
        {"stroke along row 0",
         {{0, 0}, {0, 0}, {0, 1}},
         {"hover r0c0", "hover r0c1", "visited r0c0", "filled r0c0", "visited r0c1", "filled r0c1", "painted 2"}},
        {"release on the painted reward cell", {{0, 0}}, {"found r0c0", "visited r0c0", "painted 0"}},
        {"stroke down column 3",
         {{0, 3}, {1, 3}},
         {"hover r1c3", "visited r0c3", "filled r0c3", "visited r1c3", "filled r1c3", "painted 2"}},
        {"last cell", {{1, 0}}, {"visited r1c0", "filled r1c0", "painted 1"}},
    };
    for (const Step& step : steps) {
        Stroke(step.cells);
        EXPECT_EQ(mRecorder.Take(), step.events) << step.name;
    }
    // The last stroke reports no "solved". The first IsSolved call reports it once, and the second
    // call adds nothing.
    EXPECT_TRUE(mBoard.IsSolved());
    EXPECT_TRUE(mBoard.IsSolved());
    EXPECT_EQ(mRecorder.Take(), std::vector<std::string>({"solved"}));
}

// The board keeps its listener across strokes: once the listener is gone, strokes play on and nobody is
// told, and the next listener hears the strokes after it is set.
TEST_F(BoardObjectTest, AListenerDeletedBetweenStrokesIsToldNothing) {
    auto gone = std::make_unique<Recorder>(mBoard);
    mBoard.SetListener(gone.get());
    gone.reset();
    Stroke({{0, 3}, {1, 3}});
    // With no listener to hear it, the stroke down column 3 still paints r1c3.
    EXPECT_EQ(mBoard.GetBoard().GetCell(1, 3).player, 1);
    mBoard.SetListener(&mRecorder);
    Stroke({{1, 1}});
    // The new listener hears only the click made after it was set, and nothing from the earlier
    // stroke.
    EXPECT_EQ(mRecorder.Take(), std::vector<std::string>({"visited r1c1", "wrong r1c1", "mistakes 1", "painted 0"}));
}

TEST_F(BoardObjectTest, RulesReachTheItemsOfTheirCells) {
    Stroke({{0, 0}, {0, 1}});
    // Ruling out commits no colour.
    mBoard.OnMouseDown(X(2), Y(), TMosaicBoard::kRightButton);
    mBoard.OnMouseUp(X(2), Y(), TMosaicBoard::kRightButton);
    struct Expected {
        int colourSet;
        int runCompleted;
    };
    // Row 0's run of two is done; column 1's run of one lies inside it and is told once.
    const Expected row0[] = {{1, 1}, {1, 1}, {0, 0}, {0, 0}};
    for (int column = 0; column < 4; ++column) {
        const CountingItem& item = mBoard.Item(0, column);
        EXPECT_EQ(item.colourSet, row0[column].colourSet) << column;
        EXPECT_EQ(item.runCompleted, row0[column].runCompleted) << column;
        // No item hears "solved" before the last coloured cell is filled.
        EXPECT_EQ(item.layoutSolved, 0) << column;
    }
    Stroke({{0, 3}, {1, 3}});
    Stroke({{1, 0}});
    ASSERT_TRUE(mBoard.IsSolved());
    for (const auto& item : mBoard.GetItems()) {
        // Every item, including those never painted, hears "solved" exactly once.
        EXPECT_EQ(static_cast<const CountingItem&>(*item).layoutSolved, 1) << NameOf(item.get());
    }
    EXPECT_EQ(mBoard.Item(1, 3).colourSet, 1);
    // r1c1 was never coloured, so its counter stays 0.
    EXPECT_EQ(mBoard.Item(1, 1).colourSet, 0);
}

TEST_F(BoardObjectTest, ModeFadesTheBoardAlphaOneStepPerUpdate) {
    struct Case {
        int mode;
        float startAlpha;
        int updates;
        float alpha;
        int modeAfter;
    };
    // Three updates from 0 reach 0.3, so each call moves alpha by 0.1. Fading in from 0.95 stops
    // at 1.0 and switches to shown. Fading out from 1.0 for four calls gives 0.6. Fading out from
    // 0.05 stops at 0.0 and also ends in shown mode. The shown mode leaves alpha alone.
    const Case cases[] = {
        {MosaicLayout_t::kModeFadingIn, 0.0f, 3, 0.3f, MosaicLayout_t::kModeFadingIn},
        {MosaicLayout_t::kModeFadingIn, 0.0f, 10, 1.0f, MosaicLayout_t::kModeShown},
        {MosaicLayout_t::kModeFadingIn, 0.95f, 1, 1.0f, MosaicLayout_t::kModeShown},
        {MosaicLayout_t::kModeFadingOut, 1.0f, 4, 0.6f, MosaicLayout_t::kModeFadingOut},
        {MosaicLayout_t::kModeFadingOut, 0.05f, 1, 0.0f, MosaicLayout_t::kModeShown},
        {MosaicLayout_t::kModeShown, 0.4f, 5, 0.4f, MosaicLayout_t::kModeShown},
    };
    for (const Case& c : cases) {
        mBoard.SetMode(c.mode);
        mBoard.mAlpha = c.startAlpha;
        for (int i = 0; i < c.updates; ++i) {
            // The step is per call, whatever the time passed.
            mBoard.Update(i % 2 == 0 ? 0.5f : 0.001f);
        }
        EXPECT_NEAR(mBoard.mAlpha, c.alpha, 1e-5) << c.mode << " from " << c.startAlpha;
        EXPECT_EQ(mBoard.GetMode(), c.modeAfter) << c.mode << " from " << c.startAlpha;
    }
}

TEST_F(BoardObjectTest, CreateGridMakesTheItemsOfTheRulesCellsItCovers) {
    struct Case {
        int rows, cols;
        int itemRows, itemCols;
    };
    // The loaded grid is two rows of four; a larger grid is held to it.
    for (const Case& c : {Case{1, 3, 1, 3}, Case{2, 3, 2, 3}, Case{9, 9, 2, 4}, Case{-1, 2, 0, 2}, Case{2, 4, 2, 4}}) {
        mBoard.CreateGrid(c.rows, c.cols);
        const std::string label = std::to_string(c.rows) + " x " + std::to_string(c.cols);
        EXPECT_EQ(mBoard.GetItems().size(), static_cast<size_t>(c.itemRows * c.itemCols)) << label;
        // The loops also probe a ring one cell outside the largest grid, which must always give
        // null.
        for (int row = -1; row <= 2; ++row) {
            for (int column = -1; column <= 4; ++column) {
                const MosaicItem_t* item = mBoard.GetItem(row, column);
                if (row < 0 || column < 0 || row >= c.itemRows || column >= c.itemCols) {
                    EXPECT_EQ(item, nullptr) << label << " at " << row << "," << column;
                } else {
                    ASSERT_NE(item, nullptr) << label << " at " << row << "," << column;
                    EXPECT_EQ(&item->GetCell(), &mBoard.GetBoard().GetCell(row, column)) << label;
                }
            }
        }
    }
    // The items of the whole grid hear the rules again.
    Stroke({{0, 0}, {0, 1}});
    // There is no "hover r0c0", since a press reports no hover. The rebuilt items are the ones the
    // listener is told about.
    EXPECT_EQ(mRecorder.Take(), std::vector<std::string>({"hover r0c1", "visited r0c0", "filled r0c0", "visited r0c1",
                                                          "filled r0c1", "painted 2"}));
}

TEST_F(BoardObjectTest, AnItemContainsThePointsOfItsVisibleCellOnly) {
    const MosaicItem_t& item = *mBoard.GetItem(1, 2);
    const TMosaicCell& cell = item.GetCell();
    ASSERT_EQ(cell.w, 40);
    struct Case {
        int dx, dy;
        bool inside;
    };
    // The cell covers [x, x + 40) on each axis, so offset 39 is inside, while 40 and -1 are
    // outside.
    const Case cases[] = {{0, 0, true},   {39, 39, true}, {20, 0, true},  {40, 0, false},
                          {0, 40, false}, {-1, 5, false}, {5, -1, false}, {39, 40, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(item.Contains(cell.x + c.dx, cell.y + c.dy), c.inside) << c.dx << "," << c.dy;
    }
    mBoard.ReleaseAll();
    EXPECT_FALSE(item.Contains(cell.x + 20, cell.y + 20));
}

TEST_F(BoardObjectTest, PairsComeFromTheRulesCurrentColourAndSolutions) {
    ASSERT_TRUE(mBoard.Load("levels/square.xml", false));
    // On the "12" / "21" level the selection starts as colour 1. ResetSelection returns it there
    // after SetCurrentPair changed it.
    EXPECT_EQ(mBoard.GetSelection(), (TMosaicPair{1, 0}));
    mBoard.GetBoard().SetCurrentPair({2, 0});
    EXPECT_EQ(mBoard.GetSelection(), (TMosaicPair{2, 0}));
    mBoard.ResetSelection();
    EXPECT_EQ(mBoard.GetSelection(), (TMosaicPair{1, 0}));
    const int solutions[2][2] = {{1, 2}, {2, 1}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Each solution pair holds the colour from that cell's level line, with 0 as its
            // second value.
            EXPECT_EQ(mBoard.GetSolutionPair(*mBoard.GetItem(row, column)), (TMosaicPair{solutions[row][column], 0}))
                << row << "," << column;
        }
    }
    // A negative colour passes through MakePair unchanged.
    EXPECT_EQ(mBoard.MakePair(-1), (TMosaicPair{-1, 0}));
}

// Writes down the load steps other boards take, with what each can see of the board at that moment.
class StepsBoard : public MosaicLayout_t {
public:
    std::vector<std::string> mSteps;

protected:
    void LoadExtraInfo(const TiXmlElement* info) override {
        mSteps.push_back("info " + ReadXmlString(info, "name", "?") + Seen());
    }
    void LoadScene(const TiXmlElement* root) override {
        std::vector<TiXmlElement*> objects;
        // Gathers up to 10000 "object" children of the root, with "scene" as the label. The level
        // used here has two of them.
        CollectXmlChildrenUpTo(root, "object", 10000, "scene", objects);
        mSteps.push_back("scene " + std::string(root->Value()) + " objects " + std::to_string(objects.size()) + Seen());
    }
    void AfterLoad() override { mSteps.push_back("after" + Seen()); }

private:
    // Reports the rules' size and the item count at the moment each hook runs, so the expected
    // text shows the order of the load steps.
    std::string Seen() const {
        return ", rules " + std::to_string(GetBoard().GetRows()) + " x " + std::to_string(GetBoard().GetCols()) +
               ", items " + std::to_string(GetItems().size());
    }
};

TEST_F(BoardObjectTest, LoadStepsSeeInfoThenTheSceneBeforeTheItemsAndEndAfterThem) {
    WriteData("levels/scene.xml", R"(<scene><info name="pond" rows="1" cols="3"/><line line="011"/>
<object filename="a"/><object filename="b"/></scene>)");
    StepsBoard board;
    // Loading two.xml first leaves 8 items, so the steps show when the old items are replaced.
    ASSERT_TRUE(board.Load("levels/two.xml", false));
    board.mSteps.clear();
    ASSERT_TRUE(board.Load("levels/scene.xml", false));
    // The info and scene hooks already see the new 1 x 3 rules but the old 8 items. Only AfterLoad
    // sees the 3 new items.
    EXPECT_EQ(board.mSteps,
              (std::vector<std::string>{"info pond, rules 1 x 3, items 8",
                                        "scene scene objects 2, rules 1 x 3, items 8", "after, rules 1 x 3, items 3"}));
    // A level the rules refuse, or no file, is not the other boards' business either.
    board.mSteps.clear();
    for (const char* file : {"levels/gap.xml", "levels/none.xml"}) {
        EXPECT_FALSE(board.Load(file, false)) << file;
    }
    // Failed loads call none of the hooks and keep the 3 items.
    EXPECT_TRUE(board.mSteps.empty());
    EXPECT_EQ(board.GetItems().size(), 3u);
}

} // namespace
