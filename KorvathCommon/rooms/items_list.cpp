/*
 * Reads an items list from XML: its reaction lists, tasks, flags, states and layout, then its
 * entries, which the installed ItemsListItemFactory makes by the list's type. LoadItems keeps
 * every non-reserve entry shown, tops the shown set up from reserve entries until the place count
 * is reached, and destroys the rest. Update hands out each finished entry's tool once and tells
 * the listener once when every shown entry is done. OnStateRestored resets that one-time report.
 * LinkObjects runs after loading, so that FindItemOfObject can match entries to scene objects.
 */
#include "rooms/items_list.h"

#include <tinyxml.h>

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "app/log.h"
#include "app/xml_reader.h"
#include "objects/object.h"
#include "rooms/file_counts.h"
#include "rooms/interface_events.h"
#include "rooms/object_index.h"
#include "rooms/space_lists.h"

namespace {

ItemsListItemFactory* gItemFactory = nullptr;

} // namespace

bool ItemsListItem::StandsFor(const TObject* object) const {
    // Matches by pointer identity against the linked objects; a null object never matches.
    return object != nullptr && std::find(objects.begin(), objects.end(), object) != objects.end();
}

ItemsListItemFactory* ItemsListItemFactory::GetInstance() {
    return gItemFactory;
}

void ItemsListItemFactory::SetInstance(ItemsListItemFactory* factory) {
    gItemFactory = factory;
}

ItemsList::~ItemsList() {
    // mAllItems points into mItems, which is destroyed only after this body ends, so every item is
    // still alive here.
    for (ItemsListItem* item : mAllItems) {
        item->UnloadImages();
    }
}

// Every entry the list holds is a shown one; the whole list names only those.
void ItemsList::Clear() {
    // Clearing mItems destroys the entries, so mAllItems is cleared with it to hold no dangling
    // pointers.
    mAllItems.clear();
    mItems.clear();
    // A reloaded list may report completion again.
    mCompleteReported = false;
}

void ItemsList::LoadFromXml(const TiXmlElement* element) {
    Clear();
    if (element == nullptr) {
        return;
    }
    mTool = ReadXmlString(element, "tool", "");
    mSubTool = ReadXmlString(element, "subtool", "");
    const std::string type = ReadXmlString(element, "type", "");
    mCloseAfterComplete = ReadXmlBool(element, "closeaftercomplete", true);
    // Defaults to the current value, so a list that does not name it keeps its setting, which
    // starts as true.
    mRunEffect = ReadXmlBool(element, "runeffect", mRunEffect);
    ParseSpacePathList(ReadXmlAttribute(element, "unlock"), mGroups[kPathUnlock]);
    ParseSpacePathList(ReadXmlAttribute(element, "activate"), mGroups[kPathActivate]);
    ParseSpacePathList(ReadXmlAttribute(element, "deactivate"), mGroups[kPathDeactivate]);
    ParseSpacePathList(ReadXmlAttribute(element, "visible"), mGroups[kPathVisible]);
    ParseSpacePathList(ReadXmlAttribute(element, "hide"), mGroups[kPathHide]);
    ParseSpacePathList(ReadXmlAttribute(element, "lock"), mGroups[kPathLock]);
    ParseTaskList(ReadXmlAttribute(element, "directions"), mDirections);
    ParseTaskList(ReadXmlAttribute(element, "tasks"), mTasks);
    ParseTaskList(ReadXmlAttribute(element, "tasksr"), mTasksRemoved);
    ParseSpaceFlagList(ReadXmlAttribute(element, "flags"), mFlags);
    ParseSpaceStateList(ReadXmlAttribute(element, "states"), mStates);
    mConnectedItems.clear();
    ReadXmlStringList(element, "connecteditems", ',', mConnectedItems);
    const std::string folder = ReadXmlString(element, "folder", "");
    const int count = ReadXmlInt(element, "count", 12);
    mRows = ReadXmlInt(element, "rows", 3);
    mCols = ReadXmlInt(element, "cols", 4);
    // Counted wide: rows x cols of any two ints.
    const long long places = (mRows == 0 && mCols == 0) ? count : static_cast<long long>(mRows) * mCols;
    mSpaceRows = ReadXmlInt(element, "spacerows", 0);
    mSpaceCols = ReadXmlInt(element, "spacecols", 0);
    mOffX = ReadXmlInt(element, "offx", -100);
    mOffY = ReadXmlInt(element, "offy", -100);
    LoadItems(element, type, folder, places);
}

// The entries in file order; the reserve fills the places the others leave, and the rest of it is dropped.
void ItemsList::LoadItems(const TiXmlElement* element, const std::string& type, const std::string& folder,
                          long long places) {
    std::deque<std::unique_ptr<ItemsListItem>> reserve;
    TFileCounts ownCounts("items list");
    TFileCounts& counts = mCounts != nullptr ? *mCounts : ownCounts;
    bool skipLogged = false;
    for (const TiXmlElement* child = element->FirstChildElement("item"); child != nullptr;
         child = child->NextSiblingElement("item")) {
        // Once the count budget is used up, reading stops; entries already read are kept.
        if (!counts.Take(TFileThing::kListItems)) {
            break;
        }
        // Entries are a host's kind: without its factory they are skipped, not guessed at.
        ItemsListItemFactory* factory = ItemsListItemFactory::GetInstance();
        std::unique_ptr<ItemsListItem> item = factory != nullptr ? factory->Create(type) : nullptr;
        if (item == nullptr) {
            // One line a file, naming it, however many entries and lists are skipped.
            if (!skipLogged && FirstInXmlFile(element, "items list type")) {
                const std::string file = XmlFileOf(element);
                TLogFile::Get()->Printf("%s: no item of type '%s', the list's entries skipped",
                                        file.empty() ? "items list" : file.c_str(), type.c_str());
            }
            skipLogged = true;
            // A skipped entry continues the loop rather than breaking it, so each one still takes
            // from the counts.
            continue;
        }
        item->LoadFromXml(child, folder);
        // Recorded before the move: moving the unique_ptr leaves the item where it is, so the
        // pointer stays valid.
        mAllItems.push_back(item.get());
        if (item->reserve) {
            reserve.push_back(std::move(item));
        } else {
            mItems.push_back(std::move(item));
        }
    }
    // With 3 places, 1 regular entry and 4 reserve entries, the first 2 reserve entries in file
    // order are shown and the other 2 are dropped. Regular entries are never dropped, even beyond
    // the place count.
    while (static_cast<long long>(mItems.size()) < places && !reserve.empty()) {
        mItems.push_back(std::move(reserve.front()));
        reserve.pop_front();
    }
    // The reserve entries still left here are destroyed on return, so their pointers are erased
    // from mAllItems first.
    std::unordered_set<const ItemsListItem*> left;
    for (const auto& item : reserve) {
        left.insert(item.get());
    }
    std::erase_if(mAllItems, [&](const ItemsListItem* item) { return left.count(item) != 0; });
}

void ItemsList::Update(float seconds) {
    for (const auto& item : mItems) {
        // Every entry's Update runs first. Unfinished entries, entries with no tool name and
        // entries whose tool was already handed out are skipped, so each tool is pushed and
        // announced once.
        if (!item->Update(seconds) || item->toolHandedOut || item->tool.name.empty()) {
            continue;
        }
        item->toolHandedOut = true;
        GetHandedOutTools().push_back(item->tool);
        PostInterfaceEvent("findtool", 500, "", nullptr, false);
        if (mListener != nullptr) {
            mListener->OnToolFound(item->tool);
        }
    }
    // The room hears of completion once, when the last entry is found.
    if (!mCompleteReported && !mItems.empty() && AllShownDone()) {
        mCompleteReported = true;
        if (mListener != nullptr) {
            mListener->OnListComplete(this);
        }
    }
}

bool ItemsList::IsComplete() {
    // Runs a zero-time Update first, which may hand out tools and call the listener before the
    // answer is given.
    Update(0);
    return AllShownDone();
}

bool ItemsList::AllShownDone() const {
    // True for an empty list; callers that care check for emptiness themselves.
    return std::all_of(mItems.begin(), mItems.end(), [](const auto& item) { return item->IsDone(); });
}

// A restore into the same room may go back to before the completion (it is told again when the list is
// finished once more) or to after it (it is not told twice).
void ItemsList::OnStateRestored() {
    for (const auto& item : mItems) {
        // Zero-time updates let entries look at their restored state. Unlike Update, no tools are
        // handed out and the listener is not called.
        item->Update(0);
    }
    mCompleteReported = !mItems.empty() && AllShownDone();
}

bool ItemsList::ContainsObject(const TObject* object) const {
    return FindItemOfObject(object) != nullptr;
}

ItemsListItem* ItemsList::FindItemOfObject(const TObject* object) const {
    // Only shown entries are searched, and the first that stands for the object wins.
    for (const auto& item : mItems) {
        if (item->StandsFor(object)) {
            return item.get();
        }
    }
    return nullptr;
}

void ItemsList::LinkObjects(const TObjectIndex& objects) {
    // Ids that find no object are skipped, so objects may hold fewer pointers than objectIds holds
    // ids.
    for (ItemsListItem* item : mAllItems) {
        item->objects.clear();
        for (const std::string& id : item->objectIds) {
            if (TObject* object = objects.Find(id)) {
                item->objects.push_back(object);
            }
        }
    }
}

void ItemsList::LoadImages() {
    for (ItemsListItem* item : mAllItems) {
        item->LoadImages();
    }
}

void ItemsList::UnloadImages() {
    for (ItemsListItem* item : mAllItems) {
        item->UnloadImages();
    }
}
