#pragma once
// Font layer images: taken from the texture cache by name (a counted texture handle, shared by every layer
// and font that names the file).

#include <cstdint>
#include <string>

#include "graphics/texture.h"

struct TFontRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const TFontRect&) const = default;
};

// An image under "assets/", found by name: a name with "_" as its own colour + mask pair only (the mask alone
// will do; with an extension it never loads), any other as a single image (without extension ".png", then
// ".jpg"). Empty (and "image not found" reported once) when it cannot be loaded or there is no renderer.
TTextureHandle LoadFontLayerImage(const std::string& name);
