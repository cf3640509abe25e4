// The sliding-tile board: a solvable shuffle at load with tile 13 hidden top right, tiles that slide
// into the gap next to them, the win when every tile stands in reading order, and the saved board.

#include <algorithm>
#include <cstdlib>

#include "app/buffer.h"
#include "object_test_support.h"
#include "objects/tag_object.h"

namespace {

using objtest::Advance;
using objtest::At;
using objtest::ObjectTest;
using objtest::TRecordingListener;
using objtest::TRecordingSpace;
using objtest::TXml;
using Strings = std::vector<std::string>;
using Board = std::vector<int>;

// Cells 8 x 8 pixels, centres at (4 + 8 column, 4 + 8 row).
int CentreOf(int cell) {
    return 4 + 8 * cell;
}

std::string BoardXml(const std::string& attributes, int positions = 16, const std::vector<int>& values = {}) {
    std::string xml = R"(<object id="tag" uae="won" move_sound="slide" )" + attributes + ">";
    for (int k = 0; k < positions; ++k) {
        xml += "<pos x=\"" + std::to_string(CentreOf(k % 4)) + "\" y=\"" + std::to_string(CentreOf(k / 4)) + "\"/>";
    }
    Board list = values;
    if (list.empty()) {
        for (int v = 0; v < 16; ++v) {
            list.push_back(v);
        }
    }
    for (int v : list) {
        xml +=
            "<image val=\"" + std::to_string(v) + "\" filename=\"" + (v == 0 ? "" : "t" + std::to_string(v)) + "\"/>";
    }
    return xml + "</object>";
}

Board Values(const TTagObject& tag) {
    Board values;
    for (const TTagCell& cell : tag.mCells) {
        values.push_back(cell.value);
    }
    return values;
}

class TagObjectTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        for (int v = 1; v < 16; ++v) {
            WriteSolidImage("t" + std::to_string(v) + ".png", 8, 8,
                            v == 1    ? kRed
                            : v == 13 ? kWhite
                            : v == 2  ? kGreen
                                      : kBlue);
        }
    }

    std::unique_ptr<TTagObject> MakeBoard(const std::string& attributes = "") {
        TXml xml(BoardXml(attributes));
        auto tag = std::make_unique<TTagObject>();
        tag->LoadFromXml(xml.Root(), "");
        tag->mSpace = &mSpace;
        tag->SetListener(&mListener);
        tag->LoadResources();
        return tag;
    }

    // A saved board written field by field: the common record of a fresh board, the hint index, the
    // unlocked byte and one checked block per cell.
    static TBaseBuffer SavedBoard(TTagObject& fresh, const Board& values, int hintIndex, bool unlocked) {
        TBaseBuffer saved;
        fresh.TObject::SaveState(saved);
        saved.WriteInt32(hintIndex);
        saved.WriteByte(unlocked ? 1 : 0);
        for (int k = 0; k < 16; ++k) {
            TBaseBuffer block;
            block.WriteInt32(values[k]);
            if (values[k] != 0) {
                block.WriteString("t" + std::to_string(values[k]));
                block.WriteInt32(CentreOf(k % 4));
                block.WriteInt32(CentreOf(k / 4));
            }
            saved.WriteBuffer(block);
        }
        return saved;
    }

    TRecordingSpace mSpace;
    TRecordingListener mListener;
};

TEST_F(TagObjectTest, LoadShufflesIntoASolvableStart) {
    for (unsigned seed : {1u, 2u, 7u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        auto tag = MakeBoard(R"(locked="1")");
        const Board values = Values(*tag);
        Board sorted = values;
        std::sort(sorted.begin(), sorted.end());
        for (int v = 0; v < 16; ++v) {
            EXPECT_EQ(sorted[v], v);
        }
        EXPECT_EQ(values[15], 0);
        EXPECT_EQ(tag->mCells[15].image, nullptr);
        EXPECT_EQ(values[3], 13);
        EXPECT_FALSE(tag->mCells[3].image->mVisible);
        EXPECT_EQ(CountTagInversions(values.data(), 16) % 2, 0);
        for (int k = 0; k < 15; ++k) {
            EXPECT_EQ(tag->mCells[k].number, k + 1);
            EXPECT_EQ(tag->mCells[k].image->mImageName, "t" + std::to_string(values[k]));
            EXPECT_EQ(tag->mCells[k].image->mBaseX, CentreOf(k % 4));
            EXPECT_EQ(tag->mCells[k].image->mBaseY, CentreOf(k / 4));
        }
        EXPECT_EQ(tag->mCells[15].number, 0);
        // Locked: a click on any tile does nothing.
        const Board before = Values(*tag);
        for (int k = 0; k < 16; ++k) {
            EXPECT_FALSE(tag->OnMouseDown(Ptr(At(CentreOf(k % 4), CentreOf(k / 4)))));
        }
        Advance(*tag, 0.2f);
        EXPECT_EQ(Values(*tag), before);
    }
}

TEST(TagInversionsTest, CountsLaterSmallerTilesButNotTheGap) {
    struct Case {
        Board values;
        int inversions;
    };
    const Case cases[] = {
        {{1, 2, 3, 0}, 0}, {{2, 1, 3, 0}, 1}, {{3, 2, 1, 0}, 3}, {{0, 3, 2, 1}, 3}, {{3, 0, 2, 1}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountTagInversions(c.values.data(), static_cast<int>(c.values.size())), c.inversions);
    }
}

// Lists of other sizes, or without a gap or a tile 13, would index past the board or leave the shuffle
// nothing to place; fourteen equal tiles beside them give every shuffle the same odd inversion count, and
// the shuffle would never end: no tiles at all.
TEST_F(TagObjectTest, MalformedListsLeaveTheBoardEmpty) {
    struct Case {
        const char* what;
        int positions;
        Board values;
    };
    const Case cases[] = {
        {"15 positions", 15, {}},
        {"17 positions", 17, {}},
        {"15 images", 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"17 images", 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}},
        {"no 13", 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 14, 15}},
        {"no gap", 16, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"fourteen 5s: 11 inversions", 16, {0, 13, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
        {"fourteen 20s: 3 inversions", 16, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 13, 0}},
        {"fourteen -1s: 11 inversions", 16, {-1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXml xml(BoardXml("", c.positions, c.values));
        TTagObject tag;
        const size_t linesBefore = harness::LogLines().size();
        tag.LoadFromXml(xml.Root(), "");
        const Strings lines = harness::LogLines();
        const std::string refusal = "tag_object tag: " + std::to_string(c.positions) + " pos and " +
                                    std::to_string(c.values.empty() ? 16 : c.values.size()) +
                                    " image entries, not 16 with a gap and a tile 13 that can be shuffled; no tiles";
        EXPECT_TRUE(std::any_of(lines.begin() + static_cast<long>(std::min(linesBefore, lines.size())), lines.end(),
                                [&](const std::string& line) { return line.find(refusal) != std::string::npos; }));
        tag.LoadResources();
        EXPECT_EQ(Values(tag), Board(16, 0));
        tag.Unlock();
        tag.Activate(0, 0, 0);
        EXPECT_FALSE(tag.OnMouseDown(Ptr(At(4, 4))));
        tag.Update(0.1f);
        EXPECT_FALSE(tag.IsSolvedBoard());
    }
}

// A picture carrying the gap's value 0 (or no "val" at all) would be saved as the gap and lost at the next
// restore, and the board it is in could never be won: it is skipped, and its list is one short.
TEST_F(TagObjectTest, APictureWithTheGapsValueIsSkipped) {
    for (const std::string& val : {std::string("val=\"0\" "), std::string()}) {
        SCOPED_TRACE(val);
        std::string xml = BoardXml("");
        const std::string last = R"(<image val="15" filename="t15"/>)";
        ASSERT_NE(xml.find(last), std::string::npos);
        xml.replace(xml.find(last), last.size(), "<image " + val + R"(filename="t15"/>)");
        TXml document(xml);
        TTagObject tag;
        const size_t linesBefore = harness::LogLines().size();
        tag.LoadFromXml(document.Root(), "");
        const Strings lines = harness::LogLines();
        ASSERT_GE(lines.size(), linesBefore + 2);
        EXPECT_NE(lines[linesBefore].find("tag_object tag: image t15 has val 0, the gap's; skipped"), std::string::npos)
            << lines[linesBefore];
        EXPECT_NE(lines[linesBefore + 1].find("tag_object tag: 16 pos and 15 image entries"), std::string::npos)
            << lines[linesBefore + 1];
        EXPECT_EQ(Values(tag), Board(16, 0));
        EXPECT_TRUE(std::none_of(tag.mCells.begin(), tag.mCells.end(),
                                 [](const TTagCell& cell) { return cell.image != nullptr; }));
    }
}

// Other lists of sixteen with a gap and a tile 13 are laid out as they stand, even when no arrangement of
// them can be won: the gap bottom right, tile 13 top right, an even inversion count, the values kept.
TEST_F(TagObjectTest, OtherListsWithAGapAndATile13AreShuffledAsTheyStand) {
    const Board cases[] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0},  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 99}, {0, 13, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6},
        {0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Board& values : cases) {
        SCOPED_TRACE(::testing::PrintToString(values));
        TXml xml(BoardXml("", 16, values));
        TTagObject tag;
        tag.LoadFromXml(xml.Root(), "");
        const Board laid = Values(tag);
        EXPECT_EQ(laid[15], 0);
        EXPECT_EQ(tag.mCells[15].image, nullptr);
        EXPECT_EQ(laid[3], 13);
        EXPECT_EQ(CountTagInversions(laid.data(), 16) % 2, 0);
        Board sortedLaid = laid, sortedGiven = values;
        std::sort(sortedLaid.begin(), sortedLaid.end());
        std::sort(sortedGiven.begin(), sortedGiven.end());
        EXPECT_EQ(sortedLaid, sortedGiven);
        EXPECT_FALSE(tag.IsSolvedBoard());
    }
}

struct TTagStep {
    // "click CELL", "wait S", "unlock", "activate" or "save".
    std::string action;
    Board values;
    Strings sounds;
    Strings reports;
};

TEST_F(TagObjectTest, TilesSlideIntoTheGapAndTheBoardIsWon) {
    const Board start = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15};
    const Board oneLeft = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
    const Board solved = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};
    const std::vector<TTagStep> steps = {
        // Locked: nothing moves.
        {"click 14", start, {}, {}},
        {"unlock", start, {}, {}},
        // No empty neighbour.
        {"click 0", start, {"wrong"}, {}},
        {"click 14", oneLeft, {}, {}},
        // The tile is still on its way from cell 14: the cell it left is empty, but nothing moves.
        {"click 14", oneLeft, {}, {}},
        {"wait 0.1", oneLeft, {}, {}},
        {"save", oneLeft, {}, {}},
        {"click 15", solved, {}, {}},
        // The win is tested only when the slide has ended; saved on its way, the tile slides the rest of the
        // way and still wins.
        {"wait 0.05", solved, {}, {}},
        {"save", solved, {}, {}},
        {"wait 0.1", solved, {"onwin"}, {"unlock //won"}},
        // A solved board stays playable and wins again when solved again.
        {"click 0", solved, {"wrong"}, {}},
        {"click 14", oneLeft, {}, {}},
        {"wait 0.1", oneLeft, {}, {}},
        {"click 15", solved, {}, {}},
        {"wait 0.1", solved, {"onwin"}, {"unlock //won"}},
    };
    for (const bool withSave : {false, true}) {
        auto tag = MakeBoard(R"(locked="1")");
        TBaseBuffer arranged = SavedBoard(*tag, start, 0, false);
        ASSERT_TRUE(RestoreObjectState(*tag, arranged));
        for (size_t i = 0; i < steps.size(); ++i) {
            const TTagStep& step = steps[i];
            SCOPED_TRACE(step.action + " step " + std::to_string(i) + (withSave ? " saved" : ""));
            if (step.action.rfind("click ", 0) == 0) {
                const int cell = std::stoi(step.action.substr(6));
                tag->OnMouseDown(Ptr(At(CentreOf(cell % 4), CentreOf(cell / 4))));
            } else if (step.action.rfind("wait ", 0) == 0) {
                Advance(*tag, std::stof(step.action.substr(5)));
            } else if (step.action == "unlock") {
                tag->Unlock();
            } else if (withSave) {
                TBaseBuffer saved;
                tag->SaveState(saved);
                tag = MakeBoard(R"(locked="1")");
                ASSERT_TRUE(RestoreObjectState(*tag, saved));
            }
            EXPECT_EQ(Values(*tag), step.values);
            EXPECT_EQ(mSpace.mSounds.Take(), step.sounds);
            Strings reports;
            for (const std::string& call : mListener.Take()) {
                if (call.rfind("pressed", 0) != 0 && call.rfind("clicked", 0) != 0) {
                    reports.push_back(call);
                }
            }
            EXPECT_EQ(reports, step.reports);
        }
        EXPECT_TRUE(tag->mUnlocked);
        EXPECT_FALSE(tag->IsLocked());
        // Every picture stands on its own cell, none between two.
        for (int k = 0; k < TTagObject::kCells; ++k) {
            if (tag->mCells[k].image) {
                EXPECT_EQ(tag->mCells[k].image->mBaseX, CentreOf(k % 4)) << k;
                EXPECT_EQ(tag->mCells[k].image->mBaseY, CentreOf(k / 4)) << k;
            }
        }
    }
}

// The record holds the values and the pictures' names and centres; restoring empties the cells stored
// empty and moves every picture to its stored place.
TEST_F(TagObjectTest, SavedBoardRoundTripsByteForByte) {
    std::srand(3);
    auto tag = MakeBoard(R"(locked="1")");
    Board values = {5, 1, 2, 13, 0, 6, 3, 4, 9, 10, 7, 8, 14, 11, 15, 12};
    TBaseBuffer arranged = SavedBoard(*tag, values, 2, true);
    ASSERT_TRUE(RestoreObjectState(*tag, arranged));
    EXPECT_EQ(Values(*tag), values);
    EXPECT_EQ(tag->mCells[4].image, nullptr);
    EXPECT_EQ(tag->mCells[15].image->mImageName, "t12");
    EXPECT_EQ(tag->mCells[15].image->mBaseX, CentreOf(3));
    EXPECT_EQ(tag->mCells[15].image->mBaseY, CentreOf(3));
    EXPECT_EQ(tag->mHintIndex, 2);
    EXPECT_TRUE(tag->mUnlocked);
    TBaseBuffer again;
    tag->SaveState(again);
    EXPECT_EQ(again.GetBytes(), arranged.GetBytes());
    // The restored values decide the moves: tile 6 in cell 5 slides left into the gap at cell 4.
    tag->Unlock();
    tag->OnMouseDown(Ptr(At(CentreOf(1), CentreOf(1))));
    Advance(*tag, 0.1f);
    EXPECT_EQ(tag->mCells[4].value, 6);
    EXPECT_EQ(tag->mCells[5].value, 0);
}

// A record whose cell block claims more bytes than are left ends the restore there: the cells before it
// take their blocks, the others keep the tiles they hold.
TEST_F(TagObjectTest, ARecordCutInsideABlockEndsTheRestoreThere) {
    std::srand(3);
    auto tag = MakeBoard();
    const Board loaded = Values(*tag);
    ASSERT_NE(loaded[14], 0);
    const Board values = {5, 1, 2, 13, 0, 6, 3, 4, 9, 10, 7, 8, 14, 11, 15, 12};
    const std::vector<uint8_t> bytes = SavedBoard(*tag, values, 2, true).GetBytes();
    // The last two blocks hold a tile each: 25 bytes with their length and CRC. Cut inside the first of them.
    TBaseBuffer cut;
    for (size_t i = 0; i + 40 < bytes.size(); ++i) {
        cut.WriteByte(bytes[i]);
    }
    tag->RestoreState(cut);
    EXPECT_TRUE(cut.IsFailed());
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(tag->mCells[k].value, values[k]) << k;
    }
    EXPECT_EQ(tag->mCells[14].value, loaded[14]);
    EXPECT_NE(tag->mCells[14].image, nullptr);
    EXPECT_EQ(tag->mCells[15].value, 0);
}

// A broken file can put a cell far beyond int: its place is held at load, and the held board is saved and
// reads back to the same bytes.
TEST_F(TagObjectTest, ATileBeyondIntIsHeldAtLoadAndReadsBackTheSame) {
    std::srand(3);
    std::string xml = BoardXml("");
    const std::string far =
        "<pos x=\"" + std::to_string(CentreOf(3)) + "\" y=\"" + std::to_string(CentreOf(1)) + "\"/>";
    ASSERT_NE(xml.find(far), std::string::npos);
    xml.replace(xml.find(far), far.size(), R"(<pos x="9999999930" y="-9999999930"/>)");
    TXml document(xml);
    TTagObject tag;
    tag.LoadFromXml(document.Root(), "");
    tag.mSpace = &mSpace;
    tag.LoadResources();
    // Cell 7 stands far off; the shuffle of this seed leaves a tile there.
    ASSERT_NE(tag.mCells[7].image, nullptr);
    TBaseBuffer saved;
    tag.SaveState(saved);
    ASSERT_TRUE(RestoreObjectState(tag, saved));
    bool farTileHeld = false;
    for (const TTagCell& cell : tag.mCells) {
        if (cell.image && cell.image->mBaseX > 1.0e8f) {
            farTileHeld = cell.image->mBaseX == 536870912.0f && cell.image->mBaseY == -536870912.0f;
        }
    }
    EXPECT_TRUE(farTileHeld);
    TBaseBuffer again;
    tag.SaveState(again);
    EXPECT_EQ(again.GetBytes(), saved.GetBytes());
}

// A cell that takes a tile a second time slides it once, from where it stood, and then rests.
TEST_F(TagObjectTest, ACellSlidesEachTileItTakesOnce) {
    auto tag = MakeBoard();
    const Board start = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15};
    TBaseBuffer arranged = SavedBoard(*tag, start, 0, false);
    ASSERT_TRUE(RestoreObjectState(*tag, arranged));
    for (const int cell : {14, 13, 14, 13, 14}) {
        SCOPED_TRACE(cell);
        tag->OnMouseDown(Ptr(At(CentreOf(cell % 4), CentreOf(cell / 4))));
        Advance(*tag, 0.1f);
        const int gap = cell == 14 ? 13 : 14;
        EXPECT_EQ(tag->mCells[gap].value, 14);
        EXPECT_FALSE(tag->mCells[gap].mover.moving);
        EXPECT_EQ(tag->mCells[gap].image->mBaseX, CentreOf(gap % 4));
    }
}

TEST_F(TagObjectTest, ActivateHidesTheBottomLeftTileAndStepsTheLockedHint) {
    auto tag = MakeBoard(R"(locked="1" hintlocked="first,second,third")");
    EXPECT_EQ(tag->GetLockedHint(), "first");
    tag->Activate(0, 0, 0);
    EXPECT_FALSE(tag->mCells[12].image->mVisible);
    EXPECT_EQ(tag->GetLockedHint(), "second");
    EXPECT_FALSE(tag->mActive);
    tag->Activate(0, 0, 0);
    tag->Activate(0, 0, 0);
    // Past the list: no hint rather than a read past its end.
    EXPECT_EQ(tag->GetLockedHint(), "");
    tag->Unlock();
    EXPECT_EQ(tag->GetLockedHint(), "");
    EXPECT_TRUE(tag->mCells[3].image->mVisible);
    // Shown again when the room shows again.
    tag->mCells[3].image->mVisible = false;
    tag->OnSpaceShow();
    EXPECT_TRUE(tag->mCells[3].image->mVisible);
}

// Rooms show only the board object; the developer view adds the tiles, tile 13 hidden while locked.
TEST_F(TagObjectTest, DrawAllShowsTheTilesWhereTheyStand) {
    auto tag = MakeBoard(R"(locked="1")");
    const Board start = {1, 2, 3, 13, 5, 6, 7, 8, 9, 10, 11, 12, 4, 14, 0, 15};
    TBaseBuffer arranged = SavedBoard(*tag, start, 0, false);
    ASSERT_TRUE(RestoreObjectState(*tag, arranged));
    tag->mCells[3].image->mVisible = false;
    tag->OnSpaceShow();
    BeginCanvas();
    tag->Draw(1.0f);
    ExpectPixels({{4, 4, kBlack}});
    BeginCanvas();
    tag->DrawAll();
    // Tile 1 red in cell 0, tile 2 green in cell 1, tile 13 hidden in cell 3, the gap in cell 14.
    ExpectPixels({{0, 0, kRedPixel},
                  {7, 7, kRedPixel},
                  {8, 7, kGreenPixel},
                  {15, 0, kGreenPixel},
                  {16, 0, kBluePixel},
                  {28, 4, kBlack},
                  {20, 28, kBlack},
                  {12, 28, kBluePixel}});
    tag->Unlock();
    BeginCanvas();
    tag->DrawAll();
    ExpectPixels({{28, 4, kWhitePixel}});
    // Tile 14 half way into the gap.
    tag->OnMouseDown(Ptr(At(CentreOf(1), CentreOf(3))));
    Advance(*tag, 0.04f, 0.04f);
    BeginCanvas();
    tag->DrawAll();
    ExpectPixels({{11, 28, kBlack}, {12, 28, kBluePixel}, {19, 28, kBluePixel}, {20, 28, kBlack}});
    // The tiles are drawn on their own switches, not the board's.
    tag->mVisible = false;
    BeginCanvas();
    tag->DrawAll();
    ExpectPixels({{0, 0, kRedPixel}, {8, 7, kGreenPixel}});
}

} // namespace
