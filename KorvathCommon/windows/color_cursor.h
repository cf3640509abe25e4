#pragma once
// Operating-system cursors made from images of the game's data.

#include <memory>
#include <string>

struct SDL_Cursor;

struct TSdlCursorDeleter {
    void operator()(SDL_Cursor* cursor) const;
};
using TSdlCursor = std::unique_ptr<SDL_Cursor, TSdlCursorDeleter>;

// Sets the system cursor to the image "assets/" + name (".png" added when the path has no ".") with the
// hot spot. SDL keeps showing the cursor only while it lives, so it is handed back to the caller, who
// keeps it for as long as it may be shown. With the file missing, or a cursor SDL cannot make, nothing is
// set, the current cursor stays and the result is empty.
TSdlCursor SetColorCursor(const std::string& name, int hotX, int hotY);
