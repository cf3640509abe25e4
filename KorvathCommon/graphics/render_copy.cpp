#include "graphics/render_copy.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/log.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Texture coordinates sit this far (in texels) past a texel edge, so a renderer that truncates them to
// whole texels still lands on the intended edge.
constexpr float kTexelNudge = 1.0f / 1024.0f;

// Renderers work in int: SDL's software renderer reads far outside its buffers when a turned copy's corners
// pass int's range. A destination whose place, size or turning centre lies beyond any screen (2^29 pixels, so
// sums of a few stay inside int) or is not a number is not drawn.
constexpr float kFarBeyondAnyScreen = 536870912.0f;
// Such a draw comes back every frame: it is logged once.
bool gReportedFarDraw = false;

bool IsWithinReach(float v) {
    return std::fabs(v) <= kFarBeyondAnyScreen; // false for NaN too
}

bool IsWhole(float v) {
    return v == std::floor(v);
}

bool IsWholeRect(const TFloatRect& r) {
    // Only a rectangle within reach becomes whole texels.
    return IsWhole(r.x) && IsWhole(r.y) && IsWhole(r.w) && IsWhole(r.h) && IsWithinReach(r.x) && IsWithinReach(r.y) &&
           IsWithinReach(r.w) && IsWithinReach(r.h);
}

// Radians held in a float never make an exact quarter turn; renderers draw exact quarter turns pixel-exact.
double ToDegrees(double radians) {
    const double degrees = radians * kDegreesPerRadian;
    const double quarter = std::round(degrees / 90.0) * 90.0;
    return std::fabs(degrees - quarter) < 1e-3 ? quarter : degrees;
}

// SDL's software renderer scales, crops or turns a copy (and fills a triangle) in a scratch surface the size
// of its whole destination, however little of it shows, and turns a turned copy into a second one the size
// of the box round the turned destination: a destination far larger than any output (a frame rectangle
// reaching far past its picture, a huge scale), or a long thin one turned, would have it allocate and fill
// gigabytes. 2^24 pixels is twice an 8K output.
constexpr double kMaxScratchPixels = 16777216.0;

bool NeedsHugeScratch(const SDL_FRect& dst, double angle) {
    const double w = std::fabs(static_cast<double>(dst.w)), h = std::fabs(static_cast<double>(dst.h));
    const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    const double turnedBox = angle != 0 ? (w * c + h * s) * (w * s + h * c) : 0.0;
    return std::max(w * h, turnedBox) > kMaxScratchPixels;
}

bool IsDrawable(const SDL_FRect& dst, const SDL_FPoint& pivot) {
    return IsWithinReach(dst.x) && IsWithinReach(dst.y) && IsWithinReach(dst.w) && IsWithinReach(dst.h) &&
           IsWithinReach(pivot.x) && IsWithinReach(pivot.y);
}

// Texture colour and alpha modulation as a vertex colour, so geometry draws match copies on every back end.
SDL_Color ModulationOf(SDL_Texture* texture) {
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(texture, &color.a);
    return color;
}

// Cuts of one axis of a fractional source span [from, from + size): its ends and the texel edges just inside
// them. Each piece between two cuts lies inside one texel or spans whole texels, and its texture coordinates
// cover whole texels, so nearest sampling shows exactly the texels the span touches, even on renderers that
// round texture coordinates to whole texels. position: source coordinate; texel: texture coordinate.
struct TAxisCut {
    float position;
    float texel;
};

int CutAxis(float from, float size, TAxisCut cuts[4]) {
    const float to = from + size;
    int count = 0;
    cuts[count++] = {from, std::floor(from) + kTexelNudge};
    if (!IsWhole(from) && std::ceil(from) < to) {
        cuts[count++] = {std::ceil(from), std::ceil(from) + kTexelNudge};
    }
    if (!IsWhole(to) && std::floor(to) > cuts[count - 1].position) {
        cuts[count++] = {std::floor(to), std::floor(to) + kTexelNudge};
    }
    cuts[count++] = {to, (IsWhole(to) ? to : std::floor(to) + 1.0f) + kTexelNudge};
    return count;
}

// Renderers refuse coordinates outside 0..1, which the nudge can pass at the far texture edge.
float TextureCoordinate(float texel, int size) {
    return std::min(texel / static_cast<float>(size), 1.0f);
}

struct TQuadFrame {
    SDL_FRect dst;
    SDL_FPoint pivot;
    float cosA;
    float sinA;
};

// A source point, in source pixels from the source rectangle's corner, placed on the renderer.
SDL_FPoint Place(const TQuadFrame& frame, float sourceX, float sourceY, float scaleX, float scaleY) {
    const float lx = sourceX * scaleX - frame.pivot.x, ly = sourceY * scaleY - frame.pivot.y;
    return {frame.dst.x + frame.pivot.x + lx * frame.cosA - ly * frame.sinA,
            frame.dst.y + frame.pivot.y + lx * frame.sinA + ly * frame.cosA};
}

int DrawAsTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const TFloatRect& source, const TQuadFrame& frame,
                    int flip) {
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW <= 0 || texH <= 0 || source.w <= 0 ||
        source.h <= 0) {
        return -1;
    }
    TAxisCut columns[4], rows[4];
    const int columnCount = CutAxis(source.x, source.w, columns);
    const int rowCount = CutAxis(source.y, source.h, rows);
    const float scaleX = frame.dst.w / source.w, scaleY = frame.dst.h / source.h;
    const SDL_Color color = ModulationOf(texture);
    SDL_Vertex vertices[16];
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            // A flip mirrors where each source point lands inside the source rectangle.
            float x = columns[column].position - source.x, y = rows[row].position - source.y;
            if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
                x = source.w - x;
            }
            if ((flip & SDL_FLIP_VERTICAL) != 0) {
                y = source.h - y;
            }
            SDL_Vertex& vertex = vertices[row * columnCount + column];
            vertex.position = Place(frame, x, y, scaleX, scaleY);
            vertex.tex_coord = {TextureCoordinate(columns[column].texel, texW),
                                TextureCoordinate(rows[row].texel, texH)};
            vertex.color = color;
        }
    }
    int indices[54];
    int indexCount = 0;
    for (int row = 0; row + 1 < rowCount; ++row) {
        for (int column = 0; column + 1 < columnCount; ++column) {
            const int topLeft = row * columnCount + column, bottomLeft = topLeft + columnCount;
            for (int index : {topLeft, topLeft + 1, bottomLeft + 1, topLeft, bottomLeft + 1, bottomLeft}) {
                indices[indexCount++] = index;
            }
        }
    }
    // The vertex colour carries the modulation; the texture's own is lifted so it is not applied twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const int result = SDL_RenderGeometry(renderer, texture, vertices, rowCount * columnCount, indices, indexCount);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    return result;
}

// The part of an unturned copy that lies in the viewport (a pixel of margin round it), with the part of the
// source that lands there; false when none of it shows. A flip mirrors which part of the source that is.
bool CutToViewport(SDL_Renderer* renderer, const TFloatRect& source, int flip, SDL_FRect& dst, TFloatRect& cut) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const float left = std::max(dst.x, -1.0f), top = std::max(dst.y, -1.0f);
    const float right = std::min(dst.x + dst.w, static_cast<float>(viewport.w) + 1.0f);
    const float bottom = std::min(dst.y + dst.h, static_cast<float>(viewport.h) + 1.0f);
    if (!(left < right && top < bottom && source.w > 0 && source.h > 0)) {
        return false;
    }
    const float perPixelX = source.w / dst.w, perPixelY = source.h / dst.h;
    const float fromX = (flip & SDL_FLIP_HORIZONTAL) != 0 ? dst.x + dst.w - right : left - dst.x;
    const float fromY = (flip & SDL_FLIP_VERTICAL) != 0 ? dst.y + dst.h - bottom : top - dst.y;
    cut = {source.x + fromX * perPixelX, source.y + fromY * perPixelY, (right - left) * perPixelX,
           (bottom - top) * perPixelY};
    dst = {left, top, right - left, bottom - top};
    return true;
}

void ReportFarDraw(const SDL_FRect& dst) {
    if (!gReportedFarDraw) {
        gReportedFarDraw = true;
        TLogFile::Get()->Printf("texture drawn beyond any screen (%g, %g, %g x %g) skipped", static_cast<double>(dst.x),
                                static_cast<double>(dst.y), static_cast<double>(dst.w), static_cast<double>(dst.h));
    }
}

// Where the piece between two cuts of one axis lands on the cut's destination (from, size): its edges at the
// nearest whole pixels (the cut's source may be a tiny fraction of a texel, so they fall a hair off them),
// mirrored when flipped.
void PlacePiece(const TAxisCut& first, const TAxisCut& second, float cutFrom, double scale, float from, float size,
                bool flipped, float& start, float& length) {
    const double near = std::round((first.position - cutFrom) * scale);
    const double far = std::round((second.position - cutFrom) * scale);
    start = static_cast<float>(flipped ? from + size - far : from + near);
    length = static_cast<float>(far - near);
}

// The cut of a huge copy, piece by piece: each piece of whole texels (the part of its first and last texel
// that shows, the whole ones between) copied onto its pixels, so SDL scales no more than the output.
int DrawCutPieces(SDL_Renderer* renderer, SDL_Texture* texture, const TFloatRect& cut, const SDL_FRect& dst, int flip) {
    TAxisCut columns[4], rows[4];
    const int columnCount = CutAxis(cut.x, cut.w, columns);
    const int rowCount = CutAxis(cut.y, cut.h, rows);
    const double scaleX = static_cast<double>(dst.w) / cut.w, scaleY = static_cast<double>(dst.h) / cut.h;
    int result = 0;
    for (int row = 0; row + 1 < rowCount; ++row) {
        for (int column = 0; column + 1 < columnCount; ++column) {
            const auto texelX = static_cast<int>(columns[column].texel);
            const auto texelY = static_cast<int>(rows[row].texel);
            const SDL_Rect texels{texelX, texelY, static_cast<int>(columns[column + 1].texel) - texelX,
                                  static_cast<int>(rows[row + 1].texel) - texelY};
            SDL_FRect piece{};
            PlacePiece(columns[column], columns[column + 1], cut.x, scaleX, dst.x, dst.w,
                       (flip & SDL_FLIP_HORIZONTAL) != 0, piece.x, piece.w);
            PlacePiece(rows[row], rows[row + 1], cut.y, scaleY, dst.y, dst.h, (flip & SDL_FLIP_VERTICAL) != 0, piece.y,
                       piece.h);
            if (piece.w > 0 && piece.h > 0 && texels.w > 0 && texels.h > 0 &&
                SDL_RenderCopyExF(renderer, texture, &texels, &piece, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip)) != 0) {
                result = -1;
            }
        }
    }
    return result;
}

// A copy too large for SDL's scratch surfaces: unturned, the part that shows is drawn in pieces; turned (or
// turned inside out) it is not drawn.
int DrawHugeCopy(SDL_Renderer* renderer, SDL_Texture* texture, const TFloatRect& source, SDL_FRect dst, double angle,
                 int flip) {
    TFloatRect cut{};
    if (angle != 0 || !(dst.w > 0 && dst.h > 0)) {
        ReportFarDraw(dst);
        return -1;
    }
    if (!CutToViewport(renderer, source, flip, dst, cut)) {
        return 0;
    }
    return cut.w > 0 && cut.h > 0 ? DrawCutPieces(renderer, texture, cut, dst, flip) : 0;
}

// Where a draw of the source rectangle lands and turns; false (reported once) when it lies beyond any screen.
bool PlaceDraw(const TFloatRect& source, float dstX, float dstY, float scaleX, float scaleY, float centreX,
               float centreY, SDL_FRect& dst, SDL_FPoint& pivot) {
    dst = {dstX, dstY, source.w * scaleX, source.h * scaleY};
    pivot = {centreX * scaleX, centreY * scaleY};
    if (IsDrawable(dst, pivot)) {
        return true;
    }
    ReportFarDraw(dst);
    return false;
}

} // namespace

void ForgetFarDrawReport() {
    gReportedFarDraw = false;
}

int RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, const TFloatRect& source, float dstX, float dstY,
                      float scaleX, float scaleY, double angle, float centreX, float centreY, int flip) {
    SDL_FRect dst{};
    SDL_FPoint pivot{};
    if (renderer == nullptr || texture == nullptr ||
        !PlaceDraw(source, dstX, dstY, scaleX, scaleY, centreX, centreY, dst, pivot)) {
        return -1;
    }
    if (NeedsHugeScratch(dst, angle)) {
        return DrawHugeCopy(renderer, texture, source, dst, angle, flip);
    }
    if (!IsWholeRect(source)) {
        const TQuadFrame frame{dst, pivot, static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        return DrawAsTriangles(renderer, texture, source, frame, flip);
    }
    const SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.w),
                       static_cast<int>(source.h)};
    return SDL_RenderCopyExF(renderer, texture, &src, &dst, ToDegrees(angle), &pivot,
                             static_cast<SDL_RendererFlip>(flip));
}

int RenderCopyStretchedFloat(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& texels,
                             const TFloatRect& source, float dstX, float dstY, float scaleX, float scaleY, double angle,
                             float centreX, float centreY, int flip) {
    SDL_FRect dst{};
    SDL_FPoint pivot{};
    if (renderer == nullptr || texture == nullptr ||
        !PlaceDraw(source, dstX, dstY, scaleX, scaleY, centreX, centreY, dst, pivot)) {
        return -1;
    }
    if (NeedsHugeScratch(dst, angle)) {
        const TFloatRect strip{static_cast<float>(texels.x), static_cast<float>(texels.y), static_cast<float>(texels.w),
                               static_cast<float>(texels.h)};
        return DrawHugeCopy(renderer, texture, strip, dst, angle, flip);
    }
    return SDL_RenderCopyExF(renderer, texture, &texels, &dst, ToDegrees(angle), &pivot,
                             static_cast<SDL_RendererFlip>(flip));
}

void CopyDrawModes(SDL_Texture* from, SDL_Texture* to) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, alpha = 255;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &alpha);
    SDL_SetTextureBlendMode(to, blend);
    SDL_SetTextureColorMod(to, r, g, b);
    SDL_SetTextureAlphaMod(to, alpha);
}
