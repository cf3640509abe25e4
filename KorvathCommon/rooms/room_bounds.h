#pragma once
// Bounds of the numbers room and effector descriptions give, far beyond anything a scene uses. A value
// beyond one is held at it with a log line (app/data_bounds.h).

#include "app/data_bounds.h"
#include "app/whole_numbers.h"

// Positions, sizes and values of animated properties: within 2^29, so sums of a few stay inside int.
constexpr float kFarPixels = static_cast<float>(kFarBeyondAnyUse);
// Changes a random effector makes in one cycle: each one adds two keys to every listed track.
constexpr int kMostRandomChanges = 10000;
// Frames of a strip: as many as a frame strip holds (graphics/cadr_image.cpp).
constexpr int kMostStripFrames = 4096;
