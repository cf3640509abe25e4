// The tools an object needs and hands out, and the questions the room's hint system asks of it.

#include <algorithm>

#include "app/whole_numbers.h"
#include "objects/hint_effects.h"
#include "objects/object.h"
#include "objects/object_listener.h"
#include "objects/object_services.h"
#include "objects/object_space.h"
#include "windows/mouse_event.h"

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool AnyGiven(const std::vector<TGivenTool>& tools, const std::string& name) {
    return std::any_of(tools.begin(), tools.end(), [&](const TGivenTool& t) { return t.given && t.name == name; });
}

bool AllGiven(const std::vector<TGivenTool>& tools) {
    return std::all_of(tools.begin(), tools.end(), [](const TGivenTool& t) { return t.given; });
}

// A ghost object, hintable only when the player asked for ghost hints.
constexpr int kGhostTypeId = 22;

} // namespace

std::vector<TGivenTool>& GetHandedOutTools() {
    static std::vector<TGivenTool> tools;
    return tools;
}

bool TObject::NeedsTool() const {
    return !mNeededTools.empty() || !mPocketTools.empty() || !mMiniGameTools.empty();
}

// Expects a non-null tool, since its id is read first. The click executer may veto the tool
// outright. Otherwise the tool is accepted when its id is a needed tool, or opens this object's
// pocket or minigame.
bool TObject::AcceptsTool(TTool* tool) {
    const std::string id = tool->GetCurrentId();
    if (mClickExecuter != nullptr && !mClickExecuter->CanUseTool(this, id)) {
        return false;
    }
    return Contains(mNeededTools, id) || ToolOpensPocket(tool) || ToolOpensMinigame(tool);
}

bool TObject::ToolOpensPocket(TTool* tool) const {
    return tool != nullptr && Contains(mPocketTools, tool->GetCurrentId());
}

bool TObject::ToolOpensMinigame(TTool* tool) const {
    return tool != nullptr && Contains(mMiniGameTools, tool->GetCurrentId());
}

// Depth-first in child order, without testing this object itself. A child that accepts the tool
// wins over its own descendants, and the first match ends the walk.
TObject* TObject::FindChildAcceptingTool(TTool* tool) {
    for (const auto& child : mChildren) {
        if (child->AcceptsTool(tool)) {
            return child.get();
        }
        if (TObject* found = child->FindChildAcceptingTool(tool)) {
            return found;
        }
    }
    return nullptr;
}

// When only a descendant needs the tool, the direct child on the path to it is returned, not that
// descendant. For example, child A holding B, which needs "key", yields A.
TObject* TObject::FindObjectForTool(const std::string& toolName) {
    if (Contains(mNeededTools, toolName)) {
        return this;
    }
    for (const auto& child : mChildren) {
        if (child->FindObjectForTool(toolName) != nullptr) {
            return child.get();
        }
    }
    return nullptr;
}

// Appends without removing duplicates. A locked object's skipped tools do not skip its children,
// each of which is judged by its own lock.
void TObject::CollectAcceptedTools(std::vector<std::string>& names, bool skipLocked) const {
    if (!skipLocked || !mLocked) {
        names.insert(names.end(), mNeededTools.begin(), mNeededTools.end());
    }
    for (const auto& child : mChildren) {
        child->CollectAcceptedTools(names, skipLocked);
    }
}

// Fails for an index outside the list or a record already given. Otherwise it marks the record,
// appends a copy to the shared list and tells any listener. The listener hears of the click every
// time, but of the tool only in hand-over mode.
bool TObject::GiveTool(int index, std::vector<TGivenTool>& list) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return false;
    }
    TGivenTool& record = list[static_cast<size_t>(index)];
    // Handing a record out twice would put the tool into the inventory twice (a timer's own hand-out and its
    // giving click executer both reach its first record in one run).
    if (record.given) {
        return false;
    }
    record.given = true;
    GetHandedOutTools().push_back(record);
    if (mListener != nullptr) {
        if (record.mode == TGivenTool::kModeHandOver) {
            mListener->OnToolGiven({record}, this, 0.1f);
        }
        mListener->OnObjectClicked(this);
    }
    return true;
}

// Only records both of that name and marked as given count. The search covers both hand-out lists
// of this object and of every descendant.
bool TObject::HasGivenTool(const std::string& toolName) const {
    if (AnyGiven(mGivenTools, toolName) || AnyGiven(mGivenToolsAfterEvent, toolName)) {
        return true;
    }
    return std::any_of(mChildren.begin(), mChildren.end(),
                       [&](const auto& child) { return child->HasGivenTool(toolName); });
}

// An object and subtree with no hand-out records at all answer true, because all_of holds on empty
// ranges.
bool TObject::AreAllToolsGiven() const {
    if (!AllGiven(mGivenTools) || !AllGiven(mGivenToolsAfterEvent)) {
        return false;
    }
    return std::all_of(mChildren.begin(), mChildren.end(), [](const auto& child) { return child->AreAllToolsGiven(); });
}

// Checks are ordered. An invisible or locked object is never hintable. A ghost depends only on the
// profile's ghost-hint pair and ignores its hint mode. Without an installed hidden-object profile,
// a ghost is never hintable.
bool TObject::IsHintable() const {
    if (!mVisible || mLocked) {
        return false;
    }
    if (GetTypeId() == kGhostTypeId) {
        const THopaBaseUserInfo* profile = GetHopaUserInfo();
        return profile != nullptr && profile->HasPair("ShowGhostsHint", "true");
    }
    // The never and always modes settle the answer outright. Only the default mode goes on to the
    // tool checks.
    if (mHintMode == kHintNever || mHintMode == kHintAlways) {
        return mHintMode == kHintAlways;
    }
    // An object that needs no tool is judged by what it hands out or leads to.
    if (mNeededTools.empty()) {
        return IsHintableWithoutTool();
    }
    // One complete needed tool in the player's inventory is enough; the object does not need all
    // of them.
    return std::any_of(mNeededTools.begin(), mNeededTools.end(), [](const std::string& name) {
        const TTool* tool = TToolList::GetPlayerTools().FindById(name);
        return tool != nullptr && tool->IsComplete();
    });
}

// Handing out tools is reason enough. A pocket is only looked up when the root space is a room.
// Minigame and room targets go through FindObjectSpace, which finds nothing without installed
// look-ups, so then they never count. Room-xo and dialog targets count without any check.
bool TObject::IsHintableWithoutTool() const {
    if (!mGivenTools.empty()) {
        return true;
    }
    TObjectSpace* room = GetRootSpace();
    if (!mTargets[kTargetPocket].empty() && room != nullptr && room->IsKind(TObjectSpace::kKindRoom)) {
        TObjectSpace* pocket = room->FindPocket(mTargets[kTargetPocket]);
        if (pocket != nullptr && pocket->HasHintCandidates()) {
            return true;
        }
    }
    if (!mTargets[kTargetMiniGame].empty()) {
        TObjectSpace* space = FindObjectSpace(mTargets[kTargetMiniGame]);
        const int kinds = TObjectSpace::kKindMiniGame | TObjectSpace::kKindRoom;
        if (space != nullptr && (space->GetKindFlags() & kinds) != 0 && space->HasHintCandidates()) {
            return true;
        }
    }
    if (!mTargets[kTargetRoomXo].empty() || !mTargets[kTargetDialog].empty() || !mTargets[kTargetDialog2].empty()) {
        return true;
    }
    if (mTargets[kTargetRoom].empty()) {
        return false;
    }
    TObjectSpace* target = FindObjectSpace(mTargets[kTargetRoom]);
    // FindObjectSpace("") is the current space. A room target that is the room the player already
    // stands in therefore never makes the object hintable.
    return target != nullptr && target != FindObjectSpace("") &&
           (target->GetKindFlags() & TObjectSpace::kKindRoom) != 0 && target->HasHintCandidates();
}

// Pre-order, so a parent is listed before its children. Each child is tested on its own, so
// children of a locked parent can still be listed.
void TObject::CollectHintCandidates(std::vector<TObject*>& list) {
    if (IsHintable()) {
        list.push_back(this);
    }
    for (const auto& child : mChildren) {
        child->CollectHintCandidates(list);
    }
}

// The plain room target is not among the checks. An object of type 0 that only leads to another
// room still counts as plain decor.
bool TObject::IsPlainDecor() const {
    return GetTypeId() == 0 && !mDummy && mTargets[kTargetMiniGame].empty() && mTargets[kTargetPocket].empty() &&
           mTargets[kTargetDialog].empty() && mTargets[kTargetDialog2].empty() && mTargets[kTargetRoomXo].empty() &&
           mGivenTools.empty();
}

// Cleared first, so an object without a hint executer always yields an empty text.
void TObject::GetHintText(std::string& text, TMouseEvent* event) {
    text.clear();
    if (mHintExecuter != nullptr) {
        mHintExecuter->GetHintText(text, this, event);
    }
}

// For a ghost catcher the answer is empty and mWrongTool keeps its value. Any other tool, or none,
// clears the flag and gets the one fixed key.
std::string TObject::GetWrongToolHint(TTool* tool) {
    if (tool != nullptr && tool->GetKind() == TTool::kGhostCatcher) {
        return "";
    }
    mWrongTool = false;
    return "WrongTool1";
}

// False while an effect exists. This lets CreateXoHintEffect run once until RemoveXoHint clears
// the effect.
bool TObject::ShouldShowXoHint() const {
    const THopaBaseUserInfo* profile = GetHopaUserInfo();
    return profile != nullptr && profile->mXoHint && mVisible && !mLocked &&
           (!mTargets[kTargetRoomXo].empty() || mCanRunXoEffect) && !mHintEffect;
}

// Replaces any existing effect. The rectangle runs from the object's whole-pixel corner to that
// corner plus its whole-pixel width and height.
void TObject::CreateXoHintEffect() {
    const int left = WholePixels(mX), top = WholePixels(mY);
    mHintEffect = std::make_unique<TEffectRoomXoHint>(left, top, left + WholePixels(mW), top + WholePixels(mH));
}

// Clears the effect on the whole subtree, so every object in it can show the hint again.
void TObject::RemoveXoHint() {
    mHintEffect.reset();
    for (const auto& child : mChildren) {
        child->RemoveXoHint();
    }
}

// False without an installed hidden-object profile, or when its blink time is zero or negative.
bool TObject::IsHintBlinkEnabled() const {
    const THopaBaseUserInfo* profile = GetHopaUserInfo();
    return profile != nullptr && profile->mHintBlinkSeconds > 0;
}
