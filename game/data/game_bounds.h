#pragma once
// Bounds of the game's numbers from its data files and the profile, far beyond anything a level uses.
// A value beyond them is held at the bound with a log line (app/data_bounds.h).

// Seconds: a hint's recharge and its slider's range, the seconds allowed per cell, a level's time. A day.
constexpr int kMaxDataSeconds = 86400;
// Mistakes a level allows and the range of their slider; the game screen shows one mark per mistake.
constexpr int kMaxMistakes = 9999;
// Time entries of a difficulty record, one for each kind of puzzle it times: the presets give nine, and the
// profile keeps the copy of a preset. Each is looked up by a walk of the list at every level's start.
constexpr int kMaxTimeEntries = 1000;
