/*
 * Turns the text lists of an object description into records. SplitGroups cuts a text into groups
 * and items, FillGroups runs one item parser over every item, and the four list readers choose the
 * parser for object paths, task names, flags or states. Handed-out tools are read item by item at
 * ";" and "," instead. The XML reader of a wrong-tool hint and the frame arithmetic of an image
 * strip sit alongside.
 */
#include "objects/object_records.h"

#include <cstdlib>

#include "app/string_utils.h"
#include "app/xml_reader.h"

TGivenTool::TGivenTool(const std::string& toolName, int toolMode, const std::string& extraText, TObject* ownerObject)
    : name(toolName), extra(extraText), mode(toolMode), owner(ownerObject) {}

void TWrongToolHint::LoadFromXml(const TiXmlElement* element) {
    tool = ReadXmlString(element, "tool", "");
    ReadXmlStringList(element, "hints", ',', hints);
}

TFrameBounds GetStripFrameRect(int index, int w, int h, int stripWidth) {
    // A zero or negative frame width would divide by zero, so it also gives one column. Example:
    // index 5, w 100, h 50, strip 300 gives 3 columns, so left 200, top 50, right 300, bottom 100.
    int columns = w > 0 ? stripWidth / w : 1;
    if (columns < 1) {
        columns = 1;
    }
    TFrameBounds frame;
    frame.left = w * (index % columns);
    frame.top = h * (index / columns);
    frame.right = frame.left + w;
    frame.bottom = frame.top + h;
    return frame;
}

float DegToRad(float degrees) {
    return degrees * 0.017453292f;
}

namespace {

// Groups at ";", then each group's items at ","; pieces are trimmed and empty ones dropped at both levels,
// so a group that holds only blanks and commas is the one group left without items.
std::vector<std::vector<std::string>> SplitGroups(const std::string& text) {
    std::vector<std::string> groupTexts;
    SplitString(text.c_str(), ';', groupTexts);
    std::vector<std::vector<std::string>> groups(groupTexts.size());
    for (size_t i = 0; i < groupTexts.size(); ++i) {
        SplitString(groupTexts[i].c_str(), ',', groups[i]);
    }
    return groups;
}

std::vector<std::string> SplitParts(const std::string& item, char separator) {
    std::vector<std::string> parts;
    SplitString(item.c_str(), separator, parts);
    return parts;
}

TObjectPath ParseObjectPath(const std::string& item) {
    const std::vector<std::string> parts = SplitParts(item, '.');
    // One part names an object of the current space, and two name a space and its object
    // ("hall.door" gives space "hall", object "door"). Three add the sub-space between them, and
    // any other count yields an all-empty path.
    switch (parts.size()) {
    case 1:
        return {"", "", parts[0]};
    case 2:
        return {parts[0], "", parts[1]};
    case 3:
        return {parts[0], parts[1], parts[2]};
    default:
        return {};
    }
}

TFlagItem ParseFlagItem(const std::string& item) {
    const std::vector<std::string> parts = SplitParts(item, '.');
    TFlagItem flag;
    if (parts.empty() || parts.size() > 3) {
        return flag;
    }
    flag.name = parts[0];
    if (parts.size() == 3) {
        flag.value = std::atoi(parts[1].c_str());
        flag.extra = parts[2];
    } else if (parts.size() == 2) {
        flag.value = std::atoi(parts[1].c_str());
        if (flag.value == 0) {
            flag.extra = parts[1];
        }
    }
    return flag;
}

TStateItem ParseStateItem(const std::string& item) {
    const std::vector<std::string> parts = SplitParts(item, '.');
    return parts.size() == 2 ? TStateItem{parts[0], parts[1]} : TStateItem{};
}

template <typename Item, typename Parse>
void FillGroups(const std::string& text, std::vector<std::vector<Item>>& list, Parse parse) {
    const auto groups = SplitGroups(text);
    // A text without groups leaves the list untouched; otherwise assign drops whatever the list
    // held before.
    if (groups.empty()) {
        return;
    }
    list.assign(groups.size(), {});
    for (size_t i = 0; i < groups.size(); ++i) {
        for (const std::string& item : groups[i]) {
            list[i].push_back(parse(item));
        }
    }
}

} // namespace

void ParseReactionList(const std::string& text, TReactionList& list) {
    // Cleared first, so unlike the other readers a blank text leaves an empty reaction list.
    list.clear();
    FillGroups(text, list, ParseObjectPath);
}

void ParseTaskList(const std::string& text, TTaskList& list) {
    FillGroups(text, list, [](const std::string& name) { return name; });
}

void ParseFlagList(const std::string& text, TFlagList& list) {
    FillGroups(text, list, ParseFlagItem);
}

void ParseStateList(const std::string& text, TStateList& list) {
    FillGroups(text, list, ParseStateItem);
}

void ParseGivenTools(const std::string& text, TObject* owner, std::vector<TGivenTool>& tools) {
    std::vector<std::string> items;
    SplitString(text.c_str(), ';', items);
    for (const std::string& item : items) {
        const std::vector<std::string> parts = SplitParts(item, ',');
        if (parts.empty()) {
            continue;
        }
        int mode = 0;
        // No flag or "true" gives mode 0 (handed over), "false" gives mode 1, and any other word
        // mode 2. The list is appended to and never cleared here.
        if (parts.size() > 1 && parts[1] != "true") {
            mode = parts[1] == "false" ? 1 : 2;
        }
        tools.emplace_back(parts[0], mode, parts.size() > 2 ? parts[2] : "", owner);
    }
}

void ParseGivenToolsAfterEvent(const std::string& text, std::vector<TGivenTool>& tools) {
    std::vector<std::string> items;
    SplitString(text.c_str(), ';', items);
    for (const std::string& item : items) {
        const std::vector<std::string> parts = SplitParts(item, ',');
        // Items with one part or more than two are dropped without notice.
        if (parts.size() == 2) {
            tools.emplace_back(parts[0], parts[1] == "true" ? 1 : 0, "", nullptr);
        }
    }
}
