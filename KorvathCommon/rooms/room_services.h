#pragma once
// The rooms' part of what the objects look up: the click strategies by name, the ghost catcher tool and
// the managed spaces with their tip panel. Called once at start-up by whatever plays rooms, before the
// first object loads; calling it again changes nothing.

void RegisterRoomServices();
