/*
 * Keeps the collections read from data in one registry, and gives two scene objects that use it. A
 * collection item clicked without a tool marks its registry entry collected, adds the entry's
 * number to the user's counter, plays a sound, asks the installed effect runner for a flying
 * effect and hides itself. It later forwards the effect's finishing message back to the runner. A
 * note collection takes its collection's picture and shows it dimmed until any item of that
 * collection is collected. The registry has to be created and loaded before these objects load or
 * are clicked; otherwise they find nothing.
 */
#include "objects/collection_objects.h"

#include <algorithm>
#include <cstdint>

#include "app/count_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "media/sound_manager.h"
#include "objects/object_services.h"
#include "objects/scene_values.h"
#include "windows/mouse_event.h"

namespace {

// Owns the one registry; null until CreateInstance and again after DestroyInstance.
std::unique_ptr<TCollectionsRegistry> gRegistry;
// Not owned; while null, a collected item logs instead of starting an effect.
TCollectionEffectRunner* gEffectRunner = nullptr;

// A collection item or a note collection still to find shows at this share of its alpha.
constexpr float kUncollectedFactor = 0.3f;

// Position plus half the size, held to the int range (both may be anything data says).
int Centre(float position, int size) {
    // The comparison is true only for NaN, which becomes 0; 2147483520 is the largest float below
    // 2^31, so the cast stays defined. Example: position 100.7 and size 31 give 100 + 15 = 115.
    const float held = position != position ? 0.0f : std::clamp(position, -2147483648.0f, 2147483520.0f);
    const int64_t centre = static_cast<int64_t>(held) + size / 2;
    return static_cast<int>(std::clamp<int64_t>(centre, INT32_MIN, INT32_MAX));
}

} // namespace

// ---- registry ----

TCollectionsRegistry* TCollectionsRegistry::GetInstance() {
    return gRegistry.get();
}

// Creates the registry at most once; later calls return the same one.
TCollectionsRegistry* TCollectionsRegistry::CreateInstance() {
    if (!gRegistry) {
        gRegistry = std::make_unique<TCollectionsRegistry>();
    }
    return gRegistry.get();
}

// Any item or collection pointer handed out earlier no longer points at live data after this.
void TCollectionsRegistry::DestroyInstance() {
    gRegistry.reset();
}

// Searches every collection in load order and returns the first item with the name, so a name used
// twice resolves to the earlier entry.
TCollectionItem* TCollectionsRegistry::FindItem(const std::string& name) {
    for (TCollection& collection : mCollections) {
        for (TCollectionItem& item : collection.items) {
            if (item.name == name) {
                return &item;
            }
        }
    }
    return nullptr;
}

TCollection* TCollectionsRegistry::FindCollection(const std::string& name) {
    for (TCollection& collection : mCollections) {
        if (collection.name == name) {
            return &collection;
        }
    }
    return nullptr;
}

bool TCollectionsRegistry::AnyCollected(const TCollection& collection) {
    return std::any_of(collection.items.begin(), collection.items.end(),
                       [](const TCollectionItem& item) { return item.collected; });
}

// Appends to what is already held; a null element changes nothing.
void TCollectionsRegistry::LoadFromXml(const TiXmlElement* element) {
    if (element == nullptr) {
        return;
    }
    std::vector<TiXmlElement*> collections;
    CollectXmlChildrenOf(element, "collection", kMostCollections, "collections", collections);
    // The items of all collections together have one bound.
    size_t itemsLeft = kMostCollectionItems;
    for (const TiXmlElement* child : collections) {
        TCollection collection;
        collection.name = ReadXmlString(child, "name", "");
        collection.pictureName = ReadXmlString(child, "picture", "");
        if (collection.name.empty()) {
            // Logs only the first nameless collection of the file, so a bad file does not flood
            // the log.
            if (FirstInXmlFile(element, "collection without a name")) {
                TLogFile::Get()->Printf("collections: collection without a name skipped");
            }
            continue;
        }
        std::vector<TiXmlElement*> items;
        CollectXmlChildrenOf(child, "item", itemsLeft, "collection " + collection.name, items);
        itemsLeft -= items.size();
        for (const TiXmlElement* entry : items) {
            TCollectionItem item;
            item.name = ReadXmlString(entry, "name", "");
            item.pictureName = ReadXmlString(entry, "picture", "");
            // Held to plus or minus kMostCounts, because the number is later added to the user's
            // counter.
            item.number = HoldInt(ReadXmlInt(entry, "number", 0), -kMostCounts, kMostCounts, "collections " + item.name,
                                  "number");
            item.collected = ReadXmlBool(entry, "collected", false);
            if (item.name.empty()) {
                if (FirstInXmlFile(element, "item without a name")) {
                    TLogFile::Get()->Printf("collections: item without a name in %s skipped", collection.name.c_str());
                }
                continue;
            }
            // Names are not checked for duplicates here.
            collection.items.push_back(item);
        }
        mCollections.push_back(std::move(collection));
    }
}

void SetCollectionEffectRunner(TCollectionEffectRunner* runner) {
    gEffectRunner = runner;
}

TCollectionEffectRunner* GetCollectionEffectRunner() {
    return gEffectRunner;
}

// ---- collection item ----

void TCollectionItemObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mItemId = ReadXmlString(element, "iid", "");
    // Subscribing to its own message name is how the effect's finishing message reaches OnMessage.
    TMyMessageManager::Get()->Subscribe(this, MessageName());
    mCursorName = "active";
}

bool TCollectionItemObject::OnMouseDown(TMouseEvent* event) {
    // The base handler must take the press first; any press that carries a tool is left to others.
    if (!TObject::OnMouseDown(event) || event->tool != nullptr) {
        return false;
    }
    TCollectionsRegistry* registry = TCollectionsRegistry::GetInstance();
    TCollectionItem* item = registry != nullptr ? registry->FindItem(mItemId) : nullptr;
    // An unknown item id leaves the press untaken and the object visible.
    if (item == nullptr) {
        return false;
    }
    item->collected = true;
    GetCurrentUserInfo()->AddToCounter(item->number);
    TSoundManager::GetInstance()->PlaySound("collection_item_catch");
    // The effect starts from the object's centre, each coordinate held to the int range.
    const int centreX = Centre(mX, GetWidth());
    const int centreY = Centre(mY, GetHeight());
    if (gEffectRunner != nullptr) {
        gEffectRunner->RunCollectionEffect(centreX, centreY, mImageName, kEffectScale, MessageName(), item->number,
                                           mItemId);
    } else {
        TLogFile::Get()->Printf("collection_item %s: no collection effect to show %s", mName.c_str(), mItemId.c_str());
    }
    // Hidden whether or not an effect could be shown.
    SetVisible(false);
    return true;
}

void TCollectionItemObject::OnMessage(SharedPtr<TMyMessage> message) {
    // Only messages under this item's own name are forwarded, tagged with its item id.
    if (message && message->GetName() == MessageName() && gEffectRunner != nullptr) {
        gEffectRunner->OnCollectionEffectDone(mItemId);
    }
}

// ---- note collection ----

void TNoteCollectionObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // The undimmed alpha, kept apart from the dimmed value the object shows.
    mGivenAlpha = mAlpha;
    TCollectionsRegistry* registry = TCollectionsRegistry::GetInstance();
    const TCollection* collection = registry != nullptr ? registry->FindCollection(mName) : nullptr;
    if (collection == nullptr) {
        return;
    }
    mImageName = collection->pictureName;
    // Factor 1 once any item of the collection is collected, otherwise 0.3.
    mAlphaFactor = TCollectionsRegistry::AnyCollected(*collection) ? 1.0f : kUncollectedFactor;
}

void TNoteCollectionObject::SetAlpha(float alpha) {
    const float value = mAlphaFactor * alpha;
    // A product outside 0..1 is rejected whole and both alphas stay as they were. Example: factor
    // 0.3 and alpha 0.5 show 0.15 and remember 0.5.
    if (value >= 0.0f && value <= 1.0f) {
        mGivenAlpha = alpha;
        TObject::SetAlpha(value);
    }
}

// From the alpha last given, not the dimmed one: loading the pictures again must not dim them further.
void TNoteCollectionObject::LoadResources() {
    TObject::LoadResources();
    SetAlpha(mGivenAlpha);
}
