#pragma once
// Bounds of the numbers room and effector descriptions give, far beyond anything a scene uses. A value
// beyond one is held at it with a log line (app/data_bounds.h).

#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"

// Changes a random effector makes in one cycle: each one adds two keys to every listed track.
constexpr int kMostRandomChanges = 10000;
// Frames of a strip: as many as a frame strip holds (graphics/cadr_image.cpp).
constexpr int kMostStripFrames = 4096;
