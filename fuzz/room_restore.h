#pragma once
// The restore target: the room viewer's example rooms, each loaded through the viewer's host, given the
// input as its saved state through the host's own restore, and played for a few frames.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The example rooms by file name without ".xml", in byte order: the input's first byte picks the room at
// its value modulo their number, the rest is the saved state.
const std::vector<std::string>& GetRestoreRooms();
// The folder whose "assets/roomview/" holds the example rooms (the viewer's data root).
std::string GetRestoreRoomsRoot();
void RunRoomRestore(const uint8_t* data, size_t size);
