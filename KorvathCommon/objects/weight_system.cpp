/*
 * Runs a set of weighing scales. Loading reads the beam's limits, and resources find the arrow,
 * the cover and the two children "left" and "right". Each balance request, posted after a placing
 * or a restore, calls Rebalance, which swings mBeam toward TargetAngle. Each Update advances
 * mBeam, copies it into the object's own angle, and places the arrow and cover at the pivot and
 * the pans at the shoulder ends. A press with a complete, accepted tool moves the tool's scene
 * object onto the pan under the point and posts another request. Once the beam settles with the
 * pans' total equal to the complete value, the puzzle is solved once.
 */
#include "objects/weight_system.h"

#include <algorithm>
#include <cmath>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "objects/input_walk.h"
#include "objects/object_space.h"
#include "objects/tool.h"
#include "objects/weight_objects.h"
#include "windows/mouse_event.h"

namespace {

constexpr float kDegree = 0.017453292f;
// A difference limit this small only comes from a broken file.
constexpr float kSmallestWeightDif = 1.0f / 1024;

// Null when the object is not a weight pan; callers then treat the pan as having no cover and no
// object limit.
TWeightPartObject* AsPan(TObject* object) {
    return dynamic_cast<TWeightPartObject*>(object);
}

// Positions the object so that its centre offset lands on (x, y); a missing arrow, cover or pan is
// skipped.
void PlaceAtPivot(TObject* object, float x, float y) {
    if (object != nullptr) {
        object->SetPosition(x - static_cast<float>(object->mCentreOffsetX),
                            y - static_cast<float>(object->mCentreOffsetY), true);
    }
}

} // namespace

TWeightSystemObject::TWeightSystemObject() {
    // Subscribing here lets balance requests reach OnMessage from the start; the destructor drops
    // every subscription again.
    TMyMessageManager::Get()->Subscribe(this, kBalanceMessage);
}

TWeightSystemObject::~TWeightSystemObject() {
    if (TMyMessageManager* manager = TMyMessageManager::FindInstance()) {
        manager->UnsubscribeAll(this);
    }
}

void TWeightSystemObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mKeepOrder = ReadXmlBool(element, "keeporder", false);
    mCheckCoords = ReadXmlBool(element, "checkcoords", true);
    mGroup = ReadXmlBool(element, "group", false);
    const std::string owner = LogOwner("weight_system");
    // Degrees: ten turns either way at most.
    mMaxAngle = ReadXmlFloatWithin(element, "maxangle", 45, -3600.0f, 3600.0f, owner) * kDegree;
    mMaxWeightDif = ReadXmlFloatWithin(element, "maxweightdif", 45, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    // It divides the weights' difference: 0 would put the beam and the pans at a NaN angle, and a divisor
    // near 0 would swing them to an infinite one.
    if (std::fabs(mMaxWeightDif) < kSmallestWeightDif) {
        TLogFile::Get()->Printf("weight_system %s: maxweightdif %g refused, 45 kept", mName.c_str(),
                                static_cast<double>(mMaxWeightDif));
        mMaxWeightDif = 45;
    }
    // The attribute is read under the name "sholder" as an integer and kept as a float for the cos
    // and sin products in PlacePans.
    mShoulder =
        static_cast<float>(ReadXmlIntWithin(element, "sholder", 45, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner));
    // While this stays 0, Update never marks the puzzle solved, whatever the pans carry.
    mCompleteValue = ReadXmlFloatWithin(element, "completevalue", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

void TWeightSystemObject::LoadResources() {
    TObject::LoadResources();
    mArrow = FindChildById("arrow");
    // The pans must be found before the covers loop, which reads mLeft and mRight.
    FindPans();
    mCover = FindChildById("cover");
    const std::pair<TObject*, const char*> covers[] = {{mLeft, "coverleft"}, {mRight, "coverright"}};
    for (const auto& [pan, coverId] : covers) {
        if (pan == nullptr) {
            continue;
        }
        if (TWeightPartObject* weightPan = AsPan(pan)) {
            weightPan->mCover = FindChildById(coverId);
        } else {
            TLogFile::Get()->Printf("weight_system %s: %s is not a weight pan; no object limit and no cover",
                                    mName.c_str(), pan->mName.c_str());
        }
    }
    // Starts the beam toward the weight the pans already carry when loaded.
    Rebalance();
}

void TWeightSystemObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // Rebalance runs when the message is delivered, not here.
    TMyMessageManager::Get()->Post(kBalanceMessage, 0);
}

void TWeightSystemObject::EndRunForRestore() {
    mLevelAtRebalance = true;
}

void TWeightSystemObject::OnMessage(SharedPtr<TMyMessage> message) {
    if (message && message->mName == kBalanceMessage) {
        // After a restore, the beam starts from level so the restored weights swing it as on a
        // fresh load; clearing the flag lets later placings swing from the current angle.
        if (mLevelAtRebalance) {
            mLevelAtRebalance = false;
            mBeam.SetValue(0);
        }
        Rebalance();
    }
}

float TWeightSystemObject::PanWeight(const TObject* pan) {
    float weight = 0;
    if (pan != nullptr) {
        for (const auto& child : pan->GetChildren()) {
            // Hidden children weigh nothing, and only the pan's own children are summed. For
            // example, visible tags 2 and 3 and a hidden 5 give 5.
            weight += child->mVisible ? child->mTag : 0.0f;
        }
    }
    return weight;
}

bool TWeightSystemObject::IsOneSided() const {
    // The comparisons are exact. Weights (0, 3) or (3, 0) give true; (0, 0) and (2, 3) give false.
    return (PanWeight(mLeft) != 0) != (PanWeight(mRight) != 0);
}

float TWeightSystemObject::TargetAngle() const {
    const float left = PanWeight(mLeft);
    const float right = PanWeight(mRight);
    if (IsOneSided()) {
        // A load on only one pan gives the full angle whatever its size: right only gives
        // +mMaxAngle and left only gives -mMaxAngle.
        return right != 0 ? mMaxAngle : -mMaxAngle;
    }
    // Capped from above only: a right pan far heavier than the left swings the beam past the one-sided angle.
    const float difference = std::min(left - right, mMaxWeightDif);
    // With the defaults 45 and 45°, left 10 and right 1 give a difference of 9 and -9/45·45° =
    // -9°. Left 100 and right 1 cap at 45, giving -45°.
    return -(difference / mMaxWeightDif * mMaxAngle);
}

void TWeightSystemObject::Rebalance() {
    const float current = mBeam.current;
    const float target = TargetAngle();
    // A one-sided swing always takes kOneSidedSeconds, even when the beam is already at the
    // target. Otherwise the time is the angle still to travel over mMaxAngle, so a swing of
    // mMaxAngle takes one second; going from 0 to -9° with a 45° maximum takes 0.2 s.
    float duration = kOneSidedSeconds;
    if (!IsOneSided()) {
        if (current == target) {
            return;
        }
        duration = std::fabs(current - target) / mMaxAngle;
    }
    // Zero, negative (from a negative mMaxAngle) and NaN durations all land here: the beam jumps
    // to the target instead of tweening.
    if (!(duration > 0)) {
        mBeam.SetValue(target);
        return;
    }
    mBeam.Set(current, target, duration, true);
}

void TWeightSystemObject::PlacePans() {
    const float x = GetX(), y = GetY();
    PlaceAtPivot(mArrow, x, y);
    PlaceAtPivot(mCover, x, y);
    const float angle = mBeam.current;
    constexpr float kHalfTurn = 3.1415927f;
    // The right pan sits at the beam angle and the left at the opposite end, half a turn on, both
    // mShoulder from the pivot. At angle 0 with shoulder 45, the right pan is at x+45 and the left
    // at x-45.
    PlaceAtPivot(mRight, x + mShoulder * std::cos(angle), y + mShoulder * std::sin(angle));
    PlaceAtPivot(mLeft, x + mShoulder * std::cos(angle + kHalfTurn), y + mShoulder * std::sin(angle + kHalfTurn));
}

bool TWeightSystemObject::Update(float seconds) {
    mBeam.Update(seconds);
    // The pans are placed from the beam's current value before the base update runs.
    mAngle = mBeam.current;
    PlacePans();
    TObject::Update(seconds);
    // Solving needs all of these: not solved yet, the beam stopped, a nonzero complete value, and
    // a two-pan total exactly equal to it.
    if (mSolved || !mBeam.finished || mCompleteValue == 0 || PanWeight(mLeft) + PanWeight(mRight) != mCompleteValue) {
        return false;
    }
    mSolved = true;
    // Solving spends one of the scales' own tool clicks and applies its tool with an empty mouse
    // event; Update returns false either way.
    AdvanceCounter(mToolClickCounter, mMaxToolClicks);
    TMouseEvent solved;
    ApplyTool(&solved);
    return false;
}

bool TWeightSystemObject::HitTest(int x, int y, bool respectLock) {
    // Cleared first, so a hit on the scales themselves leaves no child from an earlier test.
    mHitChild = nullptr;
    if (TObject::HitTest(x, y, respectLock)) {
        return true;
    }
    const auto& children = GetChildren();
    // The last child, drawn topmost, is tested first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->HitTest(x, y, respectLock)) {
            mHitChild = it->get();
            return true;
        }
    }
    return false;
}

bool TWeightSystemObject::NeedsTool() const {
    if (TObject::NeedsTool()) {
        return true;
    }
    const auto& children = GetChildren();
    // Children are asked through TObject's own NeedsTool, skipping any override they have.
    return std::any_of(children.begin(), children.end(), [](const auto& child) { return child->TObject::NeedsTool(); });
}

bool TWeightSystemObject::AcceptsTool(TTool* tool) {
    if (TObject::AcceptsTool(tool)) {
        return true;
    }
    // With mKeepOrder, an earlier child that needs a tool it has not yet had marks every later
    // child out of order. For example, A (needs a tool, none applied) followed by B (accepts the
    // tool) gives false.
    bool inOrder = true;
    for (const auto& child : GetChildren()) {
        if (child->TObject::AcceptsTool(tool)) {
            return inOrder;
        }
        // A later pan's tool waits while an earlier pan still needs its own.
        if (mKeepOrder && child->TObject::NeedsTool() && !child->mToolApplied) {
            inOrder = false;
        }
    }
    return false;
}

void TWeightSystemObject::GetRect(float rect[4]) {
    // An explicit size wins; otherwise the rect is the union of the children's rects, as x, y,
    // width and height.
    if (mW != 0 || mH != 0) {
        TObject::GetRect(rect);
        return;
    }
    // The union starts from an empty rect at the origin, so it always includes (0, 0); with no
    // children the rect is all zeros.
    float bounds[4] = {0, 0, 0, 0};
    for (const auto& child : GetChildren()) {
        float r[4];
        child->GetRect(r);
        // The right and bottom edges are taken before x and y move, because width and height are
        // measured from the old origin. Bounds (0,0,0,0) with a child at (10,20,30,40) give right
        // 40 and bottom 60, so (0,0,40,60).
        const float right = std::max(bounds[0] + bounds[2], r[0] + r[2]);
        const float bottom = std::max(bounds[1] + bounds[3], r[1] + r[3]);
        bounds[0] = std::min(bounds[0], r[0]);
        bounds[1] = std::min(bounds[1], r[1]);
        bounds[2] = right - bounds[0];
        bounds[3] = bottom - bounds[1];
    }
    std::copy(bounds, bounds + 4, rect);
}

TObject* TWeightSystemObject::FindPanAt(int x, int y) {
    for (const auto& child : GetChildren()) {
        // Returns the first child in order that the point hits; with mCheckCoords off it returns
        // the first child, wherever the point is.
        if (!mCheckCoords || child->HitTestSelf(x, y)) {
            return child.get();
        }
    }
    return nullptr;
}

bool TWeightSystemObject::CanCarry(const TObject* object, const TObject* holder, const TObject* pan) {
    // A null object or holder is refused, and ContainsChild stops an ancestor of the pan from
    // being moved into it.
    return object != nullptr && holder != nullptr && object != pan && !object->ContainsChild(pan);
}

bool TWeightSystemObject::MoveOntoPan(TObject* object, TObject* pan) {
    TObject* holder = object->GetParent();
    if (!CanCarry(object, holder, pan)) {
        return false;
    }
    // If the pan refuses the object, it goes back to its old holder.
    holder->RemoveChild(object);
    if (!pan->AddChild(object)) {
        holder->AddChild(object);
        return false;
    }
    return true;
}

bool TWeightSystemObject::PutOnPan(TMouseEvent* event) {
    TObject* pan = FindPanAt(event->x, event->y);
    if (pan == nullptr) {
        return false;
    }
    // A pan whose click counter is spent moves nothing and still reports the press as handled.
    if (!AdvanceCounter(pan->mToolClickCounter, pan->mMaxToolClicks)) {
        return true;
    }
    TObjectSpace* space = GetRootSpace();
    // The tool's id names the scene object to move, looked up across the whole room space.
    TObject* object = space != nullptr ? space->FindObjectById(event->tool->mId) : nullptr;
    // The move needs an object held by another object, and never the pan itself or one that holds it: the
    // pan would become its own descendant.
    if (!CanCarry(object, object != nullptr ? object->GetParent() : nullptr, pan)) {
        TLogFile::Get()->Printf("weight_system %s: no object %s held in the room to put on %s", mName.c_str(),
                                event->tool->mId.c_str(), pan->mName.c_str());
        return false;
    }
    // A "left" or "right" of another kind has no object limit.
    const TWeightPartObject* weightPan = AsPan(pan);
    const int maxObjects = weightPan != nullptr ? weightPan->mMaxObjects : 0;
    // A limit of 0 means unlimited. With a limit of 2 and two children already on the pan, the
    // placing is refused.
    if (maxObjects != 0 && static_cast<int64_t>(pan->GetChildren().size()) >= maxObjects) {
        return false;
    }
    // The sound plays before the move, so it plays even when the pan's AddChild refuses the
    // object.
    PlaySpaceSound(object->mSoundTool);
    if (!MoveOntoPan(object, pan)) {
        return false;
    }
    // The beam is rebalanced when this message is delivered, not during the press.
    TMyMessageManager::Get()->Post(kBalanceMessage, 0);
    return true;
}

bool TWeightSystemObject::OnMouseDown(TMouseEvent* event) {
    for (TObject* pan : {mLeft, mRight}) {
        if (pan != nullptr) {
            // While a tool is held, the pans hit-test by their bounds only.
            pan->mCheckOnlyBounds = event->tool != nullptr;
        }
    }
    const bool hit = HitTest(event->x, event->y, true);
    if (!hit) {
        return false;
    }
    const TInputWalk walk(*this);
    if (event->tool == nullptr) {
        // Without a tool, the press goes to the child under the point, or else to the scales, and
        // clicks only while that target's click counter allows.
        TObject* target = FindChildAt(event->x, event->y, true);
        target = target != nullptr ? target : this;
        if (AdvanceCounter(target->mClickCounter, target->mMaxClicks)) {
            target->OnClick(event);
        }
    } else if (NeedsTool()) {
        if (AcceptsTool(event->tool) && event->tool->IsComplete()) {
            if (!PutOnPan(event)) {
                return false;
            }
        } else {
            mWrongTool = true;
        }
    }
    // In group mode, the children are also offered the press through the input walk, starting from
    // the topmost.
    if (mGroup) {
        walk.FirstTaker(GetChildren().rbegin(), GetChildren().rend(),
                        [&](TObject& child) { return child.OnMouseDown(event); });
    }
    // Any hit on the scales reports the press as handled, even when nothing else happened.
    return hit;
}

void TWeightSystemObject::DrawAll() {
    TObject::Draw(1.0f);
}

void TWeightSystemObject::FindPans() {
    // Either pan may be missing, and every use of mLeft and mRight checks for null.
    mLeft = FindChildById("left");
    mRight = FindChildById("right");
}
