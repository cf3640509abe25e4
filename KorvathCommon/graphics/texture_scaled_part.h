#pragma once
// A part of a scaled draw, scaled on its own: the pixels SDL's software renderer gives that part when it
// scales the whole draw (its nearest or linear sampling, as the picture's scale mode says), for the cost
// of the part alone. A particle many times the output's size that crosses its edge shows only a corner,
// and SDL would scale all of it into a surface of its own for every draw.

#include <SDL.h>

struct TFloatRect;

// A scaled draw of the picture's source rectangle that crosses an edge of its target, far larger than its
// part inside the target: that part alone is scaled and drawn where the whole draw puts it, for this draw
// only. place is the whole draw in output pixels as given to SDL at scale 1, offset where SDL's viewport
// moves it on the target (targetW x targetH); cover is the whole draw in render units, as counted. False,
// nothing drawn, when the draw is not so or its part cannot be made: made on the output, or on a target at
// scale 1, whose viewport and clip read back exactly.
bool DrawScaledPart(SDL_Texture* picture, const SDL_Rect& source, const SDL_Rect& place, const SDL_Point& offset,
                    int targetW, int targetH, const TFloatRect& cover);
