/*
 * Pointer routing for containers: each handler builds a TInputWalk over itself and passes it a
 * range of children and a per-child call. FirstTaker is used to reach a single child that takes
 * the event, and Broadcast to let every child hear it. The bring-to-top container asks its
 * children from back to front and moves the one that took the press to the end of the list. Once
 * loaded, the group appends its hint keys to its children and gives them its cursor, and it passes
 * on visibility, activation and lock calls. The found group applies after-event 0 once every child
 * has used up its clicks.
 */
#include "objects/container_objects.h"

#include <algorithm>

#include "objects/input_walk.h"
#include "windows/mouse_event.h"

// Children are walked from back to front, so the child drawn last, on top, is asked first.
bool TBringToTopObject::OnMouseDown(TMouseEvent* event) {
    // The own press still counts its click; only the children decide the answer.
    const TInputWalk walk(*this);
    TObject::OnMouseDown(event);
    const auto& children = GetChildren();
    TObject* taker = nullptr;
    walk.FirstTaker(children.rbegin(), children.rend(), [&](TObject& child) {
        // The taker is reset on each refusal, so after the walk it names only the child that took
        // the event, or stays null.
        taker = child.OnMouseDown(event) ? &child : nullptr;
        return taker != nullptr;
    });
    if (taker == nullptr) {
        return false;
    }
    // A child already last stays put. AddChild runs only when RemoveChild succeeded, e.g. children
    // A,B,C with A pressed become B,C,A.
    if (taker != children.back().get() && RemoveChild(taker)) {
        AddChild(taker);
    }
    return true;
}

// ---- group ----

namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

// Each child keeps its own hint keys and gets the group's appended after them. It takes the
// group's cursor, or "tool" when the group needs tools.
void TGroupObject::OnLoaded() {
    for (const auto& child : GetChildren()) {
        Append(child->mHintKeys, mHintKeys);
        Append(child->mLockedHintKeys, mLockedHintKeys);
        Append(child->mToolHintKeys, mToolHintKeys);
        child->mCursorName = mNeededTools.empty() ? mCursorName : "tool";
    }
}

bool TGroupObject::OnMouseDown(TMouseEvent* event) {
    const bool taken = TTransparentObject::OnMouseDown(event);
    // Cursor names are emptied only after a tool click that the group took and that left its
    // clicks used up.
    if (taken && event->tool != nullptr && AreClicksUsedUp()) {
        for (const auto& child : GetChildren()) {
            child->mCursorName.clear();
        }
    }
    return taken;
}

// The base goes first, then each child, so the group and its children end in the same state;
// Activate, Unlock and Lock follow the same pattern.
void TGroupObject::SetVisible(bool visible) {
    TObject::SetVisible(visible);
    for (const auto& child : GetChildren()) {
        child->SetVisible(visible);
    }
}

void TGroupObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    for (const auto& child : GetChildren()) {
        child->Activate(index, x, y);
    }
}

void TGroupObject::Unlock() {
    TObject::Unlock();
    for (const auto& child : GetChildren()) {
        child->Unlock();
    }
}

void TGroupObject::Lock() {
    TObject::Lock();
    for (const auto& child : GetChildren()) {
        child->Lock();
    }
}

// A hintable group with no children adds nothing.
void TGroupObject::CollectHintCandidates(std::vector<TObject*>& list) {
    if (IsHintable() && !GetChildren().empty()) {
        list.push_back(GetChildren().front().get());
    }
}

// all_of holds for an empty list, so a found group without children counts as used up.
bool TFoudedGroupObject::AreAllChildrenUsedUp() const {
    return std::all_of(GetChildren().begin(), GetChildren().end(),
                       [](const std::unique_ptr<TObject>& child) { return child->AreClicksUsedUp(); });
}

bool TFoudedGroupObject::OnMouseDown(TMouseEvent* event) {
    const bool taken = TGroupObject::OnMouseDown(event);
    // The event flags and states go again after the after-event; a flag still pending is not posted twice.
    if (AreAllChildrenUsedUp()) {
        ApplyAfterEvent(0);
        ApplyFlags(0, mFlags[kAfterEvent]);
        ApplyStates(0, mStates[kAfterEvent]);
    }
    return taken;
}

// ---- anim file and mouse events group ----

bool TAnimFileObject::OnMouseDown(TMouseEvent* event) {
    // The object's own handler is never called, so it takes an event only through a child.
    const TInputWalk walk(*this);
    return walk.FirstTaker(GetChildren().begin(), GetChildren().end(),
                           [&](TObject& child) { return child.OnMouseDown(event); });
}

bool TAnimFileObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const TInputWalk walk(*this);
    return walk.FirstTaker(GetChildren().begin(), GetChildren().end(),
                           [&](TObject& child) { return child.OnMouseMove(event, firstHover); });
}

bool TAnimFileObject::OnMouseUp(TMouseEvent* event) {
    const TInputWalk walk(*this);
    return walk.FirstTaker(GetChildren().begin(), GetChildren().end(),
                           [&](TObject& child) { return child.OnMouseUp(event); });
}

bool TAnimFileObject::OnMouseDrag(TMouseEvent* event) {
    const TInputWalk walk(*this);
    return walk.FirstTaker(GetChildren().begin(), GetChildren().end(),
                           [&](TObject& child) { return child.OnMouseDrag(event); });
}

bool TMouseEventsGroup::OnMouseDown(TMouseEvent* event) {
    const TInputWalk walk(*this);
    // The own answer is set aside before the children hear the event. The result is true when the
    // object or any child took it.
    const bool own = TObject::OnMouseDown(event);
    return walk.Broadcast(GetChildren().begin(), GetChildren().end(), [&](TObject& child) {
        return child.OnMouseDown(event);
    }) || own;
}

bool TMouseEventsGroup::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const TInputWalk walk(*this);
    const bool own = TObject::OnMouseMove(event, firstHover);
    return walk.Broadcast(GetChildren().begin(), GetChildren().end(), [&](TObject& child) {
        return child.OnMouseMove(event, firstHover);
    }) || own;
}

bool TMouseEventsGroup::OnMouseUp(TMouseEvent* event) {
    const TInputWalk walk(*this);
    const bool own = TObject::OnMouseUp(event);
    return walk.Broadcast(GetChildren().begin(), GetChildren().end(), [&](TObject& child) {
        return child.OnMouseUp(event);
    }) || own;
}

// Drag has no own handling, so only the children's answers count.
bool TMouseEventsGroup::OnMouseDrag(TMouseEvent* event) {
    const TInputWalk walk(*this);
    return walk.Broadcast(GetChildren().begin(), GetChildren().end(),
                          [&](TObject& child) { return child.OnMouseDrag(event); });
}
