#include "screen_checks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/app_config.h"
#include "app/display_modes.h"
#include "app/frame_clear.h"
#include "app/renderer.h"
#include "app/string_utils.h"
#include "graphics/font_image.h"
#include "shell/main_loop.h"
#include "windows/button.h"
#include "windows/text_label.h"
#include "windows/window_manager.h"

namespace harness {

namespace {

std::string PathOf(const TMyWindow* window, const std::string& parentPath) {
    const std::string name = window->mName.empty() ? FormatString("#%d", window->mId) : window->mName;
    return parentPath.empty() ? name : parentPath + "/" + name;
}

void CheckLabel(TSimpleTextImage* label, const std::string& path, std::vector<std::string>& found) {
    TMyFont* font = label->GetFont();
    if (label->mText.empty() || font == nullptr || label->mWidth <= 0) {
        return;
    }
    const std::string text = ToUtf8(label->mText);
    if (label->mWrapped) {
        const int used = label->MeasureWrapped(label->mWidth, label->mText);
        if (used > label->mHeight) {
            found.push_back(FormatString("%s: \"%s\" needs %d px of height, the box has %d", path.c_str(), text.c_str(),
                                         used, label->mHeight));
        }
        return;
    }
    const int width = font->GetTextWidthW(label->mText);
    if (width > label->mWidth) {
        found.push_back(
            FormatString("%s: \"%s\" is %d px wide, the box %d", path.c_str(), text.c_str(), width, label->mWidth));
    }
}

void Walk(TMyWindow* window, const std::string& parentPath, std::vector<std::string>& found) {
    if (window == nullptr || !window->mShown) {
        return;
    }
    const std::string path = PathOf(window, parentPath);
    if (window->GetType() == kWindowKindLabel) {
        CheckLabel(static_cast<TSimpleTextImage*>(window), path, found);
    }
    // A button draws its caption itself (a check box's beside it), so the caption is no child to walk.
    if (window->GetType() == kWindowKindButton) {
        auto* button = static_cast<TMyButton*>(window);
        if (button->GetCaption() != nullptr && !button->mTextAsHint) {
            CheckLabel(button->GetCaption(), path + "/caption", found);
        }
    }
    for (TMyWindow* child : window->mChildren) {
        Walk(child, path, found);
    }
}

struct TShownText {
    TSimpleTextImage* label;
    std::string path;
};

void CollectTexts(TMyWindow* window, const std::string& parentPath, std::vector<TShownText>& found) {
    if (window == nullptr || !window->mShown) {
        return;
    }
    const std::string path = PathOf(window, parentPath);
    if (window->GetType() == kWindowKindLabel && !static_cast<TSimpleTextImage*>(window)->mText.empty()) {
        found.push_back({static_cast<TSimpleTextImage*>(window), path});
    }
    if (window->GetType() == kWindowKindButton) {
        auto* button = static_cast<TMyButton*>(window);
        if (button->GetCaption() != nullptr && !button->mTextAsHint && !button->GetCaption()->mText.empty()) {
            found.push_back({button->GetCaption(), path + "/caption"});
        }
    }
    for (TMyWindow* child : window->mChildren) {
        CollectTexts(child, path, found);
    }
}

// Relative luminance of an ARGB pixel.
double Luminance(uint32_t argb) {
    double sum = 0;
    const double weights[3] = {0.0722, 0.7152, 0.2126}; // blue, green, red
    for (int channel = 0; channel < 3; ++channel) {
        const double c = static_cast<double>((argb >> (8 * channel)) & 0xFFu) / 255.0;
        sum += weights[channel] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The output's pixels as 32-bit ARGB, row after row; empty when they cannot be read.
std::vector<uint32_t> ReadOutput(int& width, int& height) {
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return {};
    }
    // The whole output, bars included: a frame may leave the viewport on the picture area.
    SDL_RenderSetViewport(renderer, nullptr);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) {
        return {};
    }
    return pixels;
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        largest = std::max(largest, std::abs(difference));
    }
    return largest;
}

// Presents, twice, a frame in a colour no screen uses, then draws nothing: whichever buffer a renderer
// gives back after a present (on an accelerated one its pixels are undefined), it does not hold the
// plain frame, so a frame that keeps anything from before its own draws shows.
void PresentAFrameNoScreenShows(SDL_Renderer* renderer) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    for (int present = 0; present < 2; ++present) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

} // namespace

std::vector<uint32_t> ReadFramePixels(int& width, int& height) {
    return ReadOutput(width, height);
}

FrameDifference CompareWithPlainFrame() {
    FrameDifference result;
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer == nullptr) {
        result.failure = "no renderer";
        return result;
    }
    const bool shortcuts = AreDrawShortcutsOn();
    SetDrawShortcuts(false);
    DrawWholeFrame();
    int width = 0, height = 0;
    const std::vector<uint32_t> plain = ReadOutput(width, height);
    SetDrawShortcuts(true);
    // Twice: the first frame fills the cached layers, the second is drawn from them.
    for (int frame = 0; frame < 2; ++frame) {
        PresentAFrameNoScreenShows(renderer);
        DrawWholeFrame();
        const std::vector<uint32_t> drawn = ReadOutput(width, height);
        if (plain.empty() || plain.size() != drawn.size()) {
            result.failure = "the output could not be read";
            break;
        }
        for (size_t i = 0; i < plain.size(); ++i) {
            const int difference = ChannelDifference(plain[i], drawn[i]);
            if (difference == 0) {
                continue;
            }
            if (result.pixels++ == 0) {
                result.firstX = static_cast<int>(i % static_cast<size_t>(width));
                result.firstY = static_cast<int>(i / static_cast<size_t>(width));
            }
            result.largest = std::max(result.largest, difference);
        }
    }
    SetDrawShortcuts(shortcuts);
    return result;
}

static bool NeedsShortcut(TDrawShortcut shortcut, TDrawShortcut other) {
    return (shortcut == TDrawShortcut::kScaledPart && other == TDrawShortcut::kKeptScaled) ||
           (shortcut == TDrawShortcut::kMiddleShot && other == TDrawShortcut::kOpaqueMiddle);
}

std::vector<ShortcutDifference> CompareEachShortcutWithPlainFrame() {
    std::vector<ShortcutDifference> found;
    int width = 0, height = 0;
    SDL_Renderer* renderer = GetSDLRenderer();
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return found;
    }
    SetDrawShortcutsOnEveryRenderer(true);
    for (int i = 0; i < static_cast<int>(TDrawShortcut::kCount); ++i) {
        const auto shortcut = static_cast<TDrawShortcut>(i);
        for (int k = 0; k < static_cast<int>(TDrawShortcut::kCount); ++k) {
            const auto other = static_cast<TDrawShortcut>(k);
            SetDrawShortcutOn(other, other == shortcut || NeedsShortcut(shortcut, other));
        }
        // A frame first, so what the shortcut keeps from frame to frame (a shot of a still page) is made.
        DrawWholeFrame();
        found.push_back({shortcut, 2L * width * height, CompareWithPlainFrame()});
    }
    for (int k = 0; k < static_cast<int>(TDrawShortcut::kCount); ++k) {
        SetDrawShortcutOn(static_cast<TDrawShortcut>(k), true);
    }
    SetDrawShortcutsOnEveryRenderer(false);
    return found;
}

std::vector<std::string> LabelsThatDoNotFit(TMyWindow* root) {
    std::vector<std::string> found;
    Walk(root, "", found);
    return found;
}

std::vector<std::string> LabelsThatDoNotFit() {
    std::vector<std::string> found;
    TMyWindowManager* manager = TMyWindowManager::Get();
    for (const auto* list : {&manager->GetScreens(), &manager->GetPopups()}) {
        for (TMyWindow* window : *list) {
            Walk(window, "", found);
        }
    }
    return found;
}

std::vector<std::string> TextsBelowContrast(double least) {
    // The texts of the window in front: a dialog dims what lies behind it, and that is not to be read.
    std::vector<TShownText> texts;
    TMyWindowManager* manager = TMyWindowManager::Get();
    const auto& front = manager->GetPopups().empty() ? manager->GetScreens() : manager->GetPopups();
    if (!front.empty()) {
        CollectTexts(front.back(), "", texts);
    }
    int width = 0, height = 0;
    DrawWholeFrame();
    const std::vector<uint32_t> shown = ReadOutput(width, height);
    std::vector<bool> wasShown;
    for (const TShownText& text : texts) {
        wasShown.push_back(text.label->mShown);
        text.label->mShown = false;
    }
    DrawWholeFrame();
    const std::vector<uint32_t> bare = ReadOutput(width, height);
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i].label->mShown = wasShown[i];
    }
    std::vector<std::string> found;
    if (shown.empty() || shown.size() != bare.size()) {
        return {"the output could not be read"};
    }
    for (const TShownText& text : texts) {
        const TSimpleTextImage& label = *text.label;
        // A caption has no parent: its place is the one its button gave it for the last frame.
        const auto [x, y] = label.GetAbsolutePosition();
        const int left = std::max(0, x);
        const int top = std::max(0, y);
        const int right = std::min(width, x + label.mWidth);
        const int bottom = std::min(height, y + label.mHeight);
        // The pixels the text changes, most changed first: the glyphs' cores carry the text's colour.
        std::vector<std::pair<int, size_t>> changed;
        std::vector<double> background;
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) {
                const size_t i = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
                background.push_back(Luminance(bare[i]));
                const int difference = ChannelDifference(shown[i], bare[i]);
                if (difference > 24) {
                    changed.emplace_back(difference, i);
                }
            }
        }
        // Too few pixels to be a readable text (a fading or clipped label): nothing to judge.
        if (changed.size() < 12) {
            continue;
        }
        std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<double> ink;
        for (size_t k = 0; k < std::max<size_t>(1, changed.size() / 3); ++k) {
            ink.push_back(Luminance(shown[changed[k].second]));
        }
        const double a = Median(ink);
        const double b = Median(background);
        const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        if (contrast < least) {
            found.push_back(
                FormatString("%s: \"%s\" %.2f : 1", text.path.c_str(), ToUtf8(label.mText).c_str(), contrast));
        }
    }
    return found;
}

bool SaveShotIfAsked(const std::string& name) {
    const char* folder = std::getenv("VERDANEL_SHOTS_DIR");
    if (folder == nullptr || *folder == '\0') {
        return true;
    }
    SDL_Renderer* renderer = GetSDLRenderer();
    int width = 0;
    int height = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    // The whole output, bars included: the frame leaves the viewport on the design area.
    SDL_RenderSetViewport(renderer, nullptr);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        return false;
    }
    const std::string path = std::string(folder) + "/" + name + ".png";
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

void UseWindowSized(int width, int height) {
    TAppConfig::Get()->SetDisplayMode(width, height, false);
    // The renderer learns the new size from the window events.
    SDL_PumpEvents();
    RefreshRenderScale();
}

} // namespace harness
