#include "graphics/texture_cache.h"

#include "app/file_object.h"
#include "app/missing_names.h"

TTextureCache& TTextureCache::Get() {
    static TTextureCache cache;
    return cache;
}

size_t TTextureCache::GetLiveEntryCount() const {
    size_t live = 0;
    for (const auto& [key, entry] : mEntries) {
        live += entry.UseCount() > 0 ? 1 : 0;
    }
    return live;
}

std::vector<TTextureHandle> TTextureCache::HoldLive() {
    std::vector<TTextureHandle> held;
    for (auto& [key, entry] : mEntries) {
        if (entry.UseCount() > 0) {
            held.push_back(entry.Lock());
        }
    }
    return held;
}

TTextureHandle TTextureCache::Find(const std::string& key, const std::function<TTexture*()>& load) {
    auto it = mEntries.find(key);
    if (it != mEntries.end()) {
        if (it->second.UseCount() > 0) {
            TTextureHandle shared = it->second.Lock();
            shared->AddMissingMaps();
            return shared;
        }
        mEntries.erase(it);
    }
    // A failed load is not kept: the next request tries the files again.
    return Store(key, load());
}

TTextureHandle TTextureCache::Store(const std::string& key, TTexture* texture) {
    TTextureHandle handle(texture);
    if (!handle || handle->GetSDLTexture() == nullptr) {
        return {};
    }
    // Built in place: assigning a handle would count a use.
    mEntries[key].MakeWeakCopyOf(handle);
    return handle;
}

namespace {

TTextureHandle Reported(const TTextureHandle& handle, const std::string& name) {
    if (!handle) {
        ReportMissingName("image", name);
    }
    return handle;
}

} // namespace

TTextureHandle FindTexture(const std::string& name) {
    return TTextureCache::Get().Find(name, [&name] { return new TTexture(name); });
}

TTextureHandle GetTexture(const std::string& name) {
    return Reported(FindTexture(name), name);
}

TTextureHandle FindMaskedTexture(const std::string& colorName, const std::string& maskName, bool bothRequired) {
    // Keyed by the colour name alone: a single image and a pair of one name share the entry, and whichever
    // loaded first answers both kinds of request while it lives.
    return TTextureCache::Get().Find(colorName, [&] { return new TTexture(colorName, maskName, bothRequired); });
}

TTextureHandle GetMaskedTexture(const std::string& colorName, const std::string& maskName, bool bothRequired) {
    return Reported(FindMaskedTexture(colorName, maskName, bothRequired), colorName);
}

TTextureHandle FindTextureByName(const std::string& name, bool bothRequired) {
    if (name.find('_') != std::string::npos) {
        return FindMaskedTexture(name, name, bothRequired);
    }
    return FindTexture(name);
}

TTextureHandle GetTextureByName(const std::string& name, bool bothRequired) {
    return Reported(FindTextureByName(name, bothRequired), name);
}
