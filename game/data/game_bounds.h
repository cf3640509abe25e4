#pragma once

#include <cstddef>

// Bounds of the game's numbers from its data files and the profile, far beyond anything a level uses.
// A value beyond them is held at the bound with a log line (app/data_bounds.h).

// Seconds: a hint's recharge and its slider's range, the seconds allowed per cell, a level's time. A day.
constexpr int kMaxDataSeconds = 86400;
// Mistakes a level allows and the range of their slider; the game screen shows one mark per mistake.
constexpr int kMaxMistakes = 9999;

// Entries of the game's data files. The shipped files have at most a few dozen of each; beyond a bound the
// rest of the list is refused with one log line, so a file at every bound loads within seconds.
// Stages of each level set in stages.xml, and levels of one stage: each level keeps a record of its own.
constexpr size_t kMostStages = 256;
constexpr size_t kMostStageLevels = 256;
// Map frames, backgrounds, tileset defaults and rewards of stages.xml, rewards of rewards.xml.
constexpr size_t kMostCatalogueEntries = 4096;
// Tilesets of the catalogue, each a file read at start-up; tiles and number shapes of one tileset.
constexpr size_t kMostTilesets = 1024;
constexpr size_t kMostTiles = 4096;
// Number fonts of one tileset: one label each.
constexpr size_t kMostTilesetFonts = 64;
// Presets and colours of settings.xml.
constexpr size_t kMostSettingsEntries = 1024;
// Pages of the help book, and texts, images and animations of one page.
constexpr size_t kMostHelpPages = 1024;
constexpr size_t kMostHelpPageItems = 256;
// Lines of a level layout: a board has at most 256 rows.
constexpr size_t kMostLayoutLines = 256;
// Objects, generators and effectors of a level's scene, each kind.
constexpr size_t kMostSceneEntries = 4096;
// Time entries of a difficulty record, one for each kind of puzzle it times: the presets give nine, and the
// profile keeps the copy of a preset. Each is looked up by a walk of the list at every level's start.
constexpr int kMaxTimeEntries = 1000;
