/*
 * Connects the rooms to what the objects look up: a space lookup that answers from the game-space
 * manager, tips shown on the tip panel, the executers, and a factory for the "ghostcatcher" tool
 * kind. It also posts interface events and builds the play-time text. RegisterRoomServices is the
 * single entry point, and it hands out pointers to objects that live until the program ends.
 */
#include "rooms/room_services.h"

#include <memory>

#include "graphics/key_track.h"
#include "objects/object_services.h"
#include "objects/tool.h"
#include "rooms/executers.h"
#include "rooms/game_space.h"
#include "rooms/ghost_catcher_tool.h"
#include "rooms/interface_events.h"
#include "rooms/space_manager.h"
#include "rooms/tip_panel.h"

std::wstring THopaBaseUserInfo::GetPlayTimeText() const {
    TTimeCounter counter;
    // Picks one of the two play-second counters: index 1 when GetFlag() is nonzero, else index 0.
    counter.seconds = mPlaySeconds[GetFlag() != 0 ? 1 : 0];
    return BuildPlayTimeText(counter);
}

void PostInterfaceEvent(const std::string& name, int delayMs, const std::string& argument, TObject* source,
                        bool forced) {
    // A negative delay reads as unsigned, nearly 50 days: the event stays pending and keeps its name taken.
    TInterfaceEvent event(name, static_cast<uint32_t>(delayMs), argument);
    // The source object goes with the event, and forced is passed on to Post unchanged.
    event.source = source;
    TInterfaceEvents::Get().Post(event, forced);
}

namespace {

// The rooms' answers: the managed spaces and the tip panel.
class TRoomSpaceLookups : public TSpaceLookups {
public:
    TObjectSpace* FindSpace(const std::string& name) override {
        const TGameSpaceManager* manager = TGameSpaceManager::GetInstance();
        // With no manager there is no space; an empty name gives the manager's current space.
        return manager != nullptr ? manager->FindSpace(name) : nullptr;
    }
    void ShowTip(const std::string& key) override {
        // With no tip panel the tip is dropped without error.
        if (TTipPanel* tips = TTipPanel::GetInstance()) {
            tips->ShowTip(key, 0);
        }
    }
};

std::unique_ptr<TTool> MakeGhostCatcher() {
    // Each call makes a new catcher that belongs to the caller.
    return std::make_unique<TGhostCatcherTool>();
}

} // namespace

void RegisterRoomServices() {
    // A function-local static lives until the program ends, so the pointer given to
    // SetSpaceLookups stays valid. Every call hands over this same object.
    static TRoomSpaceLookups lookups;
    SetSpaceLookups(&lookups);
    RegisterExecuters();
    RegisterToolKind("ghostcatcher", &MakeGhostCatcher);
}
