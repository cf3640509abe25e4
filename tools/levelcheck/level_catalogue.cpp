/*
 * Reads the level catalogue file into a flat list of levels. It walks the sets "stages" and
 * "stagesusual" under the root, when present, then each set's "stage" children, then each stage's
 * "level" children, all in document order. Every level gets its set name and its stage and level
 * numbers, both counted from 1. Each level's info comes from the game's own reader, and its start
 * position and mistake limit are copied into the entry that the level checker uses. When extras
 * are requested, the main set's "back" count and tileset defaults are also read; the shared XML
 * root is released at the end.
 */
#include "levelcheck/level_catalogue.h"

#include "app/xml_reader.h"
#include "data/game_bounds.h"

namespace {

// kSets[0] is the main set; only it supplies the backgrounds and tileset defaults of the extras.
constexpr const char* kSets[] = {"stages", "stagesusual"};

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // Only spaces and tabs at the front are removed; a name that is all blanks becomes empty,
    // which leaves the path as the bare folder.
    return first == std::string::npos ? "" : text.substr(first);
}

TCatalogueLevel ReadLevel(const TiXmlElement* element, const std::string& folder) {
    TCatalogueLevel level;
    level.type = ReadXmlString(element, "type", "");
    level.entry.path = folder + WithoutLeadingBlanks(ReadXmlString(element, "filename", ""));
    // The game's own reader, so the checker sees the numbers as the game holds them.
    level.info.LoadFromXml(element, folder);
    level.entry.originX = level.info.mStartX;
    level.entry.originY = level.info.mStartY;
    level.entry.maxErrors = level.info.mMaxErrors;
    return level;
}

void ReadSet(const TiXmlElement* set, const char* setName, std::vector<TCatalogueLevel>& levels) {
    const std::string folder = ReadXmlString(set, "folder", "");
    std::vector<TiXmlElement*> stages;
    // The game's own bounds: the checker reads what the game reads.
    CollectXmlChildrenUpTo(set, "stage", kMostStages, XmlFileOf(set), stages);
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        std::vector<TiXmlElement*> elements;
        CollectXmlChildrenUpTo(stages[stage], "level", kMostStageLevels, XmlFileOf(set), elements);
        for (size_t index = 0; index < elements.size(); ++index) {
            // emplace_back returns the new element; the reference is used before the next
            // emplace_back can move the vector's storage.
            TCatalogueLevel& level = levels.emplace_back(ReadLevel(elements[index], folder));
            level.set = setName;
            level.stage = static_cast<int>(stage) + 1;
            // Example: the third "level" of the first "stage" gets stage 1, level 3.
            level.level = static_cast<int>(index) + 1;
        }
    }
}

} // namespace

bool ReadLevelCatalogue(const std::string& file, std::vector<TCatalogueLevel>& levels, TCatalogueExtras* extras) {
    // Cleared first, so a file that cannot be read leaves no levels behind; extras is not cleared,
    // and its tileset defaults are appended.
    levels.clear();
    const TiXmlElement* root = LoadXmlRoot(file);
    if (root == nullptr) {
        return false;
    }
    {
        TXmlRootWalk walk;
        for (const char* setName : kSets) {
            const TiXmlElement* set = root->FirstChildElement(setName);
            if (set != nullptr) {
                ReadSet(set, setName, levels);
            }
        }
        const TiXmlElement* mainSet = root->FirstChildElement(kSets[0]);
        if (extras != nullptr && mainSet != nullptr) {
            std::vector<TiXmlElement*> children;
            CollectXmlChildrenUpTo(mainSet, "back", kMostCatalogueEntries, file, children);
            // The count of "back" children, up to kMostCatalogueEntries, becomes the number of
            // valid background indices that CheckLevelData compares against.
            extras->backgrounds = static_cast<int>(children.size());
            children.clear();
            CollectXmlChildrenUpTo(mainSet, "tilesets", kMostCatalogueEntries, file, children);
            for (const TiXmlElement* child : children) {
                extras->tilesets.push_back(ReadTilesetDefaults(child));
            }
        }
    }
    // Runs after the walk's scope has closed; the early return above, with no root, skips it.
    ReleaseXmlRoot();
    return true;
}
