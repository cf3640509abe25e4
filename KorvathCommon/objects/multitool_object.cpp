#include "objects/multitool_object.h"

#include <algorithm>
#include <cstdint>

#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"
#include "objects/input_walk.h"
#include "objects/object_listener.h"
#include "objects/tool.h"
#include "windows/mouse_event.h"

void TMultyToolObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mKeepOrder = ReadXmlBool(element, "keeporder", false);
    mCheckCoords = ReadXmlBool(element, "checkcoords", false);
    mGroup = ReadXmlBool(element, "group", false);
}

void TMultyToolObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mComplete);
}

void TMultyToolObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mComplete = ReadFlag(reader);
}

void TMultyToolObject::ResetState() {
    mComplete = false;
    mCheckCoords = false;
    mGroup = false;
}

bool TMultyToolObject::NeedsTool() const {
    return TObject::NeedsTool() || std::any_of(GetChildren().begin(), GetChildren().end(),
                                               [](const auto& child) { return child->NeedsTool(); });
}

bool TMultyToolObject::AcceptsTool(TTool* tool) {
    if (TObject::AcceptsTool(tool)) {
        return true;
    }
    const auto& children = GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->AcceptsTool(tool)) {
            continue;
        }
        if (mKeepOrder) {
            for (size_t j = 0; j < i; ++j) {
                TObject& earlier = *children[j];
                if (earlier.NeedsTool() && !earlier.mToolApplied && !earlier.AcceptsTool(tool)) {
                    return false;
                }
            }
        }
        return true;
    }
    return false;
}

bool TMultyToolObject::IsSolved() const {
    if (mGroup) {
        return false;
    }
    return std::all_of(GetChildren().begin(), GetChildren().end(),
                       [](const auto& child) { return !child->NeedsTool() || child->mToolApplied; });
}

TObject* TMultyToolObject::FindChildForTool(const std::string& toolId, int x, int y) {
    for (const auto& child : GetChildren()) {
        const auto& tools = child->mNeededTools;
        if (std::find(tools.begin(), tools.end(), toolId) == tools.end() || child->mToolApplied) {
            continue;
        }
        if (!mCheckCoords || child->HitTestSelf(x, y)) {
            return child.get();
        }
    }
    return nullptr;
}

void TMultyToolObject::GetRect(float rect[4]) {
    if (mW != 0 || mH != 0) {
        TObject::GetRect(rect);
        return;
    }
    // Only the children: a union started from an empty rectangle at the origin would always reach it.
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    bool first = true;
    for (const auto& child : GetChildren()) {
        float r[4];
        child->GetRect(r);
        if (first) {
            std::copy(r, r + 4, rect);
            first = false;
            continue;
        }
        const float left = std::min(rect[0], r[0]), top = std::min(rect[1], r[1]);
        const float right = std::max(rect[0] + rect[2], r[0] + r[2]);
        const float bottom = std::max(rect[1] + rect[3], r[1] + r[3]);
        rect[0] = left;
        rect[1] = top;
        rect[2] = right - left;
        rect[3] = bottom - top;
    }
}

// ---- pointer ----

bool TMultyToolObject::OnMouseDown(TMouseEvent* event) {
    // Unlike a plain object's press this one leaves the wrong-tool flag alone: once a tool is refused it stays set.
    const bool hit = HitTest(event->x, event->y, true);
    if (!hit || mComplete) {
        return false;
    }
    const TInputWalk walk(*this);
    TTool* tool = event->tool;
    LogDebug("Click on multyobject %s tool %s %d", mName.c_str(), tool != nullptr ? tool->GetCurrentId().c_str() : "",
             tool != nullptr ? tool->GetKind() : -1);
    if (tool == nullptr) {
        PressWithoutTool(event);
    } else if (NeedsTool()) {
        PressWithTool(event, tool);
    }
    if (mGroup) {
        PassToChildren(walk, [&](TObject& child) { return child.OnMouseDown(event); });
    }
    return hit;
}

// The object's own click handling, counted as the object counts clicks.
void TMultyToolObject::PressWithoutTool(TMouseEvent* event) {
    if (!mNeededTools.empty() && !AreClicksUsedUp()) {
        PlaySpaceSound(mSoundNeedTool);
    }
    if (static_cast<int64_t>(mClickCounter) < static_cast<int64_t>(mMaxClicks) - 1) {
        // Held at the freeze: a freeze of 0 or less leaves the counter below "not counted".
        mClickCounter =
            static_cast<int>(std::min<int64_t>(static_cast<int64_t>(mClickCounter) + 1, int64_t{mFreezeClicks} - 1));
        if (mClickCounter >= 0) {
            ApplyFlags(mClickCounter, mFlags[kAfterClick]);
        }
        DoClickAction(mClickCounter + 1, event->x, event->y);
        PlaySpaceSound(mSound);
    }
    ApplyAfterClick(event->x, event->y);
    if (mClickCounter >= 0 && mClickCounter < static_cast<int>(mGivenTools.size())) {
        HandOut(mGivenTools[static_cast<size_t>(mClickCounter)]);
        return;
    }
    if (mListener != nullptr) {
        mListener->OnObjectClicked(this);
    }
    if (mHideOnClick) {
        SetVisible(false);
    }
}

// The object's own hand-out, as the clock's: every record joins the handed-out list and one of a mode other
// than 0 also goes to the listener; the record's given flag stays as it is.
void TMultyToolObject::HandOut(const TGivenTool& entry) {
    const TGivenTool record = entry;
    GetHandedOutTools().push_back(record);
    if (mListener != nullptr && record.mode != TGivenTool::kModeHandOver) {
        mListener->OnToolGiven({record}, this, 0.1f);
    }
    if (mListener != nullptr) {
        mListener->OnObjectClicked(this);
    }
    SetVisible(false);
    Lock();
}

void TMultyToolObject::PressWithTool(TMouseEvent* event, TTool* tool) {
    if (!AcceptsTool(tool)) {
        mWrongTool = true;
        return;
    }
    // A tool still missing parts is not wrong, only not ready.
    if (!tool->IsComplete()) {
        return;
    }
    LogDebug("Apply tool %s", tool->GetCurrentId().c_str());
    TObject* target = mGroup ? this : FindChildForTool(tool->GetCurrentId(), event->x, event->y);
    if (target == nullptr || !AdvanceCounter(target->mToolClickCounter, target->mMaxToolClicks)) {
        return;
    }
    const TInputWalk childUse(*this);
    target->ApplyTool(event);
    mComplete = IsSolved();
    if (!mComplete) {
        return;
    }
    AdvanceCounter(mToolClickCounter, mMaxToolClicks);
    if (childUse.Ended()) {
        // The part's use took the input from this room (a link followed, a pocket opened or closed): the
        // completion is the object's and is kept as it would be saved, and so are its after-tool lists and
        // states, which change only objects of its own room; what would take the input or arrive in the room
        // now shown (its sound, the report that follows a link or opens a pocket, its flags' events) is not run.
        mToolApplied = true;
        mActive = true;
        ApplyAfterTool(event->x, event->y);
        if (mToolClickCounter >= 0) {
            ApplyStates(mToolClickCounter, mStates[kAfterTool]);
        }
        TLogFile::Get()->Printf("multytool %s: the input left with its part's tool use, own link, pocket and flags "
                                "skipped",
                                mName.c_str());
        return;
    }
    ApplyTool(event);
}

template <typename Call> bool TMultyToolObject::PassToChildren(const TInputWalk& walk, Call call) {
    return walk.FirstTaker(GetChildren().rbegin(), GetChildren().rend(), call);
}

bool TMultyToolObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    const TInputWalk walk(*this);
    if (TObject::OnMouseMove(event, firstHover)) {
        return true;
    }
    return mGroup && PassToChildren(walk, [&](TObject& child) { return child.OnMouseMove(event, firstHover); });
}

bool TMultyToolObject::OnMouseUp(TMouseEvent* event) {
    const TInputWalk walk(*this);
    if (TObject::OnMouseUp(event)) {
        return true;
    }
    return mGroup && PassToChildren(walk, [&](TObject& child) { return child.OnMouseUp(event); });
}

bool TMultyToolObject::OnMouseDrag(TMouseEvent* event) {
    const TInputWalk walk(*this);
    return mGroup && PassToChildren(walk, [&](TObject& child) { return child.OnMouseDrag(event); });
}
