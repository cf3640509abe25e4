#include "graphics/font_texture.h"

#include <SDL.h>

#include "app/renderer.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture_cache.h"

TTextureHandle LoadFontLayerImage(const std::string& name) {
    if (GetSDLRenderer() == nullptr || name.empty()) {
        return TTextureHandle();
    }
    // Glyph images are never hit-tested, so they keep no alpha map.
    TBuildMapsScope maps(false);
    return FindTextureByName(name, false);
}
