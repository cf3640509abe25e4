/*
 * Keeps two singletons, made on first use and filled from settings.xml: the difficulty ranges and
 * presets, and the colour table. LoadGameSettings parses the root, feeds it to both loaders inside
 * a root walk, then releases the root. Destroy frees a singleton, and the next Get makes a fresh,
 * empty one. Lookups outside the loaded data fall back to defaults instead of failing.
 */
#include "game_settings.h"

#include "app/data_bounds.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"

namespace {
// The single object of a class, made on first use.
template <typename T> std::unique_ptr<T>& SingleSlot() {
    static std::unique_ptr<T> object;
    return object;
}

template <typename T> T& GetSingle() {
    // A slot emptied by Destroy is refilled here, so Get after Destroy gives a new empty object.
    if (!SingleSlot<T>()) {
        SingleSlot<T>() = std::make_unique<T>();
    }
    return *SingleSlot<T>();
}

const TColor kNoColor{0.0f, 0.0f, 0.0f, 0.0f};
const char* const kFile = "settings.xml";
} // namespace

TMosaicGameSettings& TMosaicGameSettings::Get() {
    return GetSingle<TMosaicGameSettings>();
}

void TMosaicGameSettings::Destroy() {
    SingleSlot<TMosaicGameSettings>().reset();
}

void TMosaicGameSettings::LoadFromXml(const TiXmlElement* root) {
    // The sliders' ranges: their ends and widths are differences of these.
    mHintMin = ReadXmlIntWithin(root, "hintmin", 10, -kMaxDataSeconds, kMaxDataSeconds, kFile);
    mHintMax = ReadXmlIntWithin(root, "hintmax", 120, -kMaxDataSeconds, kMaxDataSeconds, kFile);
    // Mistake counts cannot go below zero, unlike the hint seconds above.
    mErrorsMin = ReadXmlIntWithin(root, "errorsmin", 1, 0, kMaxMistakes, kFile);
    mErrorsMax = ReadXmlIntWithin(root, "errorsmax", 5, 0, kMaxMistakes, kFile);
    std::vector<TiXmlElement*> elements;
    CollectXmlChildrenUpTo(root, "settings", kMostSettingsEntries, kFile, elements);
    // Presets are replaced rather than appended, so a reload leaves exactly the file's list.
    mPresets.clear();
    for (const TiXmlElement* element : elements) {
        TBaseMosaicSettings preset;
        preset.LoadFromXml(element);
        mPresets.push_back(preset);
    }
}

const TBaseMosaicSettings& TMosaicGameSettings::GetPreset(int index) const {
    // One shared default record answers any out-of-range index, and so every index when no presets
    // were read.
    static const TBaseMosaicSettings defaults;
    if (index < 0 || index >= GetPresetCount()) {
        return defaults;
    }
    return mPresets[static_cast<size_t>(index)];
}

TMosaicColorTable& TMosaicColorTable::Get() {
    return GetSingle<TMosaicColorTable>();
}

void TMosaicColorTable::Destroy() {
    SingleSlot<TMosaicColorTable>().reset();
}

void TMosaicColorTable::LoadFromXml(const TiXmlElement* root) {
    std::vector<TiXmlElement*> elements;
    CollectXmlChildrenUpTo(root, "baseovercolor", kMostSettingsEntries, kFile, elements);
    // Base colours are replaced on each load, while mColors below is never cleared: ids from an
    // earlier load stay unless the new file sets them again.
    mBaseColors.clear();
    for (const TiXmlElement* element : elements) {
        mBaseColors.push_back(ReadXmlColor(element, "color", kNoColor));
    }
    elements.clear();
    CollectXmlChildrenUpTo(root, "overcolor", kMostSettingsEntries, kFile, elements);
    for (const TiXmlElement* element : elements) {
        mColors[ReadXmlString(element, "id", "")] = ReadXmlColor(element, "color", kNoColor);
    }
}

TColor TMosaicColorTable::GetColorById(const std::string& id) const {
    auto found = mColors.find(id);
    return found != mColors.end() ? found->second : FirstBaseColor();
}

TColor TMosaicColorTable::GetColorByIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(mBaseColors.size())) {
        return mBaseColors[static_cast<size_t>(index)];
    }
    return FirstBaseColor();
}

TColor TMosaicColorTable::FirstBaseColor() const {
    return mBaseColors.empty() ? TColor() : mBaseColors.front();
}

bool LoadGameSettings(const std::string& name) {
    return LoadGameSettings(ReadXmlSource(name));
}

bool LoadGameSettings(const TXmlSource& source) {
    const TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return false;
    }
    {
        // The walk lives only while the two loaders read, and ends before the root is released.
        TXmlRootWalk walk;
        TMosaicGameSettings::Get().LoadFromXml(root);
        TMosaicColorTable::Get().LoadFromXml(root);
    }
    ReleaseXmlRoot();
    return true;
}
