/*
 * Implements the click strategies of hidden-object play and registers them under their names. The
 * find strategies look up the object's room and, for some, the room's current items list, then use
 * up the object's clicks. When none are left, Found hides the object, drops the room's sparkle on
 * it and tells the room's owner. Tool strategies hand out the object's given tools by its click or
 * tool-click counter. TGiveTool and the find strategies return true; TGiveToolAfterTool and
 * TToolToolExecuter return false.
 */
#include "rooms/executers.h"

#include <memory>

#include "app/log.h"
#include "graphics/random15.h"
#include "media/sound_manager.h"
#include "objects/object.h"
#include "objects/tool.h"
#include "rooms/items_list.h"
#include "rooms/room.h"
#include "rooms/room_hint_effects.h"
#include "windows/mouse_event.h"

namespace {

TRoom* RoomOf(TObject* object) {
    // Null when the object's space is not a TRoom; each caller checks before using it.
    return dynamic_cast<TRoom*>(object->mSpace);
}

// A found object takes the room's sparkle with it: the one on the chosen candidate (the first slot); the
// sparkle on its tool target dies by itself.
void RemoveHintSparkle(TRoom* room, TObject* object) {
    // Slot 0 is reset only when it holds an EffectHint aimed at this object; a sparkle on another
    // object stays.
    std::unique_ptr<DrawObject>& effect = room->mHintEffects[0];
    const auto* hint = dynamic_cast<EffectHint*>(effect.get());
    if (hint != nullptr && hint->GetTarget() == object) {
        effect.reset();
    }
}

// Uses the clicks up; true when the object has no click left, so it is found.
bool UseUpClicksAndCheck(TObject* object) {
    object->UseUpClicks();
    return object->AreClicksUsedUp();
}

void Found(TRoom* room, TObject* object) {
    object->SetVisible(false);
    RemoveHintSparkle(room, object);
}

bool AtLastClick(const TObject* object) {
    if (!object->mNeededTools.empty()) {
        // With needed tools the tool-click counter is compared, otherwise the click counter; e.g.
        // mMaxClicks 3 makes a counter of 2 or more the last click.
        return object->mToolClickCounter >= object->mMaxToolClicks - 1;
    }
    return object->mClickCounter >= object->mMaxClicks - 1;
}

} // namespace

void RegisterExecuters() {
    RegisterExecuter("xo", std::make_unique<TXOExecuter>());
    RegisterExecuter("xomiss", std::make_unique<TXOMissExecuter>());
    RegisterExecuter("xodouble", std::make_unique<TXODoubleScoresExecuter>());
    RegisterExecuter("tool", std::make_unique<TGiveTool>());
    RegisterExecuter("toolaftertool", std::make_unique<TGiveToolAfterTool>());
    RegisterExecuter("tooltool", std::make_unique<TToolToolExecuter>());
    RegisterExecuter("hint", std::make_unique<THintExecuter>());
    RegisterExecuter("iteraction", std::make_unique<TIteractionExecuter>());
}

bool TXOExecuter::RunClick(TObject* object, TMouseEvent* event) {
    TRoom* room = RoomOf(object);
    ItemsList* list = room != nullptr ? room->GetCurrentList() : nullptr;
    // With no room or no current list, the click is taken and nothing happens.
    if (list == nullptr) {
        return true;
    }
    const ItemsListItem* item = list->FindItemOfObject(object);
    // An object missing from the list, or listed but inactive, is reported to the owner as a wrong
    // click.
    if (item == nullptr || !item->active) {
        if (room->mOwner != nullptr) {
            room->mOwner->OnWrongClick(object, room);
        }
        return true;
    }
    // A locked object, or one with clicks still left, returns without sound or report.
    if (object->IsLocked() || !UseUpClicksAndCheck(object)) {
        return true;
    }
    PlaySoundByName("ho_item_found");
    Found(room, object);
    if (room->mOwner != nullptr) {
        room->mOwner->OnObjectFound(object, room);
    }
    return true;
}

bool TXOMissExecuter::RunClick(TObject* object, TMouseEvent* event) {
    TRoom* room = RoomOf(object);
    if (room != nullptr && room->mOwner != nullptr) {
        room->mOwner->OnWrongClick(object, room);
    }
    return true;
}

bool TXODoubleScoresExecuter::RunClick(TObject* object, TMouseEvent* event) {
    TRoom* room = RoomOf(object);
    // Unlike TXOExecuter there is no list lookup and no sound: any unlocked object in a room is
    // found once its clicks are used up.
    if (room == nullptr || object->IsLocked() || !UseUpClicksAndCheck(object)) {
        return true;
    }
    Found(room, object);
    if (room->mOwner != nullptr) {
        room->mOwner->OnObjectFound(object, room);
    }
    return true;
}

bool TIteractionExecuter::RunClick(TObject* object, TMouseEvent* event) {
    TRoom* room = RoomOf(object);
    ItemsList* list = room != nullptr ? room->GetCurrentList() : nullptr;
    // Only objects on the current list count; a miss here is silent, with no wrong-click report.
    if (list == nullptr || !list->ContainsObject(object) || object->IsLocked() || !UseUpClicksAndCheck(object)) {
        return true;
    }
    Found(room, object);
    if (room->mOwner != nullptr) {
        room->mOwner->OnInteractionFound(object, room);
    }
    return true;
}

bool TGiveTool::RunClick(TObject* object, TMouseEvent* event) {
    // The click counter picks what to give; the object hides only when a tool was given on its
    // last click and mHideAfterTakeTool is set.
    const bool given = object->GiveTool(object->mClickCounter, object->mGivenTools);
    if (given && AtLastClick(object) && object->mHideAfterTakeTool) {
        object->mVisible = false;
    }
    return true;
}

bool TGiveToolAfterTool::RunAfterTool(TObject* object, TMouseEvent* event) {
    // The clamp is stored on the object; e.g. freeze 2 holds the counter at 1, so later tool
    // clicks give the same thing again.
    if (object->mToolClickCounter > object->mFreezeToolClicks - 1) {
        object->mToolClickCounter = object->mFreezeToolClicks - 1;
    }
    object->GiveTool(object->mToolClickCounter, object->mGivenTools);
    // Unlike TGiveTool, this hides whether or not a tool was given.
    if (object->mHideAfterTakeTool) {
        object->mVisible = false;
    }
    return false;
}

bool TToolToolExecuter::RunClick(TObject* object, TMouseEvent* event) {
    // A plain click gives by the click counter, and RunAfterTool gives by the tool-click counter.
    object->GiveTool(object->mClickCounter, object->mGivenTools);
    return false;
}

bool TToolToolExecuter::RunAfterTool(TObject* object, TMouseEvent* event) {
    object->GiveTool(object->mToolClickCounter, object->mGivenTools);
    return false;
}
