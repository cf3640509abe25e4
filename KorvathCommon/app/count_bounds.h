#pragma once
// Bounds of the counts of things a data file makes, in one place. Far beyond anything the shipped data and
// the example rooms use, and small enough that a file reaching every one of them loads in a few seconds and
// a few hundred megabytes in the sanitized build.

// What one room file (with its pockets and animation files) may make. Things beyond a bound are refused,
// with one log line for the file (rooms/file_counts.h).
// Objects at any depth: an object with nothing to draw still takes a few kilobytes.
constexpr int kMostRoomObjects = 20000;
// Particle objects among them: each carries its emitter's particle array of some 44 KB.
constexpr int kMostParticleObjects = 256;
constexpr int kMostPockets = 1000;
// Effectors of the file and the copies made for the objects that share one.
constexpr int kMostEffectors = 20000;
// Keys of those effectors and copies, and of a single effector.
constexpr int kMostEffectorKeys = 200000;
constexpr int kMostAnimFiles = 64;
constexpr int kMostItemsLists = 1000;
// Entries of all the file's items lists, reserve entries included.
constexpr int kMostListItems = 20000;
constexpr int kMostItemsToFind = 20000;

// Texture rectangles of a particle description: each particle object keeps its own list.
constexpr int kMostTextureRects = 1024;
// Paths of a trajectories file: each keeps its points and a place in the set's index by name.
constexpr int kMostSplinePaths = 65536;
// Pictures of one object (a spinner's, a cycler's, a spinner echo's): each holds a texture of its own.
constexpr int kMostObjectPictures = 1024;
// Collections of the collections file, and the items of all of them together.
constexpr int kMostCollections = 1000;
constexpr int kMostCollectionItems = 10000;
// Entries of one list an element gives (an object's move steps, wrong-tool hints, a tool's stages, a
// catcher's eyes, the frames of key frames) and tools of one tool list.
constexpr int kMostListEntries = 10000;
