#include "objects/clouds_object.h"

#include <algorithm>
#include <cmath>

#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/build_maps_scope.h"
#include "graphics/texture.h"
#include "objects/scene_values.h"
#include "objects/scoped_clip.h"

namespace {

// The rectangle's place and size: within 2^23 pixels its far edge and the tiles' places are still whole
// floats, and a tile step still moves them.
constexpr int kCloudReach = 1 << 23;
// Tiles of one layer drawn in a frame, at most: a screen-wide layer of 1-pixel tiles needs 1,368.
constexpr long long kMaxTiles = 4096;

// The tiles from one tile before the edge (plus an offset within one tile) up to the far edge.
long long TilesAcross(int length, int tile) {
    return std::max(0LL, (static_cast<long long>(length) + 2LL * tile - 1) / tile);
}

} // namespace

void TCloudsObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    int rect[4] = {mRect.x, mRect.y, mRect.w, mRect.h};
    ReadXmlFourInts(element, "rect", ",", rect);
    const std::string owner = "clouds " + mName;
    for (int& value : rect) {
        value = HoldInt(value, -kCloudReach, kCloudReach, owner, "rect");
    }
    mRect = {rect[0], rect[1], rect[2], rect[3]};
    const std::string prefix = folder.empty() ? "textures/" : folder;
    auto named = [&](const char* attribute) {
        const std::string name = ReadXmlString(element, attribute, "");
        return name.empty() ? name : prefix + name;
    };
    mBackgroundName = named("imgback");
    mCloudNames[0] = named("imgclouds");
    mSpeeds[0] = ReadSceneValue(element, "speed", 0, owner);
    mCloudNames[1] = named("imgclouds2");
    mSpeeds[1] = ReadSceneValue(element, "speed2", 0, owner);
    mVertical = ReadXmlBool(element, "up", false);
    mClip = ReadXmlBool(element, "setcliprect", true);
    Reset();
}

void TCloudsObject::Reset() {
    mRunningRect = mRect;
    mRunningSpeeds = mSpeeds;
    mRunningVertical = mVertical;
}

void TCloudsObject::LoadResources() {
    mBackground.SetImage(mBackgroundName);
    mBackground.SetPosition(static_cast<float>(mRect.x), static_cast<float>(mRect.y), false);
    TBuildMapsScope maps(!mCheckOnlyBounds);
    for (int layer = 0; layer < kLayers; ++layer) {
        mClouds[layer].SetImage(mCloudNames[layer]);
        const int tile = GetTileSize(layer);
        const long long tiles = tile > 0 ? TilesAcross(mRunningVertical ? mRunningRect.h : mRunningRect.w, tile) : 0;
        if (tiles > kMaxTiles) {
            TLogFile::Get()->Printf("clouds %s: layer %d needs %lld tiles, %lld drawn", mName.c_str(), layer + 1, tiles,
                                    kMaxTiles);
        }
    }
}

void TCloudsObject::UnloadResources() {
    mBackground.ReleaseImage();
    for (StaticImage& cloud : mClouds) {
        cloud.ReleaseImage();
    }
}

int TCloudsObject::GetTileSize(int layer) const {
    const TTextureHandle& texture = mClouds[layer].mTexture;
    if (!texture) {
        return 0;
    }
    return mRunningVertical ? texture->GetHeight() : texture->GetWidth();
}

// The offset is kept within one tile however long the frame, so the tiles never leave a gap.
bool TCloudsObject::Update(float seconds) {
    if (!mVisible) {
        return false;
    }
    for (int layer = 0; layer < kLayers; ++layer) {
        const int tile = GetTileSize(layer);
        if (tile <= 0) {
            continue;
        }
        float offset = std::fmod(mOffsets[layer] + mRunningSpeeds[layer] * seconds, static_cast<float>(tile));
        if (offset < 0) {
            offset += static_cast<float>(tile);
        }
        mOffsets[layer] = std::isfinite(offset) && offset < static_cast<float>(tile) ? offset : 0.0f;
    }
    return false;
}

void TCloudsObject::Draw(float alpha) {
    if (!mVisible) {
        return;
    }
    TScopedClip clip(mClip ? mRunningRect : TRect());
    if (mBackground.mTexture && mBackground.mTexture->GetWidth() > 0) {
        mBackground.Draw(1.0f);
    }
    for (int layer = 0; layer < kLayers; ++layer) {
        DrawLayer(layer, alpha);
    }
}

// Tiles from one tile before the rectangle's edge (plus the offset) up to its far edge.
void TCloudsObject::DrawLayer(int layer, float alpha) {
    const int tile = GetTileSize(layer);
    if (tile <= 0) {
        return;
    }
    StaticImage& image = mClouds[layer];
    image.mAlpha = mAlpha;
    image.mRenderState.blend = mBlendMode;
    const int length = mRunningVertical ? mRunningRect.h : mRunningRect.w;
    const float edge = static_cast<float>(mRunningVertical ? mRunningRect.y : mRunningRect.x);
    const float farEdge = edge + static_cast<float>(length);
    // Counted in whole tiles as well: a float stepped by a small tile stops growing far from 0.
    const long long tiles = std::min(TilesAcross(length, tile), kMaxTiles);
    float at = edge + mOffsets[layer] - static_cast<float>(tile);
    for (long long i = 0; i < tiles && at < farEdge; ++i, at += static_cast<float>(tile)) {
        if (mRunningVertical) {
            image.SetPosition(static_cast<float>(mRunningRect.x), at, false);
        } else {
            image.SetPosition(at, static_cast<float>(mRunningRect.y), false);
        }
        image.Draw(alpha);
    }
}
