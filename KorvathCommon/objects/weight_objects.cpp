/*
 * Implements three puzzle objects. A weight pan lines its children up on a plate: ArrangeChildren
 * stores each child's offset in mOffsets, PlaceChildren turns those offsets into positions
 * relative to the pan, and SetPosition carries the children and the cover along. A linked weight
 * walks its list of positions through a TPointMover, and a click steps it and then each weight
 * named in its objs list, which OnSpaceShow resolves. The parent collects its weight children once
 * loaded, and when all of them stand at cor_pos it applies after-event 0 and locks itself and
 * them.
 */
#include "objects/weight_objects.h"

#include <algorithm>
#include <cstdint>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "objects/object_space.h"

// ---- weight pan ----

void TWeightPartObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("weight_part");
    mMaxObjects = ReadXmlInt(element, "maxobj", 2);
    // The plate values are bounded when read so that the sums in ArrangeChildren stay in range.
    mPlateX = ReadXmlIntWithin(element, "platex", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mPlateY = ReadXmlIntWithin(element, "platey", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    mPlateW = ReadXmlIntWithin(element, "platew", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

// Side by side, centred on the plate. Summed in 64 bits: a pan may carry any number of pieces, each as wide
// as a place may be; each offset is then held within reach of int.
void TWeightPartObject::ArrangeChildren() {
    int64_t sum = 0;
    for (const auto& child : GetChildren()) {
        sum += child->GetWidth();
    }
    // Worked example: plate x 10, plate width 100, children 30 and 20 wide. The sum is 50, so the
    // row starts at (100 - 50) / 2 + 10 = 35; the first child sits at 35 and the second at 65.
    // When the children are wider than the plate, the row starts left of platex.
    int64_t a = WholeNumber(static_cast<double>(mPlateW - sum) * 0.5) + int64_t{mPlateX};
    for (const auto& child : GetChildren()) {
        mOffsets[child.get()] = {WholeNumber(static_cast<double>(a)),
                                 WholePixels(static_cast<float>(mPlateY - child->GetHeight()))};
        a += child->GetWidth();
    }
}

void TWeightPartObject::PlaceChildren() {
    for (const auto& child : GetChildren()) {
        const auto offset = mOffsets.find(child.get());
        // Children without an offset entry are left where they are.
        if (offset == mOffsets.end()) {
            continue;
        }
        child->SetPosition(static_cast<float>(offset->second.first) + GetX() - static_cast<float>(mCentreOffsetX),
                           static_cast<float>(offset->second.second) + GetY(), false);
    }
}

void TWeightPartObject::SetPosition(float x, float y, bool moveChildren) {
    TObject::SetPosition(x, y, moveChildren);
    // The children are put back on the plate whatever moveChildren says.
    PlaceChildren();
    if (mCover != nullptr) {
        // The cover is placed so that its centre point meets the pan's centre point.
        mCover->SetPosition(static_cast<float>(mCentreOffsetX) + x - static_cast<float>(mCover->mCentreOffsetX),
                            static_cast<float>(mCentreOffsetY) + y - static_cast<float>(mCover->mCentreOffsetY), true);
    }
}

bool TWeightPartObject::AddChild(TObject* object) {
    // Null, duplicate and base-refused children are rejected. On success every child is
    // rearranged, so the others shift to keep the row centred.
    if (object == nullptr || ContainsChild(object) || !TObject::AddChild(object)) {
        return false;
    }
    ArrangeChildren();
    PlaceChildren();
    return true;
}

bool TWeightPartObject::RemoveChild(TObject* object) {
    // The call reports success even if the base removal did not find the object.
    TObject::RemoveChild(object);
    mOffsets.erase(object);
    return true;
}

void TWeightPartObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    // Only the offsets are recomputed here; the children move on the next SetPosition or AddChild.
    ArrangeChildren();
}

bool TWeightPartObject::HitTestSelf(int x, int y) {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // The pan's own hit area is its half-open rectangle, which ignores the lock.
    return mVisible && mAlpha > 0 && mX <= px && px < mX + mW && mY <= py && py < mY + mH;
}

bool TWeightPartObject::HitTest(int x, int y, bool respectLock) {
    mHitChild = nullptr;
    const auto& children = GetChildren();
    // Children are tried from the last one added, and the hit object a child reports becomes
    // mHitChild.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->HitTest(x, y, respectLock)) {
            mHitChild = (*it)->GetHitObject();
            return true;
        }
    }
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    mLastSelfHit = mX <= px && px < mX + mW && mY <= py && py < mY + mH;
    return mLastSelfHit;
}

bool TWeightPartObject::AcceptsTool(TTool* tool) {
    if (TObject::AcceptsTool(tool)) {
        return true;
    }
    // The pan accepts a tool that it or any of its children accepts.
    return std::any_of(GetChildren().begin(), GetChildren().end(),
                       [tool](const std::unique_ptr<TObject>& child) { return child->AcceptsTool(tool); });
}

void TWeightPartObject::GetRect(float rect[4]) {
    if (mW != 0 || mH != 0) {
        TObject::GetRect(rect);
        return;
    }
    // Because the bounds start at zero, the origin is always inside. For example, a single 10x10
    // child at (50,60) gives the rectangle 0, 0, 60, 70.
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& child : GetChildren()) {
        float r[4];
        child->GetRect(r);
        left = std::min(left, r[0]);
        top = std::min(top, r[1]);
        right = std::max(right, r[0] + r[2]);
        bottom = std::max(bottom, r[1] + r[3]);
    }
    rect[0] = left;
    rect[1] = top;
    rect[2] = right - left;
    rect[3] = bottom - top;
}

void TWeightPartObject::DrawAll() {
    TObject::Draw(1.0f);
}

// ---- linked weight ----

void TConjunctWeightObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    const std::string owner = LogOwner("conjunct_weight");
    mMoveTime = ReadXmlSeconds(element, "mov_time", 0.2f, owner);
    mForward = ReadXmlBool(element, "inc", true);
    mPositions.clear();
    ReadXmlIntPairs(element, "ppos", mPositions);
    // Each coordinate is bounded separately.
    for (auto& [x, y] : mPositions) {
        x = HoldInt(x, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "ppos");
        y = HoldInt(y, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "ppos");
    }
    mLinkedNames.clear();
    ReadXmlStringList(element, "objs", ',', mLinkedNames);
    mCurrentPos = ReadXmlInt(element, "cpos", 0);
    // With fewer than two positions, Step does nothing.
    if (mPositions.size() < 2) {
        TLogFile::Get()->Printf("conjunct_weight %s: %d positions, it does not step", mName.c_str(),
                                static_cast<int>(mPositions.size()));
    }
    // A cpos outside the list falls back to 0. With an empty list, 0 is still outside, which the
    // guards in LoadResources and EndRunForRestore handle.
    if (mCurrentPos < 0 || mCurrentPos >= static_cast<int>(mPositions.size())) {
        TLogFile::Get()->Printf("conjunct_weight %s: cpos %d outside its %d positions, the first taken", mName.c_str(),
                                mCurrentPos, static_cast<int>(mPositions.size()));
        mCurrentPos = 0;
    }
    // This state is kept for EndRunForRestore.
    mLoadedPos = mCurrentPos;
    mLoadedForward = mForward;
}

void TConjunctWeightObject::LoadResources() {
    TObject::LoadResources();
    if (mCurrentPos < static_cast<int>(mPositions.size())) {
        const auto& [x, y] = mPositions[mCurrentPos];
        SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    }
}

void TConjunctWeightObject::EndRunForRestore() {
    // Replacing the mover ends any move in progress.
    mMover = TPointMover();
    mCurrentPos = mLoadedPos;
    mForward = mLoadedForward;
    if (mCurrentPos < static_cast<int>(mPositions.size())) {
        const auto& [x, y] = mPositions[mCurrentPos];
        SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    }
}

void TConjunctWeightObject::OnSpaceShow() {
    // The links are rebuilt on every show. A name that does not find a linked weight is logged and
    // left out.
    mLinked.clear();
    TObjectSpace* room = GetRootSpace();
    for (const std::string& name : mLinkedNames) {
        auto* weight = room != nullptr ? dynamic_cast<TConjunctWeightObject*>(room->FindObjectById(name)) : nullptr;
        if (weight == nullptr) {
            TLogFile::Get()->Printf("conjunct_weight %s: linked weight %s not found, skipped", mName.c_str(),
                                    name.c_str());
            continue;
        }
        mLinked.push_back(weight);
    }
}

void TConjunctWeightObject::Step() {
    if (mMover.moving || mPositions.size() < 2) {
        return;
    }
    // Trace with positions 0, 1 and 2. Forward from 1 goes to 2 and stays forward; forward from 2
    // goes back to 1 and turns backward. Backward from 0 goes to 1 and turns forward.
    const int last = static_cast<int>(mPositions.size()) - 1;
    const int from = mCurrentPos;
    if (mForward) {
        mCurrentPos = from < last ? from + 1 : from - 1;
        mForward = from < last;
    } else {
        mCurrentPos = from > 0 ? from - 1 : 1;
        mForward = from == 0;
    }
    const auto& [x0, y0] = mPositions[from];
    const auto& [x1, y1] = mPositions[mCurrentPos];
    // The move runs from the old position to the new one over mMoveTime, and Update applies it.
    mMover.MoveTo(x0, y0, x1, y1, mMoveTime);
}

void TConjunctWeightObject::StepLinked() {
    for (TConjunctWeightObject* weight : mLinked) {
        // A linked weight that is still moving is skipped for this click.
        if (!weight->IsMoving()) {
            weight->Step();
        }
    }
}

bool TConjunctWeightObject::OnMouseDown(TMouseEvent* event) {
    // The weight steps only when the base handler took the click.
    if (!TObject::OnMouseDown(event)) {
        return false;
    }
    Step();
    StepLinked();
    return true;
}

bool TConjunctWeightObject::HitTestSelf(int x, int y) {
    // Clicks cannot land while the weight moves, so steps do not pile up.
    return TObject::HitTestSelf(x, y) && !mMover.moving;
}

bool TConjunctWeightObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mMover.moving) {
        mMover.Update(seconds);
        // Every tick of a move carries the children along.
        SetPosition(mMover.currentX, mMover.currentY, true);
    }
    return false;
}

// ---- linked-weight parent ----

void TConjunctWeightParentObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TTransparentObject::LoadFromXml(element, folder);
    mCorrectPos = ReadXmlInt(element, "cor_pos", 0);
}

void TConjunctWeightParentObject::OnLoaded() {
    TTransparentObject::OnLoaded();
    // Only direct children that are linked weights are collected.
    mWeights.clear();
    for (const auto& child : GetChildren()) {
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(child.get())) {
            mWeights.push_back(weight);
        }
    }
}

bool TConjunctWeightParentObject::Update(float seconds) {
    TTransparentObject::Update(seconds);
    // Once locked, the check stops, so after-event 0 is applied only once.
    if (IsLocked()) {
        return false;
    }
    // With no weights collected, the loop passes and the puzzle counts as solved on the first
    // unlocked update.
    for (const TConjunctWeightObject* weight : mWeights) {
        if (weight->mCurrentPos != mCorrectPos) {
            return false;
        }
    }
    ApplyAfterEvent(0);
    Lock();
    for (TConjunctWeightObject* weight : mWeights) {
        weight->Lock();
    }
    return false;
}
