/*
 * Reads the stage catalogue into one process-wide TStageCatalogue and answers lookups on it.
 * LoadStages creates the catalogue on first use and installs it as the level-set source. It then
 * parses the root, reads the map frames, the main and second stage lists, and the extras found in
 * the main set's element. Stages are appended under kMostStages, while frames, backgrounds,
 * tileset defaults and rewards are cleared and refilled. A level's running index counts the levels
 * of a list's stages in order; GetGlobalLevelIndex and GetStageLevelOfIndex convert between that
 * index and a stage/level pair.
 */
#include "stages.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"
#include "data/level_layout_file.h"
#include "data/stage_sounds.h"
#include "graphics/build_maps_scope.h"

namespace {

const char* const kStagesFile = "stages.xml";

std::unique_ptr<TStageCatalogue>& CatalogueSlot() {
    // The single owner of the catalogue, emptied by FreeStages.
    static std::unique_ptr<TStageCatalogue> catalogue;
    return catalogue;
}

// The level of a "level" element when the game can play it; null (with a log line) otherwise.
std::unique_ptr<TLevelInfoMosaic> ReadPlayableLevel(const TiXmlElement* element, const std::string& folder) {
    const std::string type = ReadXmlString(element, "type", "");
    const std::string file = ReadXmlString(element, "filename", "");
    // Only puzzle levels are kept, so every running index counts puzzle levels alone.
    if (LevelKindOfType(type) != kLevelKindPuzzle) {
        TLogFile::Get()->Printf("%s: level %s skipped, type %s cannot be played", kStagesFile, file.c_str(),
                                type.c_str());
        return nullptr;
    }
    auto level = std::make_unique<TLevelInfoMosaic>();
    level->mKind = kLevelKindPuzzle;
    // The layout reader's fallback for a missing rewardscount is set to 0 before this level is
    // read.
    DefaultRewardCellCount = 0;
    level->LoadFromXml(element, folder);
    return level;
}

void LoadStageList(const TiXmlElement* element, TStageList& list) {
    // One folder for the whole list, passed to every stage and from there to each level.
    const std::string folder = ReadXmlString(element, "folder", "");
    std::vector<TiXmlElement*> stages;
    // Counted with the stages of earlier reads, which the list keeps.
    CollectXmlChildrenUpTo(element, "stage", kMostStages - std::min(list.mStages.size(), kMostStages), kStagesFile,
                           stages);
    for (const TiXmlElement* stageElement : stages) {
        auto stage = std::make_unique<TStageInfo>();
        stage->LoadFromXml(stageElement, folder);
        list.mStages.push_back(std::move(stage));
    }
}

// Shared reader for the extras lists: the records are cleared, then one is added per collected
// child, up to kMostCatalogueEntries.
template <typename Record, typename Read>
void ReadChildren(const TiXmlElement* element, const char* tag, std::vector<Record>& records, Read read) {
    std::vector<TiXmlElement*> children;
    CollectXmlChildrenUpTo(element, tag, kMostCatalogueEntries, kStagesFile, children);
    records.clear();
    for (const TiXmlElement* child : children) {
        records.push_back(read(child));
    }
}

TStageBackground ReadBackground(const TiXmlElement* element) {
    return {ReadXmlString(element, "back", ""), ReadXmlString(element, "hero", "")};
}

// "i" counts the levels of the main set from 1.
TStageReward ReadStageReward(const TiXmlElement* element) {
    const std::string reward = ReadXmlString(element, "reward", "");
    const std::string owner = std::string(kStagesFile) + " reward " + reward;
    // A missing "i" gives index 0. For example, i="3" becomes index 2, the third level of the main
    // set.
    return {ReadXmlIntWithin(element, "i", 1, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner) - 1, reward};
}

// Whether a level has the running index: the total is the index of the stage beyond the last.
bool HasLevelOfIndex(int index, const TStageList& list) {
    // Asking for the stage just past the last returns the total, e.g. stages of 2 and 3 levels
    // give 5, so indexes 0 to 4 pass.
    return index >= 0 && index < GetGlobalLevelIndex(static_cast<int>(list.mStages.size()), 0, list);
}

// A reward goes to its level unless the level names its own; one for a level that does not exist is
// dropped.
void AssignRewards(TStageCatalogue& catalogue) {
    TStageList& list = catalogue.mSets[kMainLevelSet];
    std::vector<TStageReward> kept;
    // Indexes are checked against the main set only.
    for (const TStageReward& reward : catalogue.mRewards) {
        if (!HasLevelOfIndex(reward.mLevelIndex, list)) {
            TLogFile::Get()->Printf("%s: reward %s dropped, no level %d", kStagesFile, reward.mReward.c_str(),
                                    reward.mLevelIndex + 1);
            continue;
        }
        const auto [stage, level] = GetStageLevelOfIndex(reward.mLevelIndex, list);
        TLevelInfoMosaic& record = *list.mStages[static_cast<size_t>(stage)]->mLevels[static_cast<size_t>(level)];
        // The assignment is kept even when the level already names a reward, and the level's own
        // reward stays.
        if (record.mReward.empty()) {
            record.mReward = reward.mReward;
        }
        kept.push_back(reward);
    }
    // Only assignments whose level exists remain in the catalogue.
    catalogue.mRewards = kept;
}

void LoadStageExtras(const TiXmlElement* element, TStageCatalogue& catalogue) {
    ReadChildren(element, "back", catalogue.mBackgrounds, ReadBackground);
    ReadChildren(element, "tilesets", catalogue.mTilesetDefaults, ReadTilesetDefaults);
    ReadChildren(element, "reward", catalogue.mRewards, ReadStageReward);
    AssignRewards(catalogue);
}

void LoadCatalogue(const TiXmlElement* root, TStageCatalogue& catalogue) {
    ReadChildren(root->FirstChildElement("frames"), "frame", catalogue.mFrames, [](const TiXmlElement* element) {
        TMapFrame frame;
        frame.LoadFromXml(element);
        return frame;
    });
    const TiXmlElement* mainSet = root->FirstChildElement("stages");
    LoadStageList(mainSet, catalogue.mSets[kMainLevelSet]);
    LoadStageList(root->FirstChildElement("stagesusual"), catalogue.mSets[kSecondLevelSet]);
    // The extras come from the main set's element and are read after that set, because
    // AssignRewards needs its levels.
    LoadStageExtras(mainSet, catalogue);
}

const TStageList& ListOf(const TStageCatalogue& catalogue, int levelSet) {
    // Any set number other than the main one selects the second set, e.g. -1 or 5.
    return catalogue.mSets[levelSet == kMainLevelSet ? kMainLevelSet : kSecondLevelSet];
}

} // namespace

TStageInfo::~TStageInfo() {
    RemoveStageSoundList(mSoundList);
}

void TStageInfo::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    mMapImage = ReadXmlString(element, "mapimage", "");
    mSlideShow = ReadXmlString(element, "slideshow", "");
    mTempleInfo = ReadXmlString(element, "templeinfo", "");
    mSoundList = ReadXmlString(element, "soundlist", "");
    mFrame = ReadXmlString(element, "frame", "");
    // The stage's sound list is registered as soon as it is named, before its levels are read.
    AddStageSoundList(mSoundList, element);
    mLevels.clear();
    std::vector<TiXmlElement*> levels;
    CollectXmlChildrenUpTo(element, "level", kMostStageLevels, kStagesFile, levels);
    for (const TiXmlElement* levelElement : levels) {
        if (auto level = ReadPlayableLevel(levelElement, folder)) {
            mLevels.push_back(std::move(level));
        }
    }
}

void TMapFrame::LoadFromXml(const TiXmlElement* element) {
    mId = ReadXmlString(element, "id", "");
    const std::string owner = "map frame " + mId;
    const auto readPlace = [&](const char* name) {
        return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    mX = readPlace("x");
    mY = readPlace("y");
    mBackX = readPlace("xback");
    mBackY = readPlace("yback");
    mFrameImage.mImageName = ReadXmlString(element, "frame", "");
    // The position is stored now; the picture itself is loaded later by LoadMapFrameImages.
    mFrameImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY), false);
    mBackImage.mImageName = ReadXmlString(element, "back", "");
    mBackImage.SetPosition(static_cast<float>(mBackX), static_cast<float>(mBackY), false);
}

int TStageCatalogue::GetStageCount(int levelSet) const {
    return static_cast<int>(ListOf(*this, levelSet).mStages.size());
}

int TStageCatalogue::GetStageLevelCount(int levelSet, int stage) const {
    const TStageList& list = ListOf(*this, levelSet);
    // A stage number out of range reads as having no levels.
    if (stage < 0 || stage >= static_cast<int>(list.mStages.size())) {
        return 0;
    }
    return static_cast<int>(list.mStages[static_cast<size_t>(stage)]->mLevels.size());
}

void LoadStages() {
    LoadStages(ReadXmlSource(kStagesFile));
}

// The stages of a second read follow those read before; the other lists are replaced.
void LoadStages(const TXmlSource& source) {
    // The catalogue is created and installed even when the parse below then fails, so an empty
    // catalogue remains.
    if (!CatalogueSlot()) {
        CatalogueSlot() = std::make_unique<TStageCatalogue>();
        SetLevelSetSource(CatalogueSlot().get());
    }
    const TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return;
    }
    {
        TXmlRootWalk walk;
        LoadCatalogue(root, *CatalogueSlot());
    }
    // The walk scope ends before the root is released.
    ReleaseXmlRoot();
}

void FreeStages() {
    // The source is cleared before the catalogue it points at is destroyed.
    SetLevelSetSource(nullptr);
    CatalogueSlot().reset();
}

const TStageCatalogue& GetStageCatalogue() {
    // Returned before LoadStages and after FreeStages, so callers always get a catalogue.
    static const TStageCatalogue empty;
    return CatalogueSlot() ? *CatalogueSlot() : empty;
}

const TStageList& GetStageList(int levelSet) {
    return ListOf(GetStageCatalogue(), levelSet);
}

const TLevelInfoMosaic* GetLevelByIndex(int index, const TStageList& list) {
    if (!HasLevelOfIndex(index, list)) {
        return nullptr;
    }
    const auto [stage, level] = GetStageLevelOfIndex(index, list);
    return list.mStages[static_cast<size_t>(stage)]->mLevels[static_cast<size_t>(level)].get();
}

int GetGlobalLevelIndex(int stage, int level, const TStageList& list) {
    const int stages = static_cast<int>(list.mStages.size());
    int index = 0;
    // std::min caps the loop at the last stage. A stage beyond it returns the total and ignores
    // the level; e.g. with stages of 2 and 3 levels, (1, 1) gives 3 and (5, 0) gives 5.
    for (int i = 0; i < std::min(stage, stages); ++i) {
        index += static_cast<int>(list.mStages[static_cast<size_t>(i)]->mLevels.size());
    }
    return stage < stages ? index + level : index;
}

std::pair<int, int> GetStageLevelOfIndex(int index, const TStageList& list) {
    if (index < 0) {
        return {0, 0};
    }
    int first = 0;
    for (size_t i = 0; i < list.mStages.size(); ++i) {
        const int count = static_cast<int>(list.mStages[i]->mLevels.size());
        // For example, stages of 2 and 3 levels with index 3: 3 is not below 2, first becomes 2,
        // and 3 is below 5, giving (1, 1).
        if (index < first + count) {
            return {static_cast<int>(i), index - first};
        }
        first += count;
    }
    // An index at or past the total also gives (0, 0), the same as index 0, so callers test it
    // with HasLevelOfIndex first.
    return {0, 0};
}

const TTilesetDefaults* FindTilesetDefaults(int gameType) {
    // With duplicate game types the earliest entry wins.
    for (const TTilesetDefaults& defaults : GetStageCatalogue().mTilesetDefaults) {
        if (defaults.mGameType == gameType) {
            return &defaults;
        }
    }
    return nullptr;
}

TMapFrame* FindMapFrame(const std::string& id) {
    if (!CatalogueSlot()) {
        return nullptr;
    }
    for (TMapFrame& frame : CatalogueSlot()->mFrames) {
        if (frame.mId == id) {
            return &frame;
        }
    }
    return nullptr;
}

void LoadMapFrameImages() {
    if (!CatalogueSlot()) {
        return;
    }
    for (TMapFrame& frame : CatalogueSlot()->mFrames) {
        LoadMapFrameImages(frame);
    }
}

void LoadMapFrameImages(TMapFrame& frame) {
    // Frames and backs are only drawn, never hit: building their alpha and colour maps (every frame of
    // every board size, at each level start) cost seconds of a frame and bought nothing.
    TBuildMapsScope noMaps(false, false);
    for (StaticImage* image : {&frame.mFrameImage, &frame.mBackImage}) {
        // Images that already have a texture are left as they are, so repeated calls load only the
        // missing ones.
        if (!image->mTexture) {
            image->SetImage(image->mImageName);
        }
    }
}

void ReleaseMapFrameImages() {
    if (!CatalogueSlot()) {
        return;
    }
    for (TMapFrame& frame : CatalogueSlot()->mFrames) {
        frame.mFrameImage.mTexture.Reset();
        frame.mBackImage.mTexture.Reset();
    }
}

const TStageBackground* FindBackground(int index) {
    const auto& backgrounds = GetStageCatalogue().mBackgrounds;
    if (backgrounds.empty()) {
        return nullptr;
    }
    // In 64 bits, so the lowest int has an absolute value too.
    const long long magnitude = std::llabs(static_cast<long long>(index));
    return &backgrounds[static_cast<size_t>(magnitude % static_cast<long long>(backgrounds.size()))];
}
