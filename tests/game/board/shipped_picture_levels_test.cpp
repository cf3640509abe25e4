// The shipped picture levels keep their secret until the solve: before the first stroke their board draws
// the same pixels over the level's picture and scene as over nothing at all, with the group lines of a
// plain board. Once solved and faded, every coloured cell shows the picture, mostly in its own colour, so
// painting leads to it. At every output the game draws at, scaled or not, the board shows nothing of the
// illustration up to the last stroke, and the seams between its cells look alike.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/display_modes.h"
#include "app/file_object.h"
#include "app/renderer.h"
#include "app/view_transform.h"
#include "board/picture_board.h"
#include "data/level_info.h"
#include "data/stages.h"
#include "data/tilesets.h"
#include "graphics/font_test_support.h"
#include "graphics/texture.h"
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
    explicit ShippedPictureLevelsTest(int canvasWidth = kCanvas, int canvasHeight = kCanvas)
        : mRenderer{canvasWidth, canvasHeight} {}

    void SetUp() override {
        ASSERT_TRUE(mRenderer.IsReady());
        ASSERT_TRUE(SetWorkingFolderToExe());
        ClearTilesets();
        LoadTilesets("tilesets/tilesets.xml");
        FreeStages();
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

    // Each run of the solution, colour by colour, in the order a player might paint them.
    template <typename Visit> static void ForEachRun(const TMosaicBoard& rules, Visit visit) {
        for (const TMosaicColorInfo& record : rules.GetColourRecords()) {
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
                    visit(record.colour, row, column, last);
                }
            }
        }
    }

    // The first runs painted with their colour, as the player would; all of them when limit is -1.
    static void PaintRuns(MosaicLayout_t& board, int limit = -1) {
        TMosaicBoard& rules = board.GetBoard();
        int painted = 0;
        int picked = 0;
        ForEachRun(rules, [&](int colour, int row, int from, int to) {
            if (limit >= 0 && painted >= limit) {
                return;
            }
            ++painted;
            if (colour != picked) {
                picked = colour;
                rules.SetCurrentPair({colour, 0});
                rules.ApplyColourLayer(true);
            }
            const TMosaicCell& first = rules.GetCell(row, from);
            const TMosaicCell& last = rules.GetCell(row, to);
            board.OnMouseDown(first.x + 5, first.y + 5, TMosaicBoard::kLeftButton);
            board.OnMouseDrag(last.x + 5, last.y + 5, TMosaicBoard::kLeftButton);
            board.OnMouseUp(last.x + 5, last.y + 5, TMosaicBoard::kLeftButton);
        });
    }

    // Every run painted, then the solve noticed.
    static void Solve(MosaicLayout_t& board) {
        PaintRuns(board);
        board.IsSolved();
    }

    fonttest::HeadlessRenderer mRenderer;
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

// The outputs the game draws at: windowed on a small desktop (scale 0.59), full screen on smaller and
// larger desktops (0.75, 0.94, 1.17, 1.41) and at the design size (1).
struct TOutput {
    int width;
    int height;
};
constexpr TOutput kOutputs[] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}};
constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;

std::string Describe(const TOutput& output) {
    return std::to_string(output.width) + " x " + std::to_string(output.height);
}

// Where a design coordinate lands on the output: the view's offset plus the coordinate times the scale,
// truncated, as the renderer places an edge of a draw.
int OutputX(const TViewTransform& view, int x) {
    return view.offsetX + static_cast<int>(static_cast<float>(x) * view.scale);
}
int OutputY(const TViewTransform& view, int y) {
    return view.offsetY + static_cast<int>(static_cast<float>(y) * view.scale);
}

// Pixels of a rectangle of the output, in output pixels.
struct TOutputPixels {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Red, green, blue and alpha bytes, row after row.
    std::vector<uint8_t> bytes;

    TRgb At(int x, int y) const {
        const size_t at = static_cast<size_t>((y - top) * width + x - left) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
};

double Grey(const TRgb& rgb) {
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

// Colours near those of images: every opaque pixel's colour marks its box of 8 levels a channel, and a
// colour counts as near when its box or one around it is marked (within about 8 levels of a mark).
class TColourSet {
public:
    bool AddImage(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* surface =
            loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (surface == nullptr) {
            return false;
        }
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                const uint8_t* pixel = row + x * 4;
                if (pixel[3] >= 128) {
                    mMarked[Index(pixel[0] / kBox, pixel[1] / kBox, pixel[2] / kBox)] = true;
                }
            }
        }
        SDL_FreeSurface(surface);
        return true;
    }

    bool IsNear(const TRgb& rgb) const {
        const int r = rgb[0] / kBox;
        const int g = rgb[1] / kBox;
        const int b = rgb[2] / kBox;
        for (int nr = std::max(r - 1, 0); nr <= std::min(r + 1, kBoxes - 1); ++nr) {
            for (int ng = std::max(g - 1, 0); ng <= std::min(g + 1, kBoxes - 1); ++ng) {
                for (int nb = std::max(b - 1, 0); nb <= std::min(b + 1, kBoxes - 1); ++nb) {
                    if (mMarked[Index(nr, ng, nb)]) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    static constexpr int kBox = 8;
    static constexpr int kBoxes = 256 / kBox;

    static size_t Index(int r, int g, int b) { return static_cast<size_t>((r * kBoxes + g) * kBoxes + b); }

    std::vector<bool> mMarked = std::vector<bool>(static_cast<size_t>(kBoxes * kBoxes * kBoxes));
};

// The seam between two neighbouring cells, or a group line: the mean grey of each output line from two
// before the second cell's first line to two after it, along the middle of the cells (their corners left
// out).
struct TSeam {
    bool groupLine = false;
    std::array<double, 4> grey{};
    std::string where;
};

class ScaledPictureLevelsTest : public ShippedPictureLevelsTest {
protected:
    // Room for the largest output.
    ScaledPictureLevelsTest() : ShippedPictureLevelsTest(1920, 1080) {}

    // Pictures scale with linear sampling, as the game asks at start-up.
    void SetUp() override {
        const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        mScaleQuality = quality != nullptr ? quality : "";
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
        ShippedPictureLevelsTest::SetUp();
    }

    void TearDown() override {
        GetDisplay().mView = TViewTransform{};
        ShippedPictureLevelsTest::TearDown();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, mScaleQuality.c_str());
    }

    // The game's view of its design area on an output of that size, put on the renderer.
    static TViewTransform UseOutput(const TOutput& output) {
        const TViewTransform view = FitDesignToOutput(kDesignWidth, kDesignHeight, output.width, output.height);
        GetDisplay().mView = view;
        ApplyViewTransform(GetSDLRenderer(), view);
        return view;
    }

    // The board drawn through the view over an output cleared where it lies; the output pixels of the
    // grid's rectangle.
    static TOutputPixels DrawBoard(MosaicLayout_t& board, const TViewTransform& view) {
        const TGridGeometry& geometry = board.GetBoard().GetGeometry();
        TOutputPixels pixels;
        pixels.left = OutputX(view, geometry.originX);
        pixels.top = OutputY(view, geometry.originY);
        pixels.width = OutputX(view, geometry.originX + board.GetBoard().GetPixelWidth()) - pixels.left;
        pixels.height = OutputY(view, geometry.originY + board.GetBoard().GetPixelHeight()) - pixels.top;
        const SDL_Rect rect{pixels.left, pixels.top, pixels.width, pixels.height};
        // In output pixels: the whole output as the viewport, at scale 1.
        SDL_Renderer* renderer = GetSDLRenderer();
        const auto wholeOutput = [renderer] {
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            SDL_RenderSetViewport(renderer, nullptr);
        };
        wholeOutput();
        SDL_SetRenderDrawColor(renderer, 250, 0, 250, 255);
        SDL_RenderFillRect(renderer, &rect);
        ApplyViewTransform(renderer, view);
        board.DrawCells();
        wholeOutput();
        pixels.bytes.resize(static_cast<size_t>(pixels.width * pixels.height * 4));
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.bytes.data(), pixels.width * 4),
                  0);
        ApplyViewTransform(renderer, view);
        return pixels;
    }

    // The level's picture and the scene drawn under the grid, read from their files.
    static bool ReadIllustration(const MosaicLayoutMysteryLand_t& board, TColourSet& colours) {
        if (board.GetPicture() == nullptr || !colours.AddImage("assets/" + board.GetPicture()->mImageName + ".png")) {
            return false;
        }
        for (const auto& object : board.GetSceneUnder()) {
            const auto* image = dynamic_cast<const StaticImage*>(object.get());
            if (image != nullptr && !colours.AddImage("assets/" + image->mImageName + ".png")) {
                return false;
            }
        }
        return true;
    }

    // Both boards of a picture level, loaded where the game places the level's grid: over the level's
    // scene and picture, and over nothing.
    void LoadLevel(const TLevelInfoMosaic& level, MosaicLayoutShowImage_t& pictured, MosaicLayoutShowImage_t& blank) {
        FindAndLoadTileset(level.mTileset);
        ASSERT_NE(GetCurrentTileset(), nullptr);
        std::string text;
        ASSERT_TRUE(ReadWholeFile("assets/" + level.mFileName, text, 1 << 20));
        for (MosaicLayoutShowImage_t* board : {&pictured, &blank}) {
            board->SetGridOrigin(level.mStartX, level.mStartY);
            ASSERT_TRUE(board->LoadSource(
                TXmlSource{level.mFileName, board == &pictured ? text : WithoutScene(text), nullptr}, false));
            board->ResetSelection();
        }
        ASSERT_NE(pictured.GetPicture(), nullptr);
        const TTile* tile = GetCurrentTileset()->GetTileForValue(0);
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->mImage.mTexture);
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        ASSERT_EQ(SDL_GetTextureScaleMode(tile->mImage.mTexture->GetSDLTexture(), &mode), 0);
        ASSERT_NE(mode, SDL_ScaleModeNearest);
    }

    static std::vector<const TLevelInfoMosaic*> PictureLevels() {
        std::vector<const TLevelInfoMosaic*> levels;
        for (const auto& stage : GetStageList(kMainLevelSet).mStages) {
            for (const auto& level : stage->mLevels) {
                if (level->mGameType == kPictureGameType) {
                    levels.push_back(level.get());
                }
            }
        }
        return levels;
    }

    std::string mScaleQuality;
};

// The pixels of the board over its illustration that differ from the board over nothing, and among them
// those of a colour of the illustration; the first of those.
struct TShowThrough {
    long differing = 0;
    long illustrated = 0;
    std::string first;
};

TShowThrough CompareOverNothing(const TOutputPixels& over, const TOutputPixels& bare, const TColourSet& colours) {
    TShowThrough result;
    for (int y = over.top; y < over.top + over.height; ++y) {
        for (int x = over.left; x < over.left + over.width; ++x) {
            const TRgb pixel = over.At(x, y);
            if (pixel == bare.At(x, y)) {
                continue;
            }
            ++result.differing;
            if (colours.IsNear(pixel) && ++result.illustrated == 1) {
                result.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                               std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " +
                               std::to_string(pixel[2]);
            }
        }
    }
    return result;
}

// Before the first stroke and just before the last one, at every output, the board shows none of the
// colours of its illustration: over its picture and scene it draws what it draws over nothing.
TEST_F(ScaledPictureLevelsTest, AtEveryOutputNoBoardPixelShowsTheIllustrationBeforeTheLastStroke) {
    const std::vector<const TLevelInfoMosaic*> levels = PictureLevels();
    ASSERT_FALSE(levels.empty());
    for (const TLevelInfoMosaic* level : levels) {
        SCOPED_TRACE(level->mFileName);
        MosaicLayoutShowImage_t pictured;
        MosaicLayoutShowImage_t blank;
        ASSERT_NO_FATAL_FAILURE(LoadLevel(*level, pictured, blank));
        TColourSet colours;
        ASSERT_TRUE(ReadIllustration(pictured, colours));
        int runs = 0;
        ForEachRun(pictured.GetBoard(), [&](int, int, int, int) { ++runs; });
        ASSERT_GT(runs, 1);
        for (const char* moment : {"before the first stroke", "before the last stroke"}) {
            if (std::string(moment) == "before the last stroke") {
                PaintRuns(pictured, runs - 1);
                PaintRuns(blank, runs - 1);
                ASSERT_FALSE(pictured.GetBoard().IsSolvedFlagSet());
            }
            for (const TOutput& output : kOutputs) {
                const TViewTransform view = UseOutput(output);
                const TOutputPixels over = DrawBoard(pictured, view);
                const TShowThrough shown = CompareOverNothing(over, DrawBoard(blank, view), colours);
                EXPECT_EQ(shown.illustrated, 0) << moment << " at " << Describe(output) << ": " << shown.first;
                EXPECT_EQ(shown.differing, 0) << moment << " at " << Describe(output);
            }
        }
    }
}

std::vector<TSeam> MeasureSeams(const TMosaicBoard& rules, const TViewTransform& view, const TOutputPixels& pixels) {
    std::vector<TSeam> seams;
    for (const bool columns : {true, false}) {
        const int lines = columns ? rules.GetCols() : rules.GetRows();
        const int across = columns ? rules.GetRows() : rules.GetCols();
        for (int line = 1; line < lines; ++line) {
            for (int other = 0; other < across; ++other) {
                const TMosaicCell& cell = columns ? rules.GetCell(other, line) : rules.GetCell(line, other);
                TSeam seam;
                seam.groupLine = line % TGridGeometry::kLinesPerGap == 0;
                seam.where = std::string(columns ? "before column " : "before row ") + std::to_string(line) +
                             (columns ? " in row " : " in column ") + std::to_string(other);
                const int edge = columns ? OutputX(view, cell.x) : OutputY(view, cell.y);
                const int from = (columns ? OutputY(view, cell.y) : OutputX(view, cell.x)) + 2;
                const int to = (columns ? OutputY(view, cell.y + cell.h) : OutputX(view, cell.x + cell.w)) - 2;
                for (int k = 0; k < 4; ++k) {
                    double sum = 0;
                    for (int along = from; along < to; ++along) {
                        sum += Grey(columns ? pixels.At(edge - 2 + k, along) : pixels.At(along, edge - 2 + k));
                    }
                    seam.grey[static_cast<size_t>(k)] = sum / std::max(1, to - from);
                }
                seams.push_back(seam);
            }
        }
    }
    return seams;
}

// Untouched, at every output, the seams between cells look alike all over the board, each line of them
// within a few levels of grey (cells one output pixel wider or narrower than others move their edges'
// sampling by a fraction of a pixel), and every group line stands out darker than any seam.
TEST_F(ScaledPictureLevelsTest, AtEveryOutputTheSeamsBetweenCellsLookAlikeAndOnlyGroupLinesStandOut) {
    constexpr double kSeamSpread = 12;
    constexpr double kGroupLineContrast = 40;
    const std::vector<const TLevelInfoMosaic*> levels = PictureLevels();
    ASSERT_FALSE(levels.empty());
    for (const TLevelInfoMosaic* level : levels) {
        SCOPED_TRACE(level->mFileName);
        MosaicLayoutShowImage_t pictured;
        MosaicLayoutShowImage_t blank;
        ASSERT_NO_FATAL_FAILURE(LoadLevel(*level, pictured, blank));
        for (const TOutput& output : kOutputs) {
            SCOPED_TRACE(Describe(output));
            const TViewTransform view = UseOutput(output);
            const std::vector<TSeam> seams = MeasureSeams(pictured.GetBoard(), view, DrawBoard(pictured, view));
            const TSeam* darkest[4] = {};
            const TSeam* lightest[4] = {};
            double seamDarkest = 255;
            for (const TSeam& seam : seams) {
                if (seam.groupLine) {
                    continue;
                }
                for (size_t k = 0; k < 4; ++k) {
                    if (darkest[k] == nullptr || seam.grey[k] < darkest[k]->grey[k]) {
                        darkest[k] = &seam;
                    }
                    if (lightest[k] == nullptr || seam.grey[k] > lightest[k]->grey[k]) {
                        lightest[k] = &seam;
                    }
                    seamDarkest = std::min(seamDarkest, seam.grey[k]);
                }
            }
            ASSERT_NE(darkest[0], nullptr);
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_LE(lightest[k]->grey[k] - darkest[k]->grey[k], kSeamSpread)
                    << "line " << k << " of the seams: " << darkest[k]->grey[k] << " " << darkest[k]->where << ", "
                    << lightest[k]->grey[k] << " " << lightest[k]->where;
            }
            int faint = 0;
            const TSeam* firstFaint = nullptr;
            for (const TSeam& seam : seams) {
                if (seam.groupLine &&
                    *std::min_element(seam.grey.begin(), seam.grey.end()) > seamDarkest - kGroupLineContrast) {
                    firstFaint = firstFaint != nullptr ? firstFaint : &seam;
                    ++faint;
                }
            }
            EXPECT_EQ(faint, 0) << "group lines not darker than every seam (" << seamDarkest << "), the first "
                                << (firstFaint != nullptr ? firstFaint->where : "");
        }
    }
}

} // namespace
