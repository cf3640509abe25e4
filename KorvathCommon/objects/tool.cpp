/*
 * Implements inventory tools and the list that holds them. A tool is read from an XML element,
 * first its attributes and then its stages and parts. Its images come and go through LoadImages
 * and UnloadImages, which keep a process-wide count of tools with images loaded. WriteState and
 * ReadState save and restore its progress in a block named by its id. Take, Apply and SetPower
 * move effects by name out of a shared registry into the tool's two slots, and Update drops each
 * effect once its own Update reports it done. TToolList reads tools from a "tools" element, drops
 * repeated ids and owns what it read, and CreateTool builds each tool through a registry of makers
 * keyed by type.
 */
#include "objects/tool.h"

#include <tinyxml.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "app/buffer.h"
#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/draw_object.h"
#include "media/sound_manager.h"
#include "objects/object.h"

namespace {

// Raised only by a LoadImages that really loads and lowered only by an UnloadImages that really
// unloads, so it counts the tools whose images are loaded now.
int gLoadedTools = 0;

// The six attribute names read into mNameLists: list i holds the attribute named by entry i.
const char* const kNameLists[6] = {"rtaa", "rtar", "roaa", "roar", "aoaa", "aoar"};

// An empty name stays empty instead of becoming the bare prefix, so a stage without "img" keeps an
// empty image name and LoadImages skips it.
std::string Prefixed(const std::string& prefix, const std::string& name) {
    return name.empty() ? std::string() : prefix + name;
}

// A hot or hand point: an offset from the pointer, which the drawing adds to the pointer's place.
std::pair<int, int> ReadPoint(const TiXmlElement* element, const char* xName, const char* yName,
                              const std::string& owner) {
    // Each coordinate defaults to 0 and is read within plus or minus kFarBeyondAnyUse.
    return {ReadXmlIntWithin(element, xName, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner),
            ReadXmlIntWithin(element, yName, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner)};
}

} // namespace

// The effect slots and the loaded flag copy nothing, so a copy starts with no effects, counts as
// not loaded and leaves gLoadedTools alone.
TTool::TTool(const TTool& other) = default;

// Releases the images only if this tool loaded them, which keeps gLoadedTools in step.
TTool::~TTool() {
    UnloadImages();
}

int TTool::GetLoadedCount() {
    return gLoadedTools;
}

std::string TTool::GetCurrentId() const {
    // The stage id is used only when the tool is not whole and mCurrentStage names a stage. A
    // stage index out of range, for example one read back from a save, falls back to the tool's
    // own id.
    if (!mStages.empty() && !mWholeTool && mCurrentStage >= 0 && mCurrentStage < static_cast<int>(mStages.size())) {
        return mStages[static_cast<size_t>(mCurrentStage)].id;
    }
    return mId;
}

// A room tool is always complete. Without a part list the count decides: with "parts" 3, the tool
// is complete at 3 collected. With a part list, every named part must be collected, whatever the
// count.
bool TTool::IsComplete() const {
    if (mRoomTool) {
        return true;
    }
    if (mPartList.empty()) {
        return mCollected >= mPartsNeeded;
    }
    return std::all_of(mPartList.begin(), mPartList.end(), [](const auto& part) { return part.collected; });
}

// With a part list the answer equals IsComplete, since one more collected part is not tied to any
// named part.
bool TTool::IsCompleteAfterOneMore() const {
    if (mRoomTool) {
        return true;
    }
    if (mPartList.empty()) {
        return mCollected + 1 >= mPartsNeeded;
    }
    return std::all_of(mPartList.begin(), mPartList.end(), [](const auto& part) { return part.collected; });
}

// Only the count is set. The flags in a part list stay as they are, so a tool with parts can still
// be incomplete afterwards.
void TTool::Complete() {
    mCollected = mPartsNeeded;
}

// Marks only the first part with that name; an empty or unknown name marks none. The count rises
// in every case, which also moves the count-driven images of GetPartImage.
void TTool::AddPart(const std::string& name) {
    if (!name.empty()) {
        for (auto& part : mPartList) {
            if (part.name == name) {
                part.collected = true;
                break;
            }
        }
    }
    ++mCollected;
}

// Clears every part with that name but leaves mCollected unchanged.
void TTool::RemovePart(const std::string& name) {
    for (auto& part : mPartList) {
        if (part.name == name) {
            part.collected = false;
        }
    }
}

void TTool::TakeEffect(const std::string& name, TToolEffectSlot& slot) {
    // The slot is emptied first, so an empty or unknown name leaves no effect running.
    slot.effect.reset();
    if (name.empty()) {
        return;
    }
    auto& registry = GetToolEffects();
    auto found = registry.find(name);
    if (found != registry.end() && found->second) {
        // The effect is moved out of the registry and its entry erased, so one named effect can
        // run in only one tool at a time. It is Reset before it runs.
        slot.effect = std::move(found->second);
        registry.erase(found);
        slot.effect->Reset();
    }
}

void TTool::SetPower(float power) {
    if (power > 0) {
        // Between power and 0 over |mPowerTime| seconds. A positive power is passed first and any
        // other second: power 2 with powertime -1.5 passes (2, 0, 1.5).
        mPowerTween.Set(power, 0, mPowerTime < 0 ? -mPowerTime : mPowerTime, true);
    } else {
        mPowerTween.Set(0, power, mPowerTime < 0 ? -mPowerTime : mPowerTime, true);
    }
    if (!mEffectName.empty()) {
        TakeEffect(mEffectName, mEffect);
    }
}

// Plays the take sound, marks the tool as held and starts its held effect.
void TTool::Take() {
    PlaySoundIfNamed(mTakeSound);
    mHoldState = kHeld;
    TakeEffect(mEffectName, mEffect);
}

void TTool::Apply(int x, int y, int toolClicks) {
    // A plain tool ignores x, y and toolClicks. It starts the apply effect, plays the use sound
    // and clears the held state.
    TakeEffect(mApplyEffectName, mApplyEffect);
    PlaySoundIfNamed(mSound);
    mHoldState = 0;
    LogDebug("tool %s apply none", mId.c_str());
}

void TTool::Release() {
    // Drops both effects and stops the tween at 0, so GetPower reads 0 afterwards.
    StopEffects();
    mPowerTween.Set(0, 0, 0, false);
    mPowerTween.SetValue(0);
}

void TTool::StopEffects() {
    mEffect.effect.reset();
    mApplyEffect.effect.reset();
}

void TTool::Update(float seconds) {
    // With a power time set, the held effect is dropped on the step where the tween's Update
    // returns true.
    if (mPowerTime != 0 && mPowerTween.Update(seconds)) {
        mEffect.effect.reset();
    }
    for (auto* slot : {&mEffect, &mApplyEffect}) {
        // An effect ends itself by returning true from its Update.
        if (slot->effect && slot->effect->Update(seconds)) {
            slot->effect.reset();
        }
    }
}

// The effects draw themselves where the pointer is, with the caller's values.
void TTool::DrawAt(int x, int y, float a, float b) {
    for (auto* slot : {&mEffect, &mApplyEffect}) {
        if (slot->effect) {
            slot->effect->DrawAt(x, y, a, b);
        }
    }
}

void TTool::DrawOverlayAt(int x, int y, float a, float b) {
    // The held effect draws first and the apply effect second, in the same order as DrawAt.
    for (auto* slot : {&mEffect, &mApplyEffect}) {
        if (slot->effect) {
            slot->effect->DrawOverlayAt(x, y, a, b);
        }
    }
}

namespace {

// The point of the current fly image, the last one's past the end; the tool's own point without fly images.
std::pair<int, int> PointOfImage(const std::vector<std::pair<int, int>>& points, size_t flyImages, int current,
                                 bool wholeTool) {
    if (flyImages != 0 && !wholeTool) {
        // A current image past the last fly image uses the last image's point. A negative index
        // turns into a huge size_t and lands there too: with 2 fly images, both 5 and -1 give
        // index 1.
        const size_t index = static_cast<size_t>(current) < flyImages ? static_cast<size_t>(current) : flyImages - 1;
        return points[index];
    }
    // The front always exists once LoadFromXml has run, because the tool's own point goes first.
    return points.front();
}

} // namespace

std::pair<int, int> TTool::GetHotPoint() const {
    return PointOfImage(mHotPoints, mFlyImages.size(), mCurrentImage, mWholeTool);
}

std::pair<int, int> TTool::GetHandPoint() const {
    return PointOfImage(mHandPoints, mFlyImages.size(), mCurrentImage, mWholeTool);
}

StaticImage* TTool::GetFlyImage() {
    // Out of range, the tool falls back to its part or inventory image.
    if (mCurrentImage >= 0 && mCurrentImage < static_cast<int>(mFlyImages.size())) {
        return &mFlyImages[static_cast<size_t>(mCurrentImage)];
    }
    return GetPartImage("");
}

// Before the first part, or past the last, the tool's own inventory image stands in.
StaticImage* TTool::GetPartImage(const std::string& name) {
    // With "subpurtsdraw" set, the count picks the part: 2 collected shows the second part's drawn
    // image. Otherwise the part with the given name is used.
    if (!name.empty() || !mPartList.empty()) {
        if (mSubPartsDraw != 0) {
            const int index = mCollected - 1;
            if (index >= 0 && index < static_cast<int>(mPartList.size())) {
                return &mPartList[static_cast<size_t>(index)].second;
            }
        } else {
            for (auto& part : mPartList) {
                if (part.name == name) {
                    return &part.second;
                }
            }
        }
    }
    // The same count picks the inventory image: 1 collected shows the first. At 0, or past the
    // last image, the first is used, and a tool with no inventory images gives null.
    const int index = mCollected - 1;
    if (index >= 0 && index < static_cast<int>(mInventoryImages.size())) {
        return &mInventoryImages[static_cast<size_t>(index)];
    }
    return mInventoryImages.empty() ? nullptr : &mInventoryImages.front();
}

// Every field is read afresh. LoadStages must come after the image name lists and points are set,
// because it appends to them.
void TTool::LoadFromXml(const TiXmlElement* element) {
    mId = ReadXmlString(element, "id", "");
    const std::string owner = "tool " + mId;
    // Saved and read back within the same bound.
    mMaxClicks = ReadXmlIntWithin(element, "maxclicks", 1, -kMostCounts, kMostCounts, owner);
    mAlwaysVisibleConnected = ReadXmlBool(element, "alwaysvisibleconnected", false);
    mHideConnected = ReadXmlBool(element, "hideconnected", true);
    // The collected parts count up to these, one at a time.
    mPartsNeeded = ReadXmlIntWithin(element, "parts", 1, -kMostCounts, kMostCounts, owner);
    mScaling = ReadXmlBool(element, "scaling", true);
    const float power = ReadXmlFloatWithin(element, "power", 1.0f, -kLargestFactor, kLargestFactor, owner);
    // Setting the value as well means the tool starts at full power with no tween running.
    mPowerTween.Set(power, power, 0, false);
    mPowerTween.SetValue(power);
    mPowerTime = ReadXmlSeconds(element, "powertime", 0, owner);
    mEffectName = ReadXmlString(element, "effect", "");
    mApplyEffectName = ReadXmlString(element, "effectapply", "");
    mReleaseTime = ReadXmlSeconds(element, "releasetime", 0, owner);
    mSpecial = ReadXmlBool(element, "special", false);
    mOwn.param1 = ReadXmlString(element, "param1", "");
    mOwn.param2 = ReadXmlString(element, "param2", "");
    mOwn.param3 = ReadXmlString(element, "param3", "");
    mWeight = ReadXmlInt(element, "weight", 0);
    mMinY = ReadXmlIntWithin(element, "miny", -10000, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mLoadOnStart = ReadXmlBool(element, "loadonstart", false);
    mSound = ReadXmlString(element, "sound", "");
    mTakeSound = ReadXmlString(element, "soundtake", "");
    for (size_t i = 0; i < 6; ++i) {
        mNameLists[i].clear();
        ReadXmlStringList(element, kNameLists[i], ',', mNameLists[i]);
    }
    const std::string folder = ReadXmlString(element, "folder", "");
    // With a folder, each name is appended directly to "textures/tools/<folder>", so it needs its
    // own leading slash, as the defaults "/wnd" and "/inv" have. Without a folder the defaults are
    // the bare "/wnd" and "/inv".
    const std::string prefix = folder.empty() ? std::string() : "textures/tools/" + folder;
    const std::string img = ReadXmlString(element, "img", "");
    mPanelImageName = img.empty() ? prefix + "/wnd" : prefix + img;
    std::vector<std::string> names;
    ReadXmlStringList(element, "imginv", ',', names);
    mInventoryImageNames.clear();
    // Without "imginv" there is one default inventory image, and an empty entry in the list also
    // becomes that default.
    if (names.empty()) {
        mInventoryImageNames.push_back(prefix + "/inv");
    }
    for (const std::string& name : names) {
        mInventoryImageNames.push_back(name.empty() ? prefix + "/inv" : prefix + name);
    }
    names.clear();
    ReadXmlStringList(element, "imgfly", ',', names);
    mFlyImageNames.clear();
    for (const std::string& name : names) {
        mFlyImageNames.push_back(folder.empty() ? "textures/" + name : prefix + name);
    }
    // The tool's own hot and hand points come first, and LoadStages appends one of each per stage.
    mHotPoints = {ReadPoint(element, "hx", "hy", owner)};
    mHandPoints = {ReadPoint(element, "handx", "handy", owner)};
    mRoomAttribute = ReadXmlString(element, "room", "");
    mAllowedTools.clear();
    ReadXmlStringList(element, "tool", ',', mAllowedTools);
    // One counter per allowed tool, each starting at 0.
    mAllowedToolCounters.assign(mAllowedTools.size(), 0);
    mSubPartsDraw = ReadXmlInt(element, "subpurtsdraw", 0);
    LoadStages(element);
    // Without a folder, part images go under "textures/" with its trailing slash; the folder
    // prefix has no trailing slash.
    LoadParts(element, folder.empty() ? std::string("textures/") : prefix);
}

void TTool::LoadStages(const TiXmlElement* element) {
    // Each "tool" child is one stage, and at most kMostListEntries stages are read.
    mStages.clear();
    for (const TiXmlElement* child = element != nullptr ? element->FirstChildElement("tool") : nullptr;
         child != nullptr; child = child->NextSiblingElement("tool")) {
        if (!EntryFits(static_cast<long long>(mStages.size()), kMostListEntries, "tool " + mId, "stages")) {
            break;
        }
        TToolStage stage;
        stage.id = ReadXmlString(child, "id", "");
        stage.param1 = ReadXmlString(child, "param1", "");
        stage.param2 = ReadXmlString(child, "param2", "");
        stage.param3 = ReadXmlString(child, "param3", "");
        stage.imageName = Prefixed("textures/", ReadXmlString(child, "img", ""));
        const std::string inv = ReadXmlString(child, "imginv", "");
        if (!inv.empty()) {
            mInventoryImageNames.push_back("textures/" + inv);
        }
        const std::string fly = ReadXmlString(child, "imgfly", "");
        if (!fly.empty()) {
            mFlyImageNames.push_back("textures/" + fly);
        }
        // Every stage adds a hot and a hand point even when it has no fly image, so these lists
        // can be longer than the fly images.
        mHotPoints.push_back(ReadPoint(child, "hx", "hy", "tool " + mId));
        mHandPoints.push_back(ReadPoint(child, "handx", "handy", "tool " + mId));
        mStages.push_back(std::move(stage));
    }
    // The image vectors are sized only after every stage has added its names, which keeps names
    // and images paired by index for LoadImages. The current image goes back to the first.
    mFlyImages.assign(mFlyImageNames.size(), StaticImage());
    mInventoryImages.assign(mInventoryImageNames.size(), StaticImage());
    mCurrentImage = 0;
}

void TTool::LoadParts(const TiXmlElement* element, const std::string& prefix) {
    mPartList.clear();
    std::vector<std::string> items;
    // "subtools" is a ';' list of "name,inventory image,drawn image" triples; an item without
    // exactly three pieces is skipped. For example "key,k1.png,k2.png" becomes part "key" with the
    // prefix put before both file names.
    SplitString(ReadXmlString(element, "subtools", "").c_str(), ';', items);
    for (const std::string& item : items) {
        std::vector<std::string> pieces;
        SplitString(item.c_str(), ',', pieces);
        if (pieces.size() != 3) {
            continue;
        }
        TToolPart part;
        part.name = pieces[0];
        part.firstName = prefix + pieces[1];
        part.secondName = prefix + pieces[2];
        mPartList.push_back(std::move(part));
    }
}

void TTool::LoadImages() {
    // Returns at once when the images are already loaded, so each tool adds at most one to
    // gLoadedTools.
    if (mImagesLoaded.value) {
        return;
    }
    for (size_t i = 0; i < mFlyImages.size(); ++i) {
        mFlyImages[i].SetImage(mFlyImageNames[i]);
    }
    for (size_t i = 0; i < mInventoryImages.size(); ++i) {
        mInventoryImages[i].SetImage(mInventoryImageNames[i]);
    }
    for (TToolStage& stage : mStages) {
        if (!stage.imageName.empty()) {
            stage.image.SetImage(stage.imageName);
        }
    }
    for (TToolPart& part : mPartList) {
        part.first.SetImage(part.firstName);
        part.second.SetImage(part.secondName);
    }
    ++gLoadedTools;
    mImagesLoaded.value = true;
}

void TTool::UnloadImages() {
    // Does nothing unless the images are loaded, which mirrors LoadImages.
    if (!mImagesLoaded.value) {
        return;
    }
    for (StaticImage& image : mFlyImages) {
        image.ReleaseImage();
    }
    for (StaticImage& image : mInventoryImages) {
        image.ReleaseImage();
    }
    for (TToolStage& stage : mStages) {
        stage.image.ReleaseImage();
    }
    for (TToolPart& part : mPartList) {
        part.first.ReleaseImage();
        part.second.ReleaseImage();
    }
    --gLoadedTools;
    mImagesLoaded.value = false;
}

void TTool::LoadPanelImage() {
    // The panel image is handled apart from LoadImages and is not counted in gLoadedTools.
    if (!mPanelImageName.empty()) {
        mPanelImage.SetImage(mPanelImageName);
    }
}

void TTool::UnloadPanelImage() {
    if (!mPanelImageName.empty()) {
        mPanelImage.ReleaseImage();
    }
}

void TTool::WriteState(TBaseBuffer& buffer) const {
    // The block is named by the id, so ReadState finds this tool's record. Fields are written in
    // the exact order ReadState reads them, one byte per part, so the part list must be the same
    // length when the state is read back.
    buffer.BeginWriteBlock(("tool" + mId).c_str());
    buffer.WriteByte(mWholeTool ? 1 : 0);
    buffer.WriteInt32(mCurrentStage);
    buffer.WriteInt32(mCollected);
    buffer.WriteInt32(mMaxClicks);
    buffer.WriteInt32(mSaved1);
    buffer.WriteInt32(mSaved2);
    for (const TToolPart& part : mPartList) {
        buffer.WriteByte(part.collected ? 1 : 0);
    }
}

void TTool::ReadState(TBaseBuffer& buffer) {
    buffer.BeginReadBlock(("tool" + mId).c_str());
    mWholeTool = buffer.ReadByte() != 0;
    mCurrentStage = buffer.ReadInt32();
    // Collected and clicks are held within plus or minus kMostCounts, as when they are read from
    // XML. The stage is not checked here; GetCurrentId checks it when it is used.
    mCollected = HoldInt(buffer.ReadInt32(), -kMostCounts, kMostCounts, "tool " + mId, "saved collected");
    mMaxClicks = ReadInt32Within(buffer, -kMostCounts, kMostCounts, "tool " + mId, "saved clicks");
    mSaved1 = buffer.ReadInt32();
    mSaved2 = buffer.ReadInt32();
    for (TToolPart& part : mPartList) {
        part.collected = buffer.ReadByte() != 0;
    }
}

// ---- the list ----

TToolList& TToolList::GetPlayerTools() {
    // Created on first use and shared by every caller.
    static TToolList tools;
    return tools;
}

void TToolList::LoadFromXml(const TiXmlElement* element, bool roomTool, const std::string& roomName) {
    // Tools are appended to what the list already holds; nothing is cleared.
    const TiXmlElement* tools = element != nullptr ? element->FirstChildElement("tools") : nullptr;
    if (tools == nullptr) {
        return;
    }
    // Ids already listed, so a duplicate is found at once however long the list.
    std::unordered_set<std::string> ids;
    for (const TTool* tool : mTools) {
        if (tool != nullptr) {
            ids.insert(tool->mId);
        }
    }
    long long read = 0;
    for (const TiXmlElement* child = tools->FirstChildElement("tool"); child != nullptr;
         child = child->NextSiblingElement("tool")) {
        // Every child counts toward the bound, dropped duplicates included.
        if (!EntryFits(read++, kMostListEntries, roomName.empty() ? "tools" : "tools of " + roomName, "tools")) {
            break;
        }
        // An unknown type yields a plain TTool, so the result is never null.
        std::unique_ptr<TTool> tool = CreateTool(ReadXmlString(child, "type", ""));
        tool->LoadFromXml(child);
        if (roomTool) {
            tool->mRoomTool = true;
            tool->mRoomName = roomName;
        }
        // The id is known only after loading. The first tool with an id stays; any later one is
        // logged and freed at the end of its turn.
        if (!ids.insert(tool->mId).second) {
            LogDebug("Duplicated tool %s", tool->mId.c_str());
            continue;
        }
        // The plain pointer stays valid while mOwned holds the tool, because moving a unique_ptr
        // does not move the tool.
        mTools.push_back(tool.get());
        mOwned.push_back(std::move(tool));
    }
}

// The first match in load order; null when there is none.
TTool* TToolList::FindById(const std::string& id) const {
    for (TTool* tool : mTools) {
        if (tool != nullptr && tool->mId == id) {
            return tool;
        }
    }
    return nullptr;
}

void TToolList::LoadImages(bool roomOnly, const std::string& roomName) {
    for (TTool* tool : mTools) {
        // With roomOnly false every tool is loaded. With roomOnly true, only the room tools of
        // that room are, and none at all for an empty room name.
        if (!roomOnly || (!roomName.empty() && tool->mRoomTool && tool->mRoomName == roomName)) {
            tool->LoadImages();
        }
    }
}

void TToolList::UnloadImages(bool roomOnly, const std::string& roomName) {
    for (TTool* tool : mTools) {
        if (!roomOnly || (!roomName.empty() && tool->mRoomTool && tool->mRoomName == roomName)) {
            tool->UnloadImages();
        }
    }
}

// Frees the tools the list owns. Tools added with Add are only forgotten, not freed.
void TToolList::Clear() {
    mTools.clear();
    mOwned.clear();
}

std::map<std::string, std::unique_ptr<TToolEffect>>& GetToolEffects() {
    // Effects stay here until a tool takes them.
    static std::map<std::string, std::unique_ptr<TToolEffect>> effects;
    return effects;
}

namespace {

std::map<std::string, TToolMaker>& ToolKinds() {
    static std::map<std::string, TToolMaker> kinds;
    return kinds;
}

} // namespace

void RegisterToolKind(const std::string& type, TToolMaker maker) {
    // emplace keeps the first maker registered for a type, and a null maker is ignored.
    if (maker != nullptr) {
        ToolKinds().emplace(type, maker);
    }
}

std::unique_ptr<TTool> CreateTool(const std::string& type) {
    const auto found = ToolKinds().find(type);
    // Any unregistered type, the empty one included, gives a plain TTool.
    return found != ToolKinds().end() ? found->second() : std::make_unique<TTool>();
}
