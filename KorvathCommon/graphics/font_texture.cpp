#include "graphics/font_texture.h"

#include "graphics/build_maps_scope.h"
#include "graphics/texture_cache.h"

TTextureHandle LoadFontLayerImage(const std::string& name) {
    // Glyph images are never hit-tested, so they keep no alpha map.
    TBuildMapsScope maps(false);
    return GetTextureByName(name, false);
}
