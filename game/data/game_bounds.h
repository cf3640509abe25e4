#pragma once
// Bounds of the game's numbers from its data files and the profile, far beyond anything a level uses.
// A value beyond them is held at the bound with a log line (app/data_bounds.h).

// Seconds: a hint's recharge and its slider's range, the seconds allowed per cell, a level's time. A day.
constexpr int kMaxDataSeconds = 86400;
// Mistakes a level allows and the range of their slider; the game screen shows one mark per mistake.
constexpr int kMaxMistakes = 9999;
