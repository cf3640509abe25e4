/*
 * Holds process-wide services for scene objects: a registry that owns named click executers, the
 * profile and space-lookup pointers set by the game, the choice of a hint line for an object, and
 * the queue of delayed interface events. Lookups through the pointers yield nothing until the
 * matching setter has run. Delayed events wait in mPending until an Update or a Post finds them
 * due, and are then handed to the one listener.
 */
#include "objects/object_services.h"

#include <algorithm>
#include <map>

#include "app/clock.h"
#include "app/log.h"
#include "app/user_info.h"
#include "graphics/random15.h"
#include "objects/object.h"
#include "objects/object_space.h"
#include "objects/tool.h"
#include "windows/mouse_event.h"

namespace {

struct TRegistry {
    // Keeps registration order, which the map does not; GetExecuterNames returns it.
    std::vector<std::string> names;
    std::map<std::string, std::unique_ptr<TExecuter>> byName;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

THopaBaseUserInfo* gHopaProfile = nullptr;
TSpaceLookups* gSpaceLookups = nullptr;

} // namespace

TExecuter* FindExecuter(const std::string& name) {
    TRegistry& registry = Registry();
    const auto found = registry.byName.find(name);
    if (found == registry.byName.end()) {
        // An object without a strategy is a normal case, so nothing reaches log.txt.
        LogDebug("Wrong executer %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void RegisterExecuter(const std::string& name, std::unique_ptr<TExecuter> executer) {
    TRegistry& registry = Registry();
    // A null executer or a name already taken is ignored, so the first registration of a name
    // stays.
    if (executer == nullptr || registry.byName.count(name) != 0) {
        return;
    }
    registry.names.push_back(name);
    registry.byName[name] = std::move(executer);
}

std::vector<std::string> GetExecuterNames() {
    return Registry().names;
}

void FreeExecuters() {
    TRegistry& registry = Registry();
    // Destroys every owned executer, so a pointer returned earlier by FindExecuter must not be
    // used after this.
    registry.byName.clear();
    registry.names.clear();
}

THopaBaseUserInfo* GetHopaUserInfo() {
    return gHopaProfile;
}

void SetHopaUserInfo(THopaBaseUserInfo* profile) {
    gHopaProfile = profile;
}

TBaseUserInfo* GetCurrentUserInfo() {
    if (gHopaProfile != nullptr) {
        return gHopaProfile;
    }
    return TUserInfo::Get();
}

void SetSpaceLookups(TSpaceLookups* lookups) {
    gSpaceLookups = lookups;
}

void ShowRoomTip(const std::string& key) {
    if (gSpaceLookups != nullptr) {
        gSpaceLookups->ShowTip(key);
    }
}

TObjectSpace* FindObjectSpace(const std::string& name) {
    return gSpaceLookups != nullptr ? gSpaceLookups->FindSpace(name) : nullptr;
}

void THintExecuter::GetHintText(std::string& text, TObject* object, TMouseEvent* event) {
    text.clear();
    // A wrong tool takes a random hint from the first record for the held tool that has any hints.
    // Without such a record it gets the object's general wrong-tool text.
    if (object->mWrongTool) {
        for (const TWrongToolHint& record : object->mWrongToolHints) {
            if (event->tool != nullptr && event->tool->GetCurrentId() == record.tool && !record.hints.empty()) {
                text = record.hints[static_cast<size_t>(Rand15()) % record.hints.size()];
                return;
            }
        }
        text = object->GetWrongToolHint(event->tool);
        return;
    }
    // Any other press with a tool gets no hint.
    if (event->tool != nullptr) {
        return;
    }
    if (object->IsLocked()) {
        text = object->mLockedHintKeys.empty() ? std::string() : object->mLockedHintKeys.front();
        return;
    }
    // Tool hints are shown until some tool has been applied to the object.
    if (!object->mToolHintKeys.empty() && !object->mToolApplied) {
        text = object->mToolHintKeys.front();
        return;
    }
    const std::vector<std::string>& hints = object->mHintKeys;
    if (hints.empty()) {
        if (object->mHintableOnShow && object->GetParent() != nullptr) {
            object->GetParent()->GetHintText(text, event);
        }
        return;
    }
    const int n = static_cast<int>(hints.size());
    int& c = object->mHintCounter;
    // The first hint is shown only on the first call. After that the counter cycles over the
    // others and skips 0. With three hints the order is 0, then 1, 2, 1, 2 and so on.
    if (c == 0 || n == 1) {
        text = hints.front();
        ++c;
        return;
    }
    const int index = c % n == 0 ? 1 : c % n;
    text = hints[static_cast<size_t>(index)];
    c = (c + 1) % n == 0 ? 1 : (c + 1) % n;
}

TInterfaceEvents& TInterfaceEvents::Get() {
    static TInterfaceEvents events;
    return events;
}

bool TInterfaceEvents::IsBlocked(const std::string& name) const {
    return std::find(mBlockedNames.begin(), mBlockedNames.end(), name) != mBlockedNames.end();
}

TInterfaceEvent::TInterfaceEvent(const std::string& eventName, uint32_t delayMs, const std::string& argument)
    : name(eventName), argument1(argument), created(GetTicks()), delay(delayMs) {}

bool TInterfaceEvents::IsPending(const std::string& name) const {
    return std::any_of(mPending.begin(), mPending.end(), [&](const TInterfaceEvent& e) { return e.name == name; });
}

void TInterfaceEvents::Update() {
    const uint32_t now = GetTicks();
    std::vector<TInterfaceEvent> due;
    for (auto it = mPending.begin(); it != mPending.end();) {
        // The unsigned difference still counts elapsed ticks when the tick count wraps. The delay
        // runs from the event's creation, not from its posting.
        if (now - it->created >= it->delay) {
            due.push_back(*it);
            it = mPending.erase(it);
        } else {
            ++it;
        }
    }
    // The listener may post again while it hears these.
    for (const TInterfaceEvent& event : due) {
        if (mListener != nullptr) {
            mListener->OnInterfaceEvent(event, event.name);
        }
    }
}

void TInterfaceEvents::Post(const TInterfaceEvent& event, bool force) {
    Update();
    // A name that is already waiting, or is blocked, is dropped unless forced. The Update before
    // this lets due events leave the queue first.
    if (!force && (IsBlocked(event.name) || IsPending(event.name))) {
        return;
    }
    if (event.delay > 0) {
        mPending.push_back(event);
    } else if (mListener != nullptr) {
        mListener->OnInterfaceEvent(event, event.name);
    }
}

void TInterfaceEvents::Clear() {
    mPending.clear();
    mBlockedNames.clear();
}
