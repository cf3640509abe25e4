#pragma once
// Checks over whatever the window manager shows: labels whose text does not fit, and screenshots for
// the people who look at the game.

#include <cstdint>
#include <string>
#include <vector>

#include "app/frame_clear.h"

class TMyWindow;

namespace harness {

// Every shown label (screens and popups, at any depth) whose text, measured in its font, is wider
// than its box on one line, or taller than its box when wrapped: one line per label naming the window
// path, the text and the sizes. Labels without a width are laid out around a point and not checked.
std::vector<std::string> LabelsThatDoNotFit();
std::vector<std::string> LabelsThatDoNotFit(TMyWindow* root);

// Every shown label and button caption of the window in front (the last popup, else the last screen)
// whose text stands out from the picture under it by less than
// least : 1 (the contrast of relative luminances). The text's colour is read where drawing the text
// changes the frame most; its background is the frame drawn without any text, over the label's box.
// One line per label naming the window path, the text and the contrast found.
std::vector<std::string> TextsBelowContrast(double least);

// With VERDANEL_SHOTS_DIR set, the renderer's current picture saved as <dir>/<name>.png; without it,
// nothing. False when a picture was asked for and could not be written.
bool SaveShotIfAsked(const std::string& name);

// How a frame the main loop draws differs from the same frame drawn the plain way (the output cleared
// whole, every layer drawn from its images): the largest difference of one colour channel, how many
// pixels differ at all, and the first of them. Before the loop's frame, frames of a colour no screen
// uses are presented, and the loop's frame is drawn over what the present left, so a clear left out
// where the picture is not covered, or anything taken from the output before the frame's own draws,
// shows; it is drawn twice, so the second comes from the layers the first cached, and both count.
struct FrameDifference {
    int largest = 0;
    long pixels = 0;
    int firstX = -1;
    int firstY = -1;
    // Empty, or why nothing could be compared.
    std::string failure;
};
FrameDifference CompareWithPlainFrame();

// Each drawing shortcut alone (with the one it works inside: the kept copy for the cut part, the panel's
// middle for the shot), on whatever renderer draws, compared as above: the pixels compared (both
// frames) and how they differ. Every shortcut is on again afterwards.
struct ShortcutDifference {
    TDrawShortcut shortcut;
    long compared = 0;
    FrameDifference difference;
};
std::vector<ShortcutDifference> CompareEachShortcutWithPlainFrame();
// The output's pixels as 32-bit ARGB, row after row, as the last frame left them; empty when they
// cannot be read.
std::vector<uint32_t> ReadFramePixels(int& width, int& height);

// After start-up: the window that size, windowed, with the render scale that follows from it.
void UseWindowSized(int width, int height);

} // namespace harness
