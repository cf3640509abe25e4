#pragma once
// The process-wide weak cache of textures by name: a texture is loaded once while anybody holds it and is
// freed with its last holder. A name that cannot be loaded is reported once and tried again at each request.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics/texture.h"

class TTextureCache {
public:
    static TTextureCache& Get();

    // The live texture cached under the key (given the maps the switches ask for that it lacks), or a new one
    // made by load (cached when it loaded).
    TTextureHandle Find(const std::string& key, const std::function<TTexture*()>& load);

    // Entries whose texture is gone are dropped at their next lookup.
    size_t GetEntryCount() const { return mEntries.size(); }
    // Entries whose texture somebody still holds.
    size_t GetLiveEntryCount() const;
    // A holder's copy of every live texture: kept over a moment when every other holder lets go (a room
    // rebuilt from its file), the same images are found again instead of being read and decoded anew.
    std::vector<TTextureHandle> HoldLive();

private:
    TTextureCache() = default;
    TTextureHandle Store(const std::string& key, TTexture* texture);

    // Weak copies: an entry is erased only once its texture is gone.
    std::map<std::string, TTextureHandle> mEntries;
};

// A single image by name; empty (and "image not found" reported once) when it cannot be loaded.
TTextureHandle GetTexture(const std::string& name);
// The single-image lookup without the report, for callers that report a failure themselves.
TTextureHandle FindTexture(const std::string& name);
// A colour + mask texture; empty (reported like GetTexture) when it cannot be loaded.
TTextureHandle GetMaskedTexture(const std::string& colorName, const std::string& maskName, bool bothRequired);
// The colour + mask lookup without the report, for callers that try a single image next.
TTextureHandle FindMaskedTexture(const std::string& colorName, const std::string& maskName, bool bothRequired);
// A name with "_" (anywhere, folders included) names its own colour + mask pair, and only that (a name given
// with its extension never loads this way); every other name is a single image.
TTextureHandle GetTextureByName(const std::string& name, bool bothRequired);
// The same without the report.
TTextureHandle FindTextureByName(const std::string& name, bool bothRequired);
