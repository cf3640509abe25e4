#pragma once
// How the game screen drives a game and hears from it. Every operation has an empty default, so a game
// overrides only what it needs.

#include "app/weak_ref.h"
#include <cstdint>

struct TMouseEvent;
class TGameBase;

class TGameBaseListener : public TWeakTarget {
public:
    virtual ~TGameBaseListener() = default;
    // The game asks for the next level of the stage.
    virtual void OnNextLevel(TGameBase* game) {}
    virtual void ReservedA(int value) {}
    virtual void ReservedB(int value) {}
};

class TGameBase {
public:
    virtual ~TGameBase() = default;
    // 0 here; the puzzle controller answers 1.
    virtual int GetKind() const { return 0; }
    // The first activation also runs OnFirstActivate.
    virtual void Activate();
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void ReservedA() {}
    // Under the game screen's controls, then over them.
    virtual void Draw() {}
    virtual void DrawOver() {}
    virtual void Update(float dt) {}
    virtual void OnMouseMove(TMouseEvent* event) {}
    virtual void OnMouseUp(TMouseEvent* event) {}
    virtual void OnMouseDown(TMouseEvent* event) {}
    virtual void OnMouseDrag(TMouseEvent* event) {}
    virtual void OnKeyUp(int key) {}
    virtual void SetFrozen(bool frozen) {}
    virtual void ReservedB(int value) {}
    virtual void ReservedC() {}
    virtual void OnFirstActivate() {}
    virtual void ForceComplete() { mForceComplete = 1; }
    virtual void ReservedD() {}
    virtual void ReservedE() {}
    // Draw in three parts, in turn the same pixels: what lies under the game's moving draws (the
    // particles), those draws, and the rest. A game without moving draws has only the rest.
    virtual void DrawBackdrop() {}
    virtual void DrawMoving() {}
    virtual void DrawFront() { Draw(); }
    // The screen keeps a cached layer of its own over the game's for a while: the game's cached layers
    // may go, to be drawn again when next used.
    virtual void ReleaseCachedLayers() {}

    TGameBaseListener* GetListener() const { return mListener; }
    void SetListener(TGameBaseListener* listener) { mListener = listener; }
    int GetActivationCount() const { return mActivationCount; }
    // Set while a game screen hosts the game.
    bool IsAttached() const { return mAttached; }
    void SetAttached(bool attached) { mAttached = attached; }
    // The screen's freeze (SetFrozen), apart from any the game keeps for itself.
    virtual bool IsScreenFrozen() const { return false; }
    // A dialog's shadow lies over the game (rising, held or falling).
    virtual bool HasDialogShadow() const { return false; }
    bool IsForceComplete() const { return mForceComplete != 0; }

protected:
    uint8_t mForceComplete = 0;
    bool mAttached = false;
    int mActivationCount = 0;
    int mFrozenCount = 0; // above 0 the game skips most of its update
    TWeakRef<TGameBaseListener> mListener;
};
