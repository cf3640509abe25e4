#pragma once
// Making a texture from a decoded picture without a whole converted copy of it.

#include <SDL.h>

// The texture SDL_CreateTextureFromSurface makes of the surface: the same format, pixels, blend mode and
// colour and alpha modulation; null with SDL's error set when it cannot be made. Where the renderer does
// not take the surface's format (a picture without alpha, decoded as three bytes a pixel), SDL converts the
// whole picture into a new surface first; here the conversion goes into the texture a band of rows at a
// time instead, so a full-screen picture is not held three times over while it loads.
SDL_Texture* CreateTextureFromSurfaceInBands(SDL_Renderer* renderer, SDL_Surface* surface);
