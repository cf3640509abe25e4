// The shipped picture levels keep their secret until the solve: before the first stroke their board draws
// the same pixels over the level's picture and scene as over nothing at all, with the group lines of a
// plain board. Once solved and faded, every coloured cell shows the picture, mostly in its own colour, so
// painting leads to it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/file_object.h"
#include "app/renderer.h"
#include "board/picture_board.h"
#include "data/level_info.h"
#include "data/stages.h"
#include "data/tilesets.h"
#include "graphics/font_test_support.h"
#include "harness/harness.h"

namespace {

// The grid is drawn from this corner: room for the largest picture grid.
constexpr int kOrigin = 8;
constexpr int kCanvas = 640;

using TRgb = std::array<int, 3>;

// The layout file with every scene element left out: a board over a blank picture.
std::string WithoutScene(const std::string& layout) {
    std::string bare;
    size_t at = 0;
    while (at < layout.size()) {
        const size_t line = layout.find('\n', at);
        const size_t end = line == std::string::npos ? layout.size() : line + 1;
        const std::string text = layout.substr(at, end - at);
        if (text.find("<object") == std::string::npos && text.find("<gener") == std::string::npos &&
            text.find("<effector") == std::string::npos) {
            bare += text;
        }
        at = end;
    }
    return bare;
}

class ShippedPictureLevelsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mRenderer.IsReady());
        ASSERT_TRUE(SetWorkingFolderToExe());
        ClearTilesets();
        LoadTilesets("tilesets/tilesets.xml");
        LoadStages();
    }
    void TearDown() override { ClearTilesets(); }

    // The grid as drawn over a cleared screen, one RGB value per pixel, row by row.
    std::vector<TRgb> DrawGrid(MosaicLayout_t& board) {
        mRenderer.Clear(250, 0, 250);
        board.DrawCells();
        const TMosaicBoard& rules = board.GetBoard();
        const int w = rules.GetPixelWidth();
        const int h = rules.GetPixelHeight();
        std::vector<uint8_t> bytes(static_cast<size_t>(w * h * 4));
        const SDL_Rect rect{kOrigin, kOrigin, w, h};
        EXPECT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), &rect, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4), 0);
        std::vector<TRgb> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
        }
        return pixels;
    }

    static bool Load(MosaicLayout_t& board, const std::string& file, const std::string& text) {
        board.SetGridOrigin(kOrigin, kOrigin);
        return board.LoadSource(TXmlSource{file, text, nullptr}, false);
    }

    // Every run painted colour by colour, as the player would, then the solve noticed.
    static void Solve(MosaicLayout_t& board) {
        TMosaicBoard& rules = board.GetBoard();
        for (const TMosaicColorInfo& record : rules.GetColourRecords()) {
            rules.SetCurrentPair({record.colour, 0});
            rules.ApplyColourLayer(true);
            for (int row = 0; row < rules.GetRows(); ++row) {
                for (int column = 0; column < rules.GetCols(); ++column) {
                    if (rules.GetCell(row, column).solution != record.colour ||
                        (column > 0 && rules.GetCell(row, column - 1).solution == record.colour)) {
                        continue;
                    }
                    int last = column;
                    while (last + 1 < rules.GetCols() && rules.GetCell(row, last + 1).solution == record.colour) {
                        ++last;
                    }
                    const TMosaicCell& from = rules.GetCell(row, column);
                    const TMosaicCell& to = rules.GetCell(row, last);
                    board.OnMouseDown(from.x + 5, from.y + 5, TMosaicBoard::kLeftButton);
                    board.OnMouseDrag(to.x + 5, to.y + 5, TMosaicBoard::kLeftButton);
                    board.OnMouseUp(to.x + 5, to.y + 5, TMosaicBoard::kLeftButton);
                }
            }
        }
        board.IsSolved();
    }

    fonttest::HeadlessRenderer mRenderer{kCanvas, kCanvas};
};

int Distance(const TRgb& a, const TRgb& b) {
    int sum = 0;
    for (size_t c = 0; c < 3; ++c) {
        sum += (a[c] - b[c]) * (a[c] - b[c]);
    }
    return sum;
}

double Luminance(const TRgb& rgb) {
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (size_t c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weights[c] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The tiles' reach into the gap after every fifth line stands out from the seams between other cells.
void ExpectGroupLines(const TMosaicBoard& rules, const std::vector<TRgb>& grid) {
    const int width = rules.GetPixelWidth();
    const auto at = [&](int x, int y) { return grid[static_cast<size_t>((y - kOrigin) * width + x - kOrigin)]; };
    const auto contrast = [](const TRgb& a, const TRgb& b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const TMosaicCell& first = rules.GetCell(0, 0);
    if (rules.GetCols() > 5) {
        const int y = first.y + first.h / 2;
        EXPECT_GE(contrast(at(rules.GetCell(0, 5).x - 1, y), at(rules.GetCell(0, 1).x - 1, y)), 3.0)
            << "the column group line";
    }
    if (rules.GetRows() > 5) {
        const int x = first.x + first.w / 2;
        EXPECT_GE(contrast(at(x, rules.GetCell(5, 0).y - 1), at(x, rules.GetCell(1, 0).y - 1)), 3.0)
            << "the row group line";
    }
}

TEST_F(ShippedPictureLevelsTest, PictureLevelsHideTheirPictureBeforeTheSolve) {
    int levels = 0;
    for (const auto& stage : GetStageList(kMainLevelSet).mStages) {
        for (const auto& level : stage->mLevels) {
            if (level->mGameType != kPictureGameType) {
                continue;
            }
            SCOPED_TRACE(level->mFileName);
            ++levels;
            FindAndLoadTileset(level->mTileset);
            ASSERT_NE(GetCurrentTileset(), nullptr);
            std::string text;
            ASSERT_TRUE(ReadWholeFile("assets/" + level->mFileName, text, 1 << 20));

            MosaicLayoutShowImage_t pictured;
            MosaicLayoutShowImage_t blank;
            ASSERT_TRUE(Load(pictured, level->mFileName, text));
            ASSERT_TRUE(Load(blank, level->mFileName, WithoutScene(text)));
            ASSERT_NE(pictured.GetPicture(), nullptr);
            ASSERT_EQ(blank.GetPicture(), nullptr);
            pictured.ResetSelection();
            blank.ResetSelection();
            const std::vector<TRgb> over = DrawGrid(pictured);
            EXPECT_EQ(over, DrawGrid(blank)) << "the picture shows before the first stroke";
            ExpectGroupLines(pictured.GetBoard(), over);

            // Right after the solve the painted cells still show their colour tiles: each colour's own.
            Solve(pictured);
            ASSERT_TRUE(pictured.GetBoard().IsSolvedFlagSet());
            const TMosaicBoard& rules = pictured.GetBoard();
            const int width = rules.GetPixelWidth();
            std::map<int, TRgb> tileColours;
            const std::vector<TRgb> painted = DrawGrid(pictured);
            for (const TMosaicCell& cell : rules.GetCells()) {
                if (cell.solution > 0) {
                    tileColours.emplace(cell.solution,
                                        painted[static_cast<size_t>((cell.y - kOrigin + cell.h / 2) * width + cell.x -
                                                                    kOrigin + cell.w / 2)]);
                }
            }
            pictured.Update(MosaicItemShowImage_t::kRevealSeconds + 0.5f);
            const std::vector<TRgb> revealed = DrawGrid(pictured);
            EXPECT_NE(revealed, painted);
            // Each coloured cell: most of its pixels nearer its own tile colour than any other of the level.
            for (const TMosaicCell& cell : rules.GetCells()) {
                if (cell.solution <= 0) {
                    continue;
                }
                std::map<int, int> votes;
                int unlike = 0;
                for (int y = cell.y - kOrigin; y < cell.y - kOrigin + cell.h; ++y) {
                    for (int x = cell.x - kOrigin; x < cell.x - kOrigin + cell.w; ++x) {
                        const TRgb& pixel = revealed[static_cast<size_t>(y * width + x)];
                        int nearest = 0;
                        for (const auto& [colour, rgb] : tileColours) {
                            if (nearest == 0 || Distance(pixel, rgb) < Distance(pixel, tileColours[nearest])) {
                                nearest = colour;
                            }
                        }
                        ++votes[nearest];
                        unlike += pixel != painted[static_cast<size_t>(y * width + x)] ? 1 : 0;
                    }
                }
                const auto most = std::max_element(votes.begin(), votes.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
                EXPECT_EQ(most->first, cell.solution) << "cell at row " << cell.row << ", column " << cell.column;
                EXPECT_GT(unlike * 2, cell.w * cell.h)
                    << "the tile still shows at row " << cell.row << ", column " << cell.column;
            }
        }
    }
    EXPECT_GT(levels, 0);
}

} // namespace
