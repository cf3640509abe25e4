/*
 * Builds a holder's styles and boxes from an interface-description document. LoadFromSource parses
 * the root; LoadFromXml reads the style children up to the remaining cap, then the object
 * children. Each object is made from the type table, read, styled, named and indexed by name. The
 * vector owns the boxes, and the name map holds raw pointers to them that stay valid for the
 * holder's life. Style look-ups fall back to the lazily made global holder, so it must be loaded
 * before files whose objects name its styles.
 */
#include "windows/ui_info_holder.h"

#include <algorithm>

#include "app/log.h"
#include "app/xml_reader.h"
#include "windows/ui_button_box.h"
#include "windows/ui_image_box.h"
#include "windows/ui_text_box.h"
#include "windows/ui_tutorial_box.h"
#include "windows/ui_window_box.h"

namespace {
// Made on the first GetGlobal and deleted by ReleaseGlobal.
std::unique_ptr<TUIInfoHolder> gGlobalHolder;

// One "type" text and the class it makes; names compare exactly.
template <class Base> struct TTypeEntry {
    const char* type;
    std::unique_ptr<Base> (*make)();
};
template <class T> std::unique_ptr<TUIBaseBox> MakeBox() {
    return std::make_unique<T>();
}
template <class T> std::unique_ptr<TUIStyle> MakeStyle() {
    return std::make_unique<T>();
}

// Every object type the engine knows. The kind code comes from the class.
const TTypeEntry<TUIBaseBox> kObjectTypes[] = {
    {"button", MakeBox<TUIMyButton>},
    {"regenervideobutton2", MakeBox<TRegenerateVideoButton2Info>},
    {"listbox", MakeBox<TUIListBox>},
    {"toolholder", MakeBox<TUIToolHolder>},
    {"regenerbutton2", MakeBox<TUIRegenerateButton2Info>},
    {"text", MakeBox<TUIText>},
    {"imagetext", MakeBox<TUIImageText>},
    {"tutorialwindow", MakeBox<TUITutorialWindow>},
    {"tutorial", MakeBox<TUITutorial>},
    {"window", MakeBox<TUIClassicWindow>},
    {"flywindow", MakeBox<TUIFlyWindow>},
    {"slider", MakeBox<TUIBaseSlider>},
    {"edit", MakeBox<TUIEdit>},
    {"image", MakeBox<TUIMyImage>},
    {"rect", MakeBox<TUIBaseBox>},
    {"", MakeBox<TUIBaseBox>},
    {"hintbox", MakeBox<TUIHintBox>},
    {"backbox", MakeBox<TUIBackBox>},
    {"taskbox", MakeBox<TUITaskBox>},
    {"lockinterfbtn", MakeBox<TUILockInterfButton>},
};

// A missing type reads as empty and matches the first entry, a plain TUIStyle; any type not listed
// makes no style.
const TTypeEntry<TUIStyle> kStyleTypes[] = {
    {"", MakeStyle<TUIStyle>},
    {"text", MakeStyle<TUITextStyle>},
    {"button", MakeStyle<TUIButtonStyle>},
    {"slider", MakeStyle<TUISliderStyle>},
};

template <class Base, size_t N>
std::unique_ptr<Base> MakeFromTable(const TTypeEntry<Base> (&table)[N], const std::string& type) {
    // A linear scan with exact comparison: "Button" does not match "button" and yields null.
    for (const TTypeEntry<Base>& entry : table) {
        if (type == entry.type) {
            return entry.make();
        }
    }
    return nullptr;
}
} // namespace

TUIInfoHolder* TUIInfoHolder::GetGlobal() {
    if (!gGlobalHolder) {
        gGlobalHolder = std::make_unique<TUIInfoHolder>();
    }
    return gGlobalHolder.get();
}

void TUIInfoHolder::ReleaseGlobal() {
    gGlobalHolder.reset();
}

TUIInfoHolder::~TUIInfoHolder() {
    for (std::unique_ptr<TUIBaseBox>& box : mObjects) {
        box.reset();
    }
    for (auto& [name, style] : mStyles) {
        style.reset();
    }
}

std::unique_ptr<TUIBaseBox> TUIInfoHolder::CreateObject(const std::string& type) {
    return MakeFromTable(kObjectTypes, type);
}

std::unique_ptr<TUIStyle> TUIInfoHolder::CreateStyle(const std::string& type) {
    return MakeFromTable(kStyleTypes, type);
}

void TUIInfoHolder::LoadFromXml(const TiXmlElement* root) {
    if (root == nullptr) {
        return;
    }
    // Every style before any object, so an object may name a style that stands later in its file.
    // Counted over the holder, which may read more than one file.
    std::vector<TiXmlElement*> children;
    // With 16000 styles already held, at most 384 more are taken from this file; min keeps the
    // unsigned subtraction from wrapping once the count has reached the cap.
    CollectXmlChildrenUpTo(root, "style", kMostUIStyles - std::min(mStyles.size(), kMostUIStyles), mFileName, children);
    for (const TiXmlElement* element : children) {
        LoadStyle(element);
    }
    children.clear();
    CollectXmlChildrenUpTo(root, "object", kMostUIObjects - std::min(mObjects.size(), kMostUIObjects), mFileName,
                           children);
    for (const TiXmlElement* element : children) {
        LoadObject(element);
    }
}

void TUIInfoHolder::LoadStyle(const TiXmlElement* element) {
    std::string name = ReadXmlString(element, "name", "");
    std::unique_ptr<TUIStyle> style = CreateStyle(ReadXmlString(element, "type", ""));
    // An unknown type drops the element here without a log line of its own.
    if (!style) {
        return;
    }
    style->LoadFromXml(element);
    // The first style of a name is the one kept.
    mStyles.try_emplace(name, std::move(style));
}

void TUIInfoHolder::LoadObject(const TiXmlElement* element) {
    std::string name = ReadXmlString(element, "name", "");
    std::unique_ptr<TUIBaseBox> box = CreateObject(ReadXmlString(element, "type", ""));
    if (!box) {
        return;
    }
    box->LoadFromXml(element);
    // Loading comes before styling because the style fills size and video sizes only where the
    // file left zero.
    if (!box->mStyleName.empty()) {
        if (const TUIStyle* style = FindStyleForBox(box->mStyleName)) {
            box->ApplyStyle(*style);
        }
    }
    // The name is set by the holder after the box's own reader, which does not read it.
    box->mName = name;
    // A later box with a taken name is still owned by the vector but cannot be found by name; the
    // pointer stays valid because moving the unique_ptr does not move the box.
    mObjectsByName.try_emplace(name, box.get());
    mObjects.push_back(std::move(box));
}

const TUIStyle* TUIInfoHolder::FindStyle(const std::string& name) const {
    auto found = mStyles.find(name);
    return found != mStyles.end() ? found->second.get() : nullptr;
}

const TUIStyle* TUIInfoHolder::FindStyleForBox(const std::string& name) const {
    const TUIStyle* style = FindStyle(name);
    // The this-check keeps the global holder from asking itself a second time.
    if (style == nullptr && gGlobalHolder && gGlobalHolder.get() != this) {
        style = gGlobalHolder->FindStyle(name);
    }
    return style;
}

bool TUIInfoHolder::LoadFromFile(const std::string& name) {
    return LoadFromSource(ReadXmlSource(name));
}

bool TUIInfoHolder::LoadFromSource(const TXmlSource& source) {
    // Set before parsing, so the bounds log lines during this load name this file.
    mFileName = source.mName;
    const TiXmlElement* root = ParseXmlRoot(source);
    {
        TXmlRootWalk walk;
        LoadFromXml(root);
    }
    ReleaseXmlRoot();
    // True once the document parsed, even when it held no style or object.
    return root != nullptr;
}

TUIBaseBox* TUIInfoHolder::FindObject(const std::string& name) const {
    auto found = mObjectsByName.find(name);
    return found != mObjectsByName.end() ? found->second : nullptr;
}

bool LoadGlobalUIInfo() {
    bool loaded = TUIInfoHolder::GetGlobal()->LoadFromFile("ui/interface.xml");
    TLogFile::Get()->Printf("load ui/interface.xml complete");
    return loaded;
}

void ReportWrongUIKind(const std::string& name, int kind, const char* expectedClass) {
    TLogFile::Get()->Printf("ui object %s of kind %d is no %s, skipped", name.c_str(), kind, expectedClass);
}
