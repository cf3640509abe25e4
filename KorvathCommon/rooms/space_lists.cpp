/*
 * Reads a space's reactions from text: ';' separates groups and ',' separates items within a
 * group. Paths and flags use the objects' parsers, and any item without its key part is then
 * removed. States are split here on '.' into a name and an optional value.
 */
#include "rooms/space_lists.h"

#include <algorithm>
#include <vector>

#include "app/string_utils.h"

namespace {

// Only items are removed. A group left empty stays in place, so each group keeps the index it had
// in the text.
template <typename Item, typename Empty> void DropMalformedItems(std::vector<std::vector<Item>>& list, Empty isEmpty) {
    for (auto& group : list) {
        group.erase(std::remove_if(group.begin(), group.end(), isEmpty), group.end());
    }
}

} // namespace

void ParseSpacePathList(const std::string& text, TReactionList& list) {
    list.clear();
    ParseReactionList(text, list);
    // Split pieces are never empty, so only an item of no part or of four or more has no object.
    DropMalformedItems(list, [](const TObjectPath& path) { return path.object.empty(); });
}

void ParseSpaceFlagList(const std::string& text, TFlagList& list) {
    list.clear();
    ParseFlagList(text, list);
    DropMalformedItems(list, [](const TFlagItem& flag) { return flag.name.empty(); });
}

void ParseSpaceStateList(const std::string& text, TStateList& list) {
    list.clear();
    std::vector<std::string> groups;
    SplitString(text.c_str(), ';', groups);
    // There is one slot per ';' group, so a group with no valid state stays as an empty group at
    // its index.
    list.resize(groups.size());
    std::vector<std::string> items;
    std::vector<std::string> parts;
    for (size_t i = 0; i < groups.size(); ++i) {
        SplitString(groups[i].c_str(), ',', items);
        for (const std::string& item : items) {
            SplitString(item.c_str(), '.', parts);
            // For example, "door.open" gives {door, open}, "lamp" gives {lamp, ""}, and "a.b.c"
            // with three parts is skipped.
            if (parts.size() == 1 || parts.size() == 2) {
                list[i].push_back(TStateItem{parts[0], parts.size() == 2 ? parts[1] : std::string()});
            }
        }
    }
}
