// The game screen's controls as a level in play places them, against every shipped level: no control
// covers a clue number or a cell of any level, whatever colour is chosen; and each level's frame holds its
// grid, its clue numbers and their whole strips, 20 pixels clear of the screen's edges and of the controls,
// with every clue number on the strip's paper; the clue digits are tall enough for the cells beside them
// and keep clear of the frame's border, and every fifth line of a board is a group line. The bonus-time
// count stands in its badge's slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "app/string_utils.h"
#include "board/board_effects.h"
#include "board/mosaic_layout.h"
#include "map/map_window.h"
#include "map_fixture.h"
#include "windows/image_control.h"
#include "windows/text_label.h"

namespace {

struct TNamedRect {
    std::string name;
    TPixelRect rect;
};

bool Overlap(const TPixelRect& a, const TPixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const TPixelRect& outer, const TPixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TPixelRect Grown(const TPixelRect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.w + 2 * by, rect.h + 2 * by};
}

// The design screen, and the room a board keeps from its edges and from every control.
constexpr TPixelRect kScreen = {0, 0, 1366, 768};
constexpr int kBoardMargin = 20;
// The least alpha of a clue strip under the middle of a clue number: on paper at least half opaque, the
// dark numbers stay readable whatever background the strip fades into.
constexpr int kLeastPaperAlpha = 128;

TPixelRect RectOf(const StaticImage& image) {
    StaticImage placed = image; // its position is read through non-const calls
    const int width = image.mTexture ? image.mTexture->GetWidth() : 0;
    return {static_cast<int>(placed.GetX()), static_cast<int>(placed.GetY()), width, image.GetHeight()};
}

// A clue number as drawn: raised above its place.
TPixelRect DrawnRect(const TMosaicNumberItem& number) {
    TPixelRect drawn = number.rect;
    drawn.y -= MosaicLayout_t::kClueRaise;
    drawn.h += MosaicLayout_t::kClueRaise;
    return drawn;
}

class ScreenTourLayoutTest : public MapScreensTest {
protected:
    static void AddControl(std::vector<TNamedRect>& controls, const TMyWindow* window, const std::string& name) {
        if (window == nullptr) {
            return;
        }
        const auto [x, y] = window->GetAbsolutePosition();
        controls.push_back({name, {x, y, window->GetWidth(), window->GetHeight()}});
    }

    // The first level started from the map and in play.
    void PlayTheFirstLevel() {
        StartWithPlayer("Anna Lindqvist");
        MarkMapTipsSeen();
        ShowMapScreen();
        Frames(kFaderFrames);
        TMapWindow* map = TopScreen<TMapWindow>();
        ASSERT_NE(map, nullptr);
        const TMapLevelPlate& plate = *map->GetPlates().at(0);
        ClickAt(plate.x + plate.width / 2, plate.y + plate.height / 2);
        ASSERT_TRUE(WaitForPlay());
    }

    // Every control the game screen can show, each list at its longest.
    static std::vector<TNamedRect> GameScreenControls() {
        TBoardMahjong* controller = Controller();
        std::vector<TNamedRect> controls;
        AddControl(controls, controller->GetHintButton(), "hintbtn");
        AddControl(controls, controller->GetMenuButton(), "menubtn");
        AddControl(controls, controller->GetTimerLabel(), "TimerValueLbl");
        AddControl(controls, controller->GetColourIndicator(), "imagecolor");
        for (size_t i = 0; i < controller->GetColourButtons().size(); ++i) {
            AddControl(controls, controller->GetColourButtons()[i],
                       FormatString("mosaiccolor%d", static_cast<int>(i + 1)));
        }
        for (size_t i = 0; i < controller->GetMistakeMarks().size(); ++i) {
            AddControl(controls, controller->GetMistakeMarks()[i],
                       FormatString("mosaicerror%d", static_cast<int>(i + 1)));
        }
        return controls;
    }

    // The pixels of a rectangle of the frame drawn so far, one ARGB value each, row by row.
    static std::vector<uint32_t> ReadRect(const TPixelRect& rect) {
        std::vector<uint32_t> pixels(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
        const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
        EXPECT_EQ(SDL_RenderReadPixels(GetSDLRenderer(), &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rect.w * 4),
                  0);
        return pixels;
    }

    // Every level of both sets loaded into a board at its own origin, with its stage.
    static int
    ForEachShippedLevel(const std::function<void(const TStageInfo&, const TLevelInfoMosaic&, MosaicLayout_t&)>& check) {
        int levels = 0;
        for (int set : {kMainLevelSet, kSecondLevelSet}) {
            for (const auto& stage : GetStageList(set).mStages) {
                for (const auto& level : stage->mLevels) {
                    MosaicLayout_t board;
                    board.SetGridOrigin(level->mStartX != 0 ? level->mStartX : TBoardMahjong::kDefaultOriginX,
                                        level->mStartY != 0 ? level->mStartY : TBoardMahjong::kDefaultOriginY);
                    if (!board.Load(level->mFileName, false)) {
                        ADD_FAILURE() << level->mFileName << " does not load";
                        continue;
                    }
                    ++levels;
                    check(*stage, *level, board);
                }
            }
        }
        return levels;
    }

    // Each clue number of a board, drawn colour by colour over the clue strips, with the rectangle of the
    // pixels its drawing changes within its place (empty when it changes none).
    static void ForEachClueInk(
        MosaicLayout_t& board,
        const std::function<void(const TMosaicColorInfo&, const TMosaicNumberItem&, const TPixelRect&)>& check) {
        TMosaicBoard& rules = board.GetBoard();
        for (size_t index = 0; index < rules.GetColourRecords().size(); ++index) {
            const TMosaicColorInfo& record = rules.GetColourRecords()[index];
            SDL_RenderClear(GetSDLRenderer());
            board.DrawClueBackgrounds(1.0f);
            const std::vector<uint32_t> bare = ReadRect(kScreen);
            board.DrawClueNumbers(static_cast<int>(index), 1.0f);
            const std::vector<uint32_t> drawn = ReadRect(kScreen);
            for (const TAxis axis : {kRows, kColumns}) {
                for (const auto& line : record.numbers[axis]) {
                    for (const TMosaicNumberItem& number : line) {
                        const TPixelRect place = DrawnRect(number);
                        int left = kScreen.w;
                        int top = kScreen.h;
                        int right = -1;
                        int bottom = -1;
                        for (int y = std::max(0, place.y); y < std::min(kScreen.h, place.y + place.h); ++y) {
                            for (int x = std::max(0, place.x); x < std::min(kScreen.w, place.x + place.w); ++x) {
                                const size_t i = static_cast<size_t>(y * kScreen.w + x);
                                if (drawn[i] != bare[i]) {
                                    left = std::min(left, x);
                                    top = std::min(top, y);
                                    right = std::max(right, x);
                                    bottom = std::max(bottom, y);
                                }
                            }
                        }
                        const TPixelRect ink = right < 0 ? TPixelRect{place.x, place.y, 0, 0}
                                                         : TPixelRect{left, top, right - left + 1, bottom - top + 1};
                        check(record, number, ink);
                    }
                }
            }
        }
    }

    // The alpha of an image as it covers each pixel of the screen: drawn over black and over white, the
    // difference is what shows through it.
    static std::vector<uint8_t> DrawnAlpha(StaticImage& image) {
        Uint8 saved[4] = {};
        SDL_GetRenderDrawColor(GetSDLRenderer(), &saved[0], &saved[1], &saved[2], &saved[3]);
        std::vector<uint32_t> over[2];
        for (int shade = 0; shade < 2; ++shade) {
            const Uint8 level = shade == 0 ? 0 : 255;
            SDL_SetRenderDrawColor(GetSDLRenderer(), level, level, level, 255);
            SDL_RenderClear(GetSDLRenderer());
            image.Draw(1.0f);
            over[shade] = ReadRect(kScreen);
        }
        SDL_SetRenderDrawColor(GetSDLRenderer(), saved[0], saved[1], saved[2], saved[3]);
        std::vector<uint8_t> alpha(over[0].size());
        for (size_t i = 0; i < alpha.size(); ++i) {
            const int through =
                static_cast<int>((over[1][i] >> 8) & 0xFFu) - static_cast<int>((over[0][i] >> 8) & 0xFFu);
            alpha[i] = static_cast<uint8_t>(std::clamp(255 - through, 0, 255));
        }
        return alpha;
    }
};

TEST_F(ScreenTourLayoutTest, NoControlCoversTheCluesOrCellsOfAnyLevel) {
    PlayTheFirstLevel();
    const std::vector<TNamedRect> controls = GameScreenControls();
    ASSERT_GE(controls.size(), 6u);

    const int levels =
        ForEachShippedLevel([&](const TStageInfo&, const TLevelInfoMosaic& level, const MosaicLayout_t& board) {
            const TMosaicBoard& rules = board.GetBoard();
            std::vector<TNamedRect> parts = {{"the grid",
                                              {rules.GetGeometry().originX, rules.GetGeometry().originY,
                                               rules.GetPixelWidth(), rules.GetPixelHeight()}}};
            for (const TMosaicColorInfo& record : rules.GetColourRecords()) {
                for (const TAxis axis : {kRows, kColumns}) {
                    for (const auto& line : record.numbers[axis]) {
                        for (const TMosaicNumberItem& number : line) {
                            parts.push_back({FormatString("colour %d's clue %d at %d, %d", record.colour, number.value,
                                                          number.rect.x, number.rect.y),
                                             DrawnRect(number)});
                        }
                    }
                }
            }
            for (const TNamedRect& control : controls) {
                for (const TNamedRect& part : parts) {
                    EXPECT_FALSE(Overlap(control.rect, part.rect))
                        << level.mFileName << ": " << control.name << " covers " << part.name;
                }
            }
        });
    EXPECT_GT(levels, 0);
}

TEST_F(ScreenTourLayoutTest, EachLevelsFrameHoldsItsGridAndWholeClueStripsClearOfTheEdgesAndControls) {
    PlayTheFirstLevel();
    std::vector<TNamedRect> controls = GameScreenControls();
    const TMyWindow* screen = TMyWindowManager::Get()->FindById(kGameScreenId);
    ASSERT_NE(screen, nullptr);
    AddControl(controls, screen->FindChildByName("imageback"), "the side panel");
    ASSERT_GE(controls.size(), 7u);
    const TPixelRect room = Grown(kScreen, -kBoardMargin);

    const int levels =
        ForEachShippedLevel([&](const TStageInfo& stage, const TLevelInfoMosaic& level, const MosaicLayout_t& board) {
            SCOPED_TRACE(level.mFileName);
            TMapFrame* frame = FindMapFrame(level.mFrame.empty() ? stage.mFrame : level.mFrame);
            ASSERT_NE(frame, nullptr);
            // A level start loads only its own frame.
            LoadMapFrameImages(*frame);
            ASSERT_TRUE(frame->mFrameImage.mTexture);
            const TPixelRect frameRect = {frame->mX, frame->mY, frame->mFrameImage.mTexture->GetWidth(),
                                          frame->mFrameImage.GetHeight()};
            EXPECT_TRUE(Contains(room, frameRect))
                << "frame at " << frameRect.x << ", " << frameRect.y << " size " << frameRect.w << " x " << frameRect.h;
            for (const TNamedRect& control : controls) {
                EXPECT_FALSE(Overlap(Grown(frameRect, kBoardMargin), control.rect))
                    << control.name << " within " << kBoardMargin << " pixels of the frame";
            }

            const TMosaicBoard& rules = board.GetBoard();
            EXPECT_TRUE(Contains(frameRect, {rules.GetGeometry().originX, rules.GetGeometry().originY,
                                             rules.GetPixelWidth(), rules.GetPixelHeight()}))
                << "the grid";
            for (int list = 0; list < MosaicLayout_t::kClueBackCount; ++list) {
                for (const StaticImage& back : board.GetClueBacks(static_cast<MosaicLayout_t::TClueBack>(list))) {
                    const TPixelRect rect = RectOf(back);
                    EXPECT_TRUE(Contains(frameRect, rect)) << back.mImageName << " at " << rect.x << ", " << rect.y
                                                           << " size " << rect.w << " x " << rect.h;
                }
            }
            // Every number within the frame, over its strip, on paper.
            for (const TMosaicColorInfo& record : rules.GetColourRecords()) {
                for (const TAxis axis : {kRows, kColumns}) {
                    const auto& strips =
                        board.GetClueBacks(axis == kRows ? MosaicLayout_t::kRowBacks : MosaicLayout_t::kColumnBacks);
                    for (const auto& line : record.numbers[axis]) {
                        for (const TMosaicNumberItem& number : line) {
                            const TPixelRect drawn = DrawnRect(number);
                            const int x = drawn.x + drawn.w / 2;
                            const int y = drawn.y + drawn.h / 2;
                            const std::string what =
                                FormatString("colour %d's clue %d at %d, %d", record.colour, number.value, x, y);
                            EXPECT_TRUE(Contains(frameRect, drawn)) << what;
                            int alpha = -1;
                            for (const StaticImage& strip : strips) {
                                const TPixelRect rect = RectOf(strip);
                                if (Contains(rect, {x, y, 1, 1})) {
                                    ASSERT_TRUE(strip.mTexture->HasAlphaMap()) << strip.mImageName;
                                    alpha = strip.mTexture->GetAlphaAt(x - rect.x, y - rect.y);
                                }
                            }
                            EXPECT_GE(alpha, kLeastPaperAlpha)
                                << what << (alpha < 0 ? " off its strip" : " on thin paper");
                        }
                    }
                }
            }
        });
    EXPECT_GT(levels, 0);
}

// Clue digits read at a glance: on a board whose cells are 30 pixels or more, at least 16 pixels tall,
// and never less than half a cell on smaller ones. Measured on the screen: the rows a number's drawing
// changes over its strip.
TEST_F(ScreenTourLayoutTest, ClueDigitsAreTallEnoughForTheirCells) {
    PlayTheFirstLevel();
    int numbers = 0;
    ForEachShippedLevel([&](const TStageInfo&, const TLevelInfoMosaic& level, MosaicLayout_t& board) {
        SCOPED_TRACE(level.mFileName);
        const TMosaicCell& cell = board.GetBoard().GetCell(0, 0);
        const int pitch = std::min(cell.w, cell.h);
        const int least = pitch >= 30 ? 16 : (pitch + 1) / 2;
        ForEachClueInk(board,
                       [&](const TMosaicColorInfo& record, const TMosaicNumberItem& number, const TPixelRect& ink) {
                           ++numbers;
                           EXPECT_GE(ink.h, least)
                               << "colour " << record.colour << "'s clue " << number.value << " at " << number.rect.x
                               << ", " << number.rect.y << " beside cells of " << pitch << " pixels";
                       });
    });
    EXPECT_GT(numbers, 0);
}

// No clue digit touches its frame's border: no pixel of the border lies within kBorderClearance pixels of
// a digit's ink. A border as near as the digits of a stack stand to one another makes the top digit of a
// tall stack read as part of the border rather than of its stack.
TEST_F(ScreenTourLayoutTest, ClueDigitsKeepClearOfTheFramesBorder) {
    constexpr int kBorderClearance = 4;
    // The border's anti-aliased fringe, fainter than this, does not read as the border.
    constexpr int kFaintestBorderAlpha = 64;
    PlayTheFirstLevel();
    int numbers = 0;
    ForEachShippedLevel([&](const TStageInfo& stage, const TLevelInfoMosaic& level, MosaicLayout_t& board) {
        SCOPED_TRACE(level.mFileName);
        TMapFrame* frame = FindMapFrame(level.mFrame.empty() ? stage.mFrame : level.mFrame);
        ASSERT_NE(frame, nullptr);
        LoadMapFrameImages(*frame);
        ASSERT_TRUE(frame->mFrameImage.mTexture);
        const std::vector<uint8_t> border = DrawnAlpha(frame->mFrameImage);
        ForEachClueInk(
            board, [&](const TMosaicColorInfo& record, const TMosaicNumberItem& number, const TPixelRect& ink) {
                ++numbers;
                const TPixelRect around = Grown(ink, kBorderClearance);
                int closest = -1;
                for (int y = std::max(0, around.y); y < std::min(kScreen.h, around.y + around.h); ++y) {
                    for (int x = std::max(0, around.x); x < std::min(kScreen.w, around.x + around.w); ++x) {
                        const int distance =
                            std::max({ink.x - x, x - (ink.x + ink.w - 1), ink.y - y, y - (ink.y + ink.h - 1)});
                        if (border[static_cast<size_t>(y * kScreen.w + x)] >= kFaintestBorderAlpha &&
                            (closest < 0 || distance < closest)) {
                            closest = distance;
                        }
                    }
                }
                EXPECT_LT(closest, 0) << "colour " << record.colour << "'s clue " << number.value << " at "
                                      << number.rect.x << ", " << number.rect.y << ": the frame's border " << closest
                                      << " pixels from its ink";
            });
    });
    EXPECT_GT(numbers, 0);
}

// Relative luminance of an ARGB pixel, and the contrast of two.
double Luminance(uint32_t argb) {
    double sum = 0;
    const double weights[3] = {0.0722, 0.7152, 0.2126};
    for (int channel = 0; channel < 3; ++channel) {
        const double c = static_cast<double>((argb >> (8 * channel)) & 0xFFu) / 255.0;
        sum += weights[channel] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every fifth row and column boundary of a board reads as a group line: the frame's back under the grid
// shows in the gap after every fifth line in ink, and stands out from the seams between the other cells.
TEST_F(ScreenTourLayoutTest, EveryFifthLineOfEachBoardIsAGroupLineAboveThePlainSeams) {
    PlayTheFirstLevel();
    constexpr double kLeastGroupContrast = 3.0;
    int groups = 0;
    ForEachShippedLevel([&](const TStageInfo& stage, const TLevelInfoMosaic& level, MosaicLayout_t& board) {
        SCOPED_TRACE(level.mFileName);
        const TMosaicBoard& rules = board.GetBoard();
        if (rules.GetCols() <= 5 && rules.GetRows() <= 5) {
            return;
        }
        TMapFrame* frame = FindMapFrame(level.mFrame.empty() ? stage.mFrame : level.mFrame);
        ASSERT_NE(frame, nullptr);
        LoadMapFrameImages(*frame);
        SDL_RenderClear(GetSDLRenderer());
        frame->mBackImage.Draw(1.0f);
        board.DrawCells();
        const std::vector<uint32_t> screen = ReadRect(kScreen);
        const auto at = [&](int x, int y) { return screen[static_cast<size_t>(y * kScreen.w + x)]; };
        // The middle of the first row's and the first column's cells, across each boundary.
        const TMosaicCell& first = rules.GetCell(0, 0);
        const int midY = first.y + first.h / 2;
        const int midX = first.x + first.w / 2;
        if (rules.GetCols() > 5) {
            const int seam = rules.GetCell(0, 1).x - 1;
            const int group = rules.GetCell(0, 5).x - 1;
            ++groups;
            EXPECT_GE(Contrast(at(group, midY), at(seam, midY)), kLeastGroupContrast)
                << "the column group line at x " << group << " against the seam at x " << seam;
        }
        if (rules.GetRows() > 5) {
            const int seam = rules.GetCell(1, 0).y - 1;
            const int group = rules.GetCell(5, 0).y - 1;
            ++groups;
            EXPECT_GE(Contrast(at(midX, group), at(midX, seam)), kLeastGroupContrast)
                << "the row group line at y " << group << " against the seam at y " << seam;
        }
    });
    EXPECT_GT(groups, 0);
}

// The bonus-time count, at two digits and at three, stands in its badge's dark slot with air around it:
// every pixel of the badge within kAir pixels of the count's digits is the slot's fill (within
// kFillTolerance of the badge's colour under the middle of the count), never its ring, the panel or the
// badge's words.
TEST_F(ScreenTourLayoutTest, TheComboCountStandsInItsSlotWithAirAround) {
    constexpr int kAir = 4;
    constexpr int kFillTolerance = 16;
    PlayTheFirstLevel();
    for (const int count : {EffectBonusTime::kFirstCount, 10, 88, 100, 888}) {
        SCOPED_TRACE(FormatString("count %d", count));
        EffectBonusTime effect(EffectBonusTime::TLayout{}, nullptr);
        while (effect.GetCount() < count) {
            effect.AddCount();
        }
        // Flown in and fully shown.
        for (int step = 0; step < 20; ++step) {
            effect.Update(0.05f);
        }
        SDL_RenderClear(GetSDLRenderer());
        effect.DrawEffect();
        const std::vector<uint32_t> drawn = ReadRect(kScreen);
        TCadrImage badge = effect.GetAnimation();
        SDL_RenderClear(GetSDLRenderer());
        badge.Draw(1.0f);
        const std::vector<uint32_t> bare = ReadRect(kScreen);

        TPixelRect ink = {kScreen.w, kScreen.h, 0, 0};
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < kScreen.h; ++y) {
            for (int x = 0; x < kScreen.w; ++x) {
                const size_t i = static_cast<size_t>(y * kScreen.w + x);
                if (drawn[i] != bare[i]) {
                    ink.x = std::min(ink.x, x);
                    ink.y = std::min(ink.y, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, 0) << "no count drawn";
        ink.w = right - ink.x + 1;
        ink.h = bottom - ink.y + 1;
        const auto at = [&](int x, int y) { return bare[static_cast<size_t>(y * kScreen.w + x)]; };
        const uint32_t fill = at(ink.x + ink.w / 2, ink.y + ink.h / 2);
        const TPixelRect around = Grown(ink, kAir);
        int strays = 0;
        std::string first;
        for (int y = std::max(0, around.y); y < std::min(kScreen.h, around.y + around.h); ++y) {
            for (int x = std::max(0, around.x); x < std::min(kScreen.w, around.x + around.w); ++x) {
                int apart = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    apart = std::max(apart, std::abs(static_cast<int>((at(x, y) >> shift) & 0xFFu) -
                                                     static_cast<int>((fill >> shift) & 0xFFu)));
                }
                if (apart > kFillTolerance) {
                    first = strays++ == 0 ? FormatString("%d, %d", x, y) : first;
                }
            }
        }
        EXPECT_EQ(strays, 0) << "pixels other than the slot's fill around the digits at " << ink.x << ", " << ink.y
                             << " size " << ink.w << " x " << ink.h << ", the first at " << first;
    }
}

} // namespace
