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

// Where a layer's run of tiles starts: the leading tile (at the edge plus the offset), moved on by whole
// tiles while the next one still starts before the rectangle's far edge, so the far side is covered too.
double StartOfRun(double lead, double farEdge, int tile) {
    const double ahead = std::ceil((farEdge - lead) / tile) - 1.0;
    return ahead > 0 ? lead + ahead * tile : lead;
}

// The tiles of a run from its start, stepping back for as long as a tile still reaches onto the screen.
long long TilesBack(double start, int tile) {
    return start > -tile ? static_cast<long long>(std::ceil((start + tile) / tile)) : 0;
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
        const long long tiles = tile > 0 ? TilesBack(RunStart(layer), tile) : 0;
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
    // An empty clip rectangle lets nothing through.
    if (mClip && (mRunningRect.w <= 0 || mRunningRect.h <= 0)) {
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

double TCloudsObject::RunStart(int layer) const {
    const int edge = mRunningVertical ? mRunningRect.y : mRunningRect.x;
    const int length = mRunningVertical ? mRunningRect.h : mRunningRect.w;
    return StartOfRun(edge + static_cast<double>(mOffsets[layer]), static_cast<double>(edge) + length,
                      GetTileSize(layer));
}

// From the run's start back to the screen's edge, stepping by the texture's size; the clip trims the tiles
// to the rectangle.
void TCloudsObject::DrawLayer(int layer, float alpha) {
    const int tile = GetTileSize(layer);
    if (tile <= 0) {
        return;
    }
    StaticImage& image = mClouds[layer];
    image.mAlpha = mAlpha;
    image.mRenderState.blend = mBlendMode;
    const double start = RunStart(layer);
    // Counted in whole tiles: a float stepped by a small tile stops moving far from 0.
    const long long tiles = std::min(TilesBack(start, tile), kMaxTiles);
    for (long long i = 0; i < tiles; ++i) {
        const auto at = static_cast<float>(start - static_cast<double>(i) * tile);
        if (mRunningVertical) {
            image.SetPosition(static_cast<float>(mRunningRect.x), at, false);
        } else {
            image.SetPosition(at, static_cast<float>(mRunningRect.y), false);
        }
        image.Draw(alpha);
    }
}
