#pragma once
// What scene objects call of the rooms and the hidden-object play: click strategies found by name, the
// animator an object carries, inventory tools, the hidden-object profile, spaces by name and the interface
// events' blocked names. The objects own these look-ups; the rooms fill them in at start-up
// (RegisterRoomServices), so the objects link and run without the rooms.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/user_info.h"
#include "objects/tool.h"

class DrawObject;
class TObjectSpace;
class TObject;
class TTool;
struct TMouseEvent;

// A shared click strategy. The object acts on the answers of CanUseTool and OnPress only; the other
// answers say whether the strategy took the event, and nobody reads them.
class TExecuter {
public:
    virtual ~TExecuter() = default;
    virtual bool CanUseTool(TObject* object, const std::string& toolId) { return true; }
    virtual bool OnPress(TObject* object, TMouseEvent* event) { return true; }
    virtual bool RunClick(TObject* object, TMouseEvent* event) { return false; }
    virtual bool RunAfterTool(TObject* object, TMouseEvent* event) { return false; }
    // Kept for strategies that want to answer a question about an event; nothing asks it.
    virtual bool ReservedQuery(TObject* object, TMouseEvent* event) { return false; }
    virtual bool OnMove(TObject* object, TMouseEvent* event) { return false; }
    virtual bool OnRelease(TObject* object, TMouseEvent* event) { return false; }
    virtual void Update(TObject* object, float seconds) {}
};

class THintExecuter : public TExecuter {
public:
    // The object's hint text for a pointer event, which may stay empty.
    virtual void GetHintText(std::string& text, TObject* object, TMouseEvent* event);
};

// The executer registered under the name, or null (logged).
TExecuter* FindExecuter(const std::string& name);
// Adds a strategy under the name; a name already registered keeps its first strategy, which objects
// may already hold.
void RegisterExecuter(const std::string& name, std::unique_ptr<TExecuter> executer);
// The registered names, in registration order.
std::vector<std::string> GetExecuterNames();
// Deletes every registered strategy.
void FreeExecuters();

// The animator an object carries: the object keeps it, advances it every update and starts and stops it.
class TObjectEffector {
public:
    virtual ~TObjectEffector() = default;
    virtual const std::string& GetName() const = 0;
    virtual void Update(float seconds) = 0;
    virtual void SetOwner(DrawObject* owner) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // A trajectory that hides its owner at its end: the object then saves itself as hidden.
    virtual bool HidesOwnerAtEnd() const { return false; }
};

// The profile kind of hidden-object play, with its hint settings.
class THopaBaseUserInfo : public TBaseUserInfo {
public:
    // The second play-time counter's text when the profile's flag byte is set, else the first's.
    std::wstring GetPlayTimeText() const;

    int mHintBlinkSeconds = 0;
    bool mXoHint = false;
    bool mTipsEnabled = true;
    float mPlaySeconds[2] = {0, 0};
};

// The hidden-object profile in use; this game never installs one, so it is null there.
THopaBaseUserInfo* GetHopaUserInfo();
// Not owned; null removes it. For tests and developer tools that play rooms.
void SetHopaUserInfo(THopaBaseUserInfo* profile);
// The current user's profile: the hidden-object one when it is installed, else the game's own.
TBaseUserInfo* GetCurrentUserInfo();

// What the objects ask of the spaces around them; the rooms install theirs.
class TSpaceLookups {
public:
    virtual ~TSpaceLookups() = default;
    virtual TObjectSpace* FindSpace(const std::string& name) = 0;
    virtual void ShowTip(const std::string& key) = 0;
};

// Not owned: the installer keeps it for the rest of the run; null removes it.
void SetSpaceLookups(TSpaceLookups* lookups);

// The key's tip on the room's tip panel, when one is shown.
void ShowRoomTip(const std::string& key);

// The space of that name among the managed spaces, the current one for an empty name; null when none
// (always, without installed look-ups).
TObjectSpace* FindObjectSpace(const std::string& name);

// A named event for the interface around a space.
struct TInterfaceEvent {
    TInterfaceEvent(const std::string& eventName, uint32_t delayMs, const std::string& argument);

    std::string name;
    int32_t reserved0 = -1;
    std::string argument1;
    std::string argument2;
    std::string argument3;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    void* reserved3 = nullptr;
    // SDL_GetTicks when made.
    uint32_t created = 0;
    uint32_t delay = 0;
    TObject* source = nullptr;
};

class TInterfaceEventListener {
public:
    virtual ~TInterfaceEventListener() = default;
    virtual void OnInterfaceEvent(TInterfaceEvent event, std::string name) = 0;
};

// The interface event channel: flags with a blocked name never reach the space. The game installs no
// listener, so undelayed events go nowhere; delayed ones wait in the pending list, where they block
// further events of their name until their time has come.
class TInterfaceEvents {
public:
    static TInterfaceEvents& Get();
    bool IsBlocked(const std::string& name) const;
    bool IsPending(const std::string& name) const;
    // Unless forced, dropped when the name is blocked or pending.
    void Post(const TInterfaceEvent& event, bool force = false);
    // Pending events whose delay has passed leave the list, in posting order, each to the listener when
    // one is installed: a name must not stay blocked for the rest of the run.
    void Update();
    void Clear();

    TInterfaceEventListener* mListener = nullptr;
    std::vector<std::string> mBlockedNames;
    std::vector<TInterfaceEvent> mPending;
};
