/*
 * Records the SDL render calls of chosen frames and plays them back straight into SDL. Each
 * wrapper below takes the game's SDL call, appends it to the frame being recorded when one is
 * armed, and then forwards it to SDL. RecordNextFrame arms a single frame, which BeginFrame opens
 * with the renderer's state and SDL_RenderPresent closes. Textures are named by a hash of their
 * pixels, so Replay can find the same art again among the watched textures. Pictures the game
 * destroys before the replay are first written to a spool file. StopRecording ends a recording
 * before Replay, and Replay empties the spool and the wanted hashes when it is done.
 */
#include "sdl_calls.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "app/renderer.h"

namespace {

// SDL's own entry points, behind the ones this program puts in their place.
template <typename F> F Real(const char* name) {
    // RTLD_NEXT resolves the name in the objects loaded after this one, which is how each wrapper
    // reaches SDL's own function rather than itself.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
// Each wrapper resolves its SDL function once, on its first call, into a function-local static
// typed from the wrapped declaration.
#define REAL(name) static const auto real = Real<decltype(&name)>(#name)

// Non-null only from RecordNextFrame to the next present, so at most one frame is recorded per
// arming.
TSdlRecording* gRecording = nullptr;
// The recording whose textures gIndices numbers.
const TSdlRecording* gIndexed = nullptr;
// The calls of the frame being recorded, opened by BeginFrame's state calls.
std::vector<TSdlCall> gFrame;
// Maps a texture pointer to its position in gIndexed's texture list. Entries are dropped when the
// texture is destroyed, so a new texture that reuses the address gets its own entry.
std::map<SDL_Texture*, int> gIndices;
// Textures that have already had their modes written into the current frame.
std::set<SDL_Texture*> gSeenThisFrame;
bool gWatching = false;
// Textures the game drew from while watching was on, removed as they are destroyed; Replay matches
// recorded textures against these.
std::set<SDL_Texture*> gWatched;
// The pixel hashes the replays look for.
std::set<std::string> gWanted;
// Time spent spooling destroyed pictures, which TakeOwnMilliseconds hands to the frame timer so it
// can be taken out of the game's cost.
double gOwnMs = 0;
// Set while this file talks to SDL itself, so its calls are not taken for the game's.
bool gInside = false;

// This file's own SDL calls also pass through the wrappers; gInside keeps them out of the
// recording.
bool Recording() {
    return gRecording != nullptr && !gInside;
}

// The pixels of a texture as ARGB, hashed (FNV-1a); empty when they cannot be read. They are read a band
// of rows at a time through a small target, so telling a large picture's pixels adds little to the
// process's memory; with a spool given, they are also written to it from the given offset.
std::string PixelHash(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, int spool = -1,
                      off_t spoolAt = 0) {
    if (renderer == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    // With width 1366, a band is 65536 / 1366 = 47 rows, so the scratch target is 1366 x 47. A
    // picture of 100 x 20 would give 655 rows, clamped to the picture's 20, so it is read in one
    // band.
    const int bandRows = std::clamp(65536 / width, 1, height);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, bandRows);
    if (copy == nullptr) {
        return {};
    }
    // The texture's own modes are saved here and reset below, so that the copy carries its stored
    // pixels without blending or tint; they are put back after reading.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    std::string hash;
    // While gInside is set, the wrapped calls below are neither recorded nor watched.
    gInside = true;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    // Each target keeps its own viewport, scale and clip, so going back to the old one restores them.
    if (SDL_SetRenderTarget(renderer, copy) == 0) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(bandRows));
        // Each 32-bit pixel is folded in as one value, not byte by byte.
        uint64_t value = 1469598103934665603ull;
        bool read = true;
        // The loop stops at the first failed band. For a height of 100 with 47-row bands, the tops
        // are 0, 47 and 94, and the bands are 47, 47 and 6 rows tall.
        for (int top = 0; top < height && read; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            const SDL_Rect source{0, top, width, rows};
            const SDL_Rect band{0, 0, width, rows};
            const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(rows) * 4;
            // The band is copied to the top of the scratch target and read back with a pitch of
            // one row, width * 4 bytes.
            read = SDL_RenderCopy(renderer, texture, &source, &band) == 0 &&
                   SDL_RenderReadPixels(renderer, &band, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
            for (size_t i = 0; read && i < bytes / 4; ++i) {
                value = (value ^ pixels[i]) * 1099511628211ull;
            }
            if (read && spool >= 0) {
                // Band rows land at their place in the picture, so the spool holds the picture as
                // one contiguous ARGB image starting at spoolAt.
                const off_t at = spoolAt + static_cast<off_t>(top) * width * 4;
                read = pwrite(spool, pixels.data(), bytes, at) == static_cast<ssize_t>(bytes);
            }
        }
        // A hash is given only when every band was read and written; otherwise the result is
        // empty.
        if (read) {
            char text[17];
            std::snprintf(text, sizeof(text), "%016" PRIx64, value);
            hash = text;
        }
        // The old target is restored only when the switch to the scratch target succeeded.
        SDL_SetRenderTarget(renderer, target);
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, r, g, b);
    gInside = false;
    SDL_DestroyTexture(copy);
    return hash;
}

// A picture the game let go of whose pixels a replay wants: its pixels (ARGB) wait in the spool file,
// out of the process's memory, and come back as a texture of its own format and modes for the replay.
struct TKeptPicture {
    // The byte offset of the picture's pixels in the spool file.
    off_t at = 0;
    int width = 0;
    int height = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
};
// Kept pictures, keyed by pixel hash; only the first picture of a given hash is kept.
std::map<std::string, TKeptPicture> gKept;
FILE* gSpool = nullptr;
off_t gSpoolEnd = 0;

// The temporary file is made the first time it is needed; -1 means none could be made.
int SpoolFile() {
    if (gSpool == nullptr) {
        gSpool = std::tmpfile();
    }
    return gSpool != nullptr ? fileno(gSpool) : -1;
}

SDL_Texture* TextureFromSpool(SDL_Renderer* renderer, const TKeptPicture& picture) {
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    std::vector<uint32_t> pixels(count);
    const ssize_t bytes = static_cast<ssize_t>(count * 4);
    // A short read, or no spool at all, gives no texture.
    if (gSpool == nullptr || pread(fileno(gSpool), pixels.data(), count * 4, picture.at) != bytes) {
        return nullptr;
    }
    // The picture's own format is tried first; ARGB8888 is used when the renderer will not make
    // that format.
    Uint32 format = picture.format;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (texture == nullptr) {
        format = SDL_PIXELFORMAT_ARGB8888;
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    }
    if (texture == nullptr) {
        return nullptr;
    }
    // The pitch follows the chosen format: a 10-pixel-wide picture at 3 bytes a pixel gives 30.
    const int pitch = picture.width * SDL_BYTESPERPIXEL(format);
    std::vector<uint8_t> converted(static_cast<size_t>(pitch) * static_cast<size_t>(picture.height));
    if (SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), picture.width * 4,
                          format, converted.data(), pitch) != 0 ||
        SDL_UpdateTexture(texture, nullptr, converted.data(), pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // Only blend and scale mode are set here. The alpha and colour mods come from the replayed
    // frame, since TextureIndex writes them at each texture's first use in a frame.
    SDL_SetTextureBlendMode(texture, picture.blend);
    SDL_SetTextureScaleMode(texture, picture.scale);
    return texture;
}

TSdlCall Call(TSdlOp op, int texture = -1) {
    TSdlCall call;
    call.op = op;
    call.texture = texture;
    return call;
}

// The bit in `given` marks whether a rect was passed, so replay can pass null again. Slots 0 to 3
// hold the first rect and slots 4 to 7 the second.
void PutRect(TSdlCall& call, int slot, int bit, const SDL_Rect* rect) {
    if (rect != nullptr) {
        call.given |= bit;
        call.values[slot] = static_cast<float>(rect->x);
        call.values[slot + 1] = static_cast<float>(rect->y);
        call.values[slot + 2] = static_cast<float>(rect->w);
        call.values[slot + 3] = static_cast<float>(rect->h);
    }
}

void PutRectF(TSdlCall& call, int slot, int bit, const SDL_FRect* rect) {
    if (rect != nullptr) {
        call.given |= bit;
        call.values[slot] = rect->x;
        call.values[slot + 1] = rect->y;
        call.values[slot + 2] = rect->w;
        call.values[slot + 3] = rect->h;
    }
}

// Values stored from ints come back as the same ints.
SDL_Rect GetRect(const TSdlCall& call, int slot) {
    return SDL_Rect{static_cast<int>(call.values[slot]), static_cast<int>(call.values[slot + 1]),
                    static_cast<int>(call.values[slot + 2]), static_cast<int>(call.values[slot + 3])};
}

SDL_FRect GetRectF(const TSdlCall& call, int slot) {
    return SDL_FRect{call.values[slot], call.values[slot + 1], call.values[slot + 2], call.values[slot + 3]};
}

// The recording's index of a texture; on its first use in a frame its modes of the moment go first, so
// a frame replayed after any other starts from the same state.
int TextureIndex(SDL_Texture* texture, bool asTarget = false) {
    // -1 stands for no texture; for a target call it means the default target.
    if (texture == nullptr) {
        return -1;
    }
    auto found = gIndices.find(texture);
    // On first sight in this recording, the texture gets the next index, with its format and size.
    if (found == gIndices.end()) {
        TSdlTextureKey key;
        int access = 0;
        SDL_QueryTexture(texture, &key.format, &access, &key.width, &key.height);
        found = gIndices.emplace(texture, static_cast<int>(gRecording->textures.size())).first;
        gRecording->textures.push_back(key);
    }
    const int index = found->second;
    TSdlTextureKey& key = gRecording->textures[static_cast<size_t>(index)];
    // Targets are marked rather than hashed, because Replay makes a fresh target of the same size
    // for them.
    if (asTarget) {
        key.key = "target";
    } else if (key.key.empty()) {
        key.key = PixelHash(GetSDLRenderer(), texture, key.width, key.height);
        // The replay looks for these pixels: a texture of them let go of before it is kept for it.
        if (!key.key.empty()) {
            gWanted.insert(key.key);
        }
    }
    // These mode calls are pushed before the caller pushes its own call. For example, a first
    // SetTextureAlphaMod(t, 128) in a frame records t's blend, its old alpha and its colour, and
    // then alpha 128.
    if (gSeenThisFrame.insert(texture).second) {
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        Uint8 alpha = 255, r = 255, g = 255, b = 255;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureAlphaMod(texture, &alpha);
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        TSdlCall mode = Call(TSdlOp::kTextureBlend, index);
        mode.values[0] = static_cast<float>(blend);
        gFrame.push_back(mode);
        TSdlCall alphaMod = Call(TSdlOp::kTextureAlpha, index);
        alphaMod.values[0] = alpha;
        gFrame.push_back(alphaMod);
        TSdlCall colorMod = Call(TSdlOp::kTextureColor, index);
        colorMod.values[0] = r;
        colorMod.values[1] = g;
        colorMod.values[2] = b;
        gFrame.push_back(colorMod);
    }
    return index;
}

// Only the game's draws: this file's own (reading a texture's pixels) are not.
void Watch(SDL_Texture* texture) {
    // Draws made during reads have gInside set and are not watched.
    if (gWatching && !gInside && texture != nullptr) {
        gWatched.insert(texture);
    }
}

// The renderer's state as the frame begins, as calls, so the frame can be played on its own.
void BeginFrame(SDL_Renderer* renderer) {
    // The frame starts empty even when there is no renderer.
    gFrame.clear();
    gSeenThisFrame.clear();
    if (renderer == nullptr) {
        return;
    }
    // The target goes first, because viewport and clip belong to the target in force.
    TSdlCall target = Call(TSdlOp::kTarget, TextureIndex(SDL_GetRenderTarget(renderer), true));
    gFrame.push_back(target);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // Scale 1 is set before viewport and clip, so that replay sets them in the output pixels they
    // were read in; the frame's real scale follows after.
    TSdlCall unscaled = Call(TSdlOp::kScale);
    unscaled.values[0] = unscaled.values[1] = 1;
    gFrame.push_back(unscaled);
    // SDL keeps the viewport and the clip in output pixels but hands them back in the units of the scale
    // in force, rounded: they are read at scale 1 and set again there, before the scale.
    gInside = true;
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect clipRect{};
    SDL_RenderGetClipRect(renderer, &clipRect);
    SDL_RenderSetScale(renderer, scaleX, scaleY);
    gInside = false;
    TSdlCall view = Call(TSdlOp::kViewport);
    PutRect(view, 0, 1, &viewport);
    gFrame.push_back(view);
    TSdlCall clip = Call(TSdlOp::kClip);
    // With clipping off, the call carries no rect, and replay's null turns clipping off.
    if (clipped) {
        PutRect(clip, 0, 1, &clipRect);
    }
    gFrame.push_back(clip);
    TSdlCall scale = Call(TSdlOp::kScale);
    scale.values[0] = scaleX;
    scale.values[1] = scaleY;
    gFrame.push_back(scale);
    // The draw colour and blend mode are taken so that the frame's fills replay with the same
    // state.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    TSdlCall color = Call(TSdlOp::kDrawColor);
    color.values[0] = r;
    color.values[1] = g;
    color.values[2] = b;
    color.values[3] = a;
    gFrame.push_back(color);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    TSdlCall drawBlend = Call(TSdlOp::kDrawBlend);
    drawBlend.values[0] = static_cast<float>(blend);
    gFrame.push_back(drawBlend);
}

} // namespace

// The game's calls come here first (this program's definitions stand before SDL's), are noted when a
// frame is being recorded, and go on to SDL.
extern "C" {

// The wrappers below share one shape: they record when a frame is armed, and they always forward
// to SDL and return its result.
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    REAL(SDL_SetRenderTarget);
    if (Recording()) {
        gFrame.push_back(Call(TSdlOp::kTarget, TextureIndex(texture, true)));
    }
    return real(renderer, texture);
}

int SDL_RenderSetViewport(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetViewport);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kViewport);
        PutRect(call, 0, 1, rect);
        gFrame.push_back(call);
    }
    return real(renderer, rect);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderSetClipRect);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kClip);
        PutRect(call, 0, 1, rect);
        gFrame.push_back(call);
    }
    return real(renderer, rect);
}

int SDL_RenderSetScale(SDL_Renderer* renderer, float scaleX, float scaleY) {
    REAL(SDL_RenderSetScale);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kScale);
        call.values[0] = scaleX;
        call.values[1] = scaleY;
        gFrame.push_back(call);
    }
    return real(renderer, scaleX, scaleY);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    REAL(SDL_SetRenderDrawColor);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kDrawColor);
        call.values[0] = r;
        call.values[1] = g;
        call.values[2] = b;
        call.values[3] = a;
        gFrame.push_back(call);
    }
    return real(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    REAL(SDL_SetRenderDrawBlendMode);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kDrawBlend);
        call.values[0] = static_cast<float>(mode);
        gFrame.push_back(call);
    }
    return real(renderer, mode);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    REAL(SDL_SetTextureBlendMode);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kTextureBlend, TextureIndex(texture));
        call.values[0] = static_cast<float>(mode);
        gFrame.push_back(call);
    }
    return real(texture, mode);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    REAL(SDL_SetTextureAlphaMod);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kTextureAlpha, TextureIndex(texture));
        call.values[0] = alpha;
        gFrame.push_back(call);
    }
    return real(texture, alpha);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    REAL(SDL_SetTextureColorMod);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kTextureColor, TextureIndex(texture));
        call.values[0] = r;
        call.values[1] = g;
        call.values[2] = b;
        gFrame.push_back(call);
    }
    return real(texture, r, g, b);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    REAL(SDL_RenderClear);
    if (Recording()) {
        gFrame.push_back(Call(TSdlOp::kClear));
    }
    return real(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    REAL(SDL_RenderFillRect);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kFillRect);
        PutRect(call, 0, 1, rect);
        gFrame.push_back(call);
    }
    return real(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    REAL(SDL_RenderFillRectF);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kFillRect);
        PutRectF(call, 0, 1, rect);
        gFrame.push_back(call);
    }
    return real(renderer, rect);
}

// The texture is watched even when no frame is being recorded, so every picture drawn from can be
// matched by Replay.
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination) {
    REAL(SDL_RenderCopy);
    Watch(texture);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kCopy, TextureIndex(texture));
        PutRect(call, 0, 1, source);
        PutRect(call, 4, 2, destination);
        gFrame.push_back(call);
    }
    return real(renderer, texture, source, destination);
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_FRect* destination, const double angle, const SDL_FPoint* centre,
                      const SDL_RendererFlip flip) {
    REAL(SDL_RenderCopyExF);
    Watch(texture);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kCopyEx, TextureIndex(texture));
        PutRect(call, 0, 1, source);
        PutRectF(call, 4, 2, destination);
        if (centre != nullptr) {
            // Bit 4 marks a centre, held in slots 8 and 9.
            call.given |= 4;
            call.values[8] = centre->x;
            call.values[9] = centre->y;
        }
        call.angle = angle;
        call.flip = static_cast<int>(flip);
        gFrame.push_back(call);
    }
    return real(renderer, texture, source, destination, angle, centre, flip);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
    REAL(SDL_RenderGeometry);
    Watch(texture);
    if (Recording()) {
        TSdlCall call = Call(TSdlOp::kGeometry, TextureIndex(texture));
        // The vertices and indices are copied, since the caller's arrays outlive only this call.
        if (vertices != nullptr && count > 0) {
            call.vertices.assign(vertices, vertices + count);
        }
        if (indices != nullptr && indexCount > 0) {
            call.indices.assign(indices, indices + indexCount);
        }
        gFrame.push_back(call);
    }
    return real(renderer, texture, vertices, count, indices, indexCount);
}

// Present closes the armed frame and disarms recording, so the next frame is recorded only if
// RecordNextFrame is called again.
void SDL_RenderPresent(SDL_Renderer* renderer) {
    REAL(SDL_RenderPresent);
    if (Recording()) {
        gRecording->frames.push_back(gFrame);
        gFrame.clear();
        gRecording = nullptr;
    }
    real(renderer);
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    REAL(SDL_DestroyTexture);
    // The texture is dropped from both maps before anything else, so a later texture at the same
    // address starts fresh.
    const bool watched = gWatched.erase(texture) > 0;
    gIndices.erase(texture);
    // Spooling happens only while some recording still wants pixels; the hash is taken while the
    // texture is still alive, before the real destroy.
    if (watched && !gWanted.empty()) {
        const auto start = std::chrono::steady_clock::now();
        TKeptPicture picture;
        picture.at = gSpoolEnd;
        SDL_QueryTexture(texture, &picture.format, nullptr, &picture.width, &picture.height);
        SDL_GetTextureBlendMode(texture, &picture.blend);
        SDL_GetTextureScaleMode(texture, &picture.scale);
        const int spool = SpoolFile();
        const std::string key = PixelHash(GetSDLRenderer(), texture, picture.width, picture.height, spool, gSpoolEnd);
        // When the hash is unwanted or already kept, gSpoolEnd stays put and the next picture
        // overwrites the bytes just written.
        if (spool >= 0 && gWanted.count(key) > 0 && gKept.emplace(key, picture).second) {
            gSpoolEnd += static_cast<off_t>(picture.width) * picture.height * 4;
        }
        gOwnMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    real(texture);
}

} // extern "C"

// Indices are positions in one recording's texture list, so they are cleared when the recording
// changes.
void RecordNextFrame(TSdlRecording* recording) {
    if (recording != gIndexed) {
        gIndices.clear();
        gIndexed = recording;
    }
    gRecording = recording;
    BeginFrame(GetSDLRenderer());
}

// Clears the armed frame and the indices, so the next recording numbers its textures from scratch.
void StopRecording() {
    gRecording = nullptr;
    gFrame.clear();
    gIndices.clear();
    gIndexed = nullptr;
}

void WatchTextures(bool enabled) {
    gWatching = enabled;
}

// The bytes of the spool file currently holding kept pictures.
long long KeptPictureBytes() {
    return static_cast<long long>(gSpoolEnd);
}

// Returns the time gathered since the last call and starts it again from zero.
double TakeOwnMilliseconds() {
    const double ms = gOwnMs;
    gOwnMs = 0;
    return ms;
}

namespace {

struct TTextureModes {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 255;
    Uint8 r = 255, g = 255, b = 255;
};

// One recorded call, straight into SDL.
void Play(SDL_Renderer* renderer, const TSdlCall& call, SDL_Texture* texture) {
    // Both rects are decoded for every op; only the ones marked in `given` are used.
    const SDL_Rect first = GetRect(call, 0);
    const SDL_Rect second = GetRect(call, 4);
    const auto byte = [&call](int i) { return static_cast<Uint8>(call.values[i]); };
    switch (call.op) {
    case TSdlOp::kTarget:
        SDL_SetRenderTarget(renderer, texture);
        break;
    case TSdlOp::kViewport:
        SDL_RenderSetViewport(renderer, (call.given & 1) != 0 ? &first : nullptr);
        break;
    case TSdlOp::kClip:
        SDL_RenderSetClipRect(renderer, (call.given & 1) != 0 ? &first : nullptr);
        break;
    case TSdlOp::kScale:
        SDL_RenderSetScale(renderer, call.values[0], call.values[1]);
        break;
    case TSdlOp::kDrawColor:
        SDL_SetRenderDrawColor(renderer, byte(0), byte(1), byte(2), byte(3));
        break;
    case TSdlOp::kDrawBlend:
        SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(call.values[0]));
        break;
    case TSdlOp::kTextureBlend:
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(call.values[0]));
        break;
    case TSdlOp::kTextureAlpha:
        SDL_SetTextureAlphaMod(texture, byte(0));
        break;
    case TSdlOp::kTextureColor:
        SDL_SetTextureColorMod(texture, byte(0), byte(1), byte(2));
        break;
    case TSdlOp::kClear:
        SDL_RenderClear(renderer);
        break;
    case TSdlOp::kFillRect: {
        const SDL_FRect rect = GetRectF(call, 0);
        SDL_RenderFillRectF(renderer, (call.given & 1) != 0 ? &rect : nullptr);
        break;
    }
    case TSdlOp::kCopy:
        SDL_RenderCopy(renderer, texture, (call.given & 1) != 0 ? &first : nullptr,
                       (call.given & 2) != 0 ? &second : nullptr);
        break;
    case TSdlOp::kCopyEx: {
        const SDL_FRect destination = GetRectF(call, 4);
        const SDL_FPoint centre{call.values[8], call.values[9]};
        SDL_RenderCopyExF(renderer, texture, (call.given & 1) != 0 ? &first : nullptr,
                          (call.given & 2) != 0 ? &destination : nullptr, call.angle,
                          (call.given & 4) != 0 ? &centre : nullptr, static_cast<SDL_RendererFlip>(call.flip));
        break;
    }
    case TSdlOp::kGeometry:
        SDL_RenderGeometry(renderer, texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                           call.indices.empty() ? nullptr : call.indices.data(), static_cast<int>(call.indices.size()));
        break;
    }
}

// A watched texture of the key's size and format, for one whose pixels changed since the recording (a
// picture drawn anew as it animates); null when there is none.
SDL_Texture* SameSize(const TSdlTextureKey& key) {
    // Matching is by size and format only, so the first watched texture in pointer order is taken
    // and its pixels may differ.
    for (SDL_Texture* texture : gWatched) {
        Uint32 format = 0;
        int width = 0, height = 0;
        if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) == 0 && width == key.width &&
            height == key.height && format == key.format) {
            return texture;
        }
    }
    return nullptr;
}

} // namespace

TReplayResult Replay(const TSdlRecording& recording, int frames) {
    TReplayResult result;
    SDL_Renderer* renderer = GetSDLRenderer();
    // With nothing to play, the result is returned empty, with no frame times.
    if (renderer == nullptr || recording.frames.empty() || frames <= 0) {
        return result;
    }
    // Watching is off while replaying, so the replay's own draws through the wrappers are not
    // added to gWatched; it is restored at the end.
    const bool watching = gWatching;
    gWatching = false;
    // The pictures the game let go of come back from the spool for this replay alone.
    std::map<std::string, SDL_Texture*> byPixels;
    std::vector<SDL_Texture*> made;
    // Kept pictures are entered first, then the live watched textures; emplace keeps the first
    // entry for each hash.
    for (const auto& [key, picture] : gKept) {
        if (SDL_Texture* texture = TextureFromSpool(renderer, picture)) {
            byPixels.emplace(key, texture);
            made.push_back(texture);
        }
    }
    for (SDL_Texture* texture : gWatched) {
        int width = 0, height = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0) {
            byPixels.emplace(PixelHash(renderer, texture, width, height), texture);
        }
    }
    // Each recorded index is resolved: targets are made anew, other textures are found by hash,
    // then by size (which is counted), and otherwise are missing.
    std::vector<SDL_Texture*> textures(recording.textures.size(), nullptr);
    std::map<SDL_Texture*, TTextureModes> modes;
    for (size_t i = 0; i < textures.size(); ++i) {
        const TSdlTextureKey& key = recording.textures[i];
        if (key.key == "target") {
            textures[i] = SDL_CreateTexture(renderer, key.format != 0 ? key.format : Uint32{SDL_PIXELFORMAT_ARGB8888},
                                            SDL_TEXTUREACCESS_TARGET, key.width, key.height);
            if (textures[i] != nullptr) {
                made.push_back(textures[i]);
            }
        } else {
            const auto found = byPixels.find(key.key);
            textures[i] = found != byPixels.end() ? found->second : SameSize(key);
            result.texturesBySize += found == byPixels.end() && textures[i] != nullptr ? 1 : 0;
            if (textures[i] != nullptr) {
                // The game's textures have their modes saved here, so the replayed mode calls can
                // be undone afterwards.
                TTextureModes& saved = modes[textures[i]];
                SDL_GetTextureBlendMode(textures[i], &saved.blend);
                SDL_GetTextureAlphaMod(textures[i], &saved.alpha);
                SDL_GetTextureColorMod(textures[i], &saved.r, &saved.g, &saved.b);
            }
        }
        // Targets whose creation failed are counted as missing too.
        result.texturesMissing += textures[i] == nullptr ? 1 : 0;
    }
    long calls = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // Recorded frames are cycled. With 30 recorded and 1200 asked for, frame i plays recording
        // i % 30, and each recording is played 40 times.
        const std::vector<TSdlCall>& list = recording.frames[static_cast<size_t>(frame) % recording.frames.size()];
        // Only the frame's calls and its present are timed; setting up textures is outside the
        // measured time.
        const auto start = std::chrono::steady_clock::now();
        for (const TSdlCall& call : list) {
            SDL_Texture* texture = call.texture >= 0 ? textures[static_cast<size_t>(call.texture)] : nullptr;
            // A call whose texture could not be found is skipped, and it is counted in each
            // replayed frame.
            if (call.texture >= 0 && texture == nullptr) {
                ++result.callsLeftOut;
                continue;
            }
            Play(renderer, call, texture);
        }
        SDL_RenderPresent(renderer);
        result.frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        for (const TSdlCall& call : list) {
            // Only ops at or after kClear in TSdlOp count as draw calls; state calls do not.
            calls += call.op >= TSdlOp::kClear ? 1 : 0;
        }
    }
    result.callsPerFrame = static_cast<double>(calls) / frames;
    // Back to the default target, since the last frame may have ended on a replay-made target,
    // which is destroyed below.
    SDL_SetRenderTarget(renderer, nullptr);
    for (const auto& [texture, saved] : modes) {
        SDL_SetTextureBlendMode(texture, saved.blend);
        SDL_SetTextureAlphaMod(texture, saved.alpha);
        SDL_SetTextureColorMod(texture, saved.r, saved.g, saved.b);
    }
    for (SDL_Texture* texture : made) {
        SDL_DestroyTexture(texture);
    }
    // The kept pictures served this replay; the game let go of them long ago. Its pixels are no longer
    // looked for.
    gKept.clear();
    // With no hashes wanted, later destroys spool nothing until a new recording hashes its
    // textures.
    gWanted.clear();
    gSpoolEnd = 0;
    // The spool is emptied for reuse. If truncating fails, it is closed, and a new file is made
    // the next time one is needed.
    if (gSpool != nullptr && ftruncate(fileno(gSpool), 0) != 0) {
        std::fclose(gSpool);
        gSpool = nullptr;
    }
    gWatching = watching;
    return result;
}
