#include "windows/color_cursor.h"

#include <SDL.h>

#include "app/file_object.h"
#include "app/image_file.h"

void TSdlCursorDeleter::operator()(SDL_Cursor* cursor) const {
    SDL_FreeCursor(cursor);
}

TSdlCursor SetColorCursor(const std::string& name, int hotX, int hotY) {
    std::string path = "assets/" + name;
    if (path.find('.') == std::string::npos) {
        path += ".png";
    }
    if (!FileExists(path)) {
        return {};
    }
    // Through the image reader, which refuses a header that declares a picture beyond any cursor's size.
    SDL_Surface* surface = LoadImageFile(ResolvePath(path));
    if (surface == nullptr) {
        return {};
    }
    TSdlCursor cursor(SDL_CreateColorCursor(surface, hotX, hotY));
    if (cursor) {
        SDL_SetCursor(cursor.get());
    }
    SDL_FreeSurface(surface);
    return cursor;
}
