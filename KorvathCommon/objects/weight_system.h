#pragma once
// The weighing scales: a beam (the object's own image, turned by the beam angle) with two pans at the
// ends of its shoulders. A tool applied to a pan puts the scene object it stands for onto the pan; the
// beam tilts toward the heavier pan, and the puzzle is solved when both pans together carry a set weight.
// An object's weight is its "tag" value.

#include <string>
#include <vector>

#include "graphics/inc_value.h"
#include "objects/object.h"
#include "windows/messages.h"

class TWeightSystemObject : public TObject, public TMyMessageListener {
public:
    static constexpr const char* kBalanceMessage = "WeightNeedBalance";
    // Seconds the beam takes to swing fully to one side when only one pan carries weight.
    static constexpr float kOneSidedSeconds = 0.3f;

    TWeightSystemObject();
    ~TWeightSystemObject() override;

    bool Update(float seconds) override;
    int GetTypeId() const override { return 83; }
    bool OnMouseDown(TMouseEvent* event) override;
    void LoadResources() override;
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override;
    // The object itself first, then its children from the topmost; the child hit is remembered.
    bool HitTest(int x, int y, bool respectLock) override;
    bool NeedsTool() const override;
    bool AcceptsTool(TTool* tool) override;
    void GetRect(float rect[4]) override;
    // The pans get their objects back once the room's records are all read: the beam follows them as after a
    // placing.
    void RestoreState(TBaseBuffer& reader) override;
    // The beam goes back level, where a loaded scales starts, when the restored pans' loads are weighed: they
    // swing it from there, and a beam left tilted by play would hold the pans away from where a room loaded
    // and restored has them.
    void EndRunForRestore() override;
    void OnMessage(SharedPtr<TMyMessage> message) override;
    // The same as the drawing rooms call.
    virtual void DrawAll();

    // Sets the beam swinging toward the angle the pans' weights ask for.
    void Rebalance();
    // The angle the pans' weights ask for.
    float TargetAngle() const;
    // Exactly one pan carries weight.
    bool IsOneSided() const;
    // The "tag" sum of the pan's visible children; 0 without a pan.
    static float PanWeight(const TObject* pan);

    IncValue mBeam;
    float mMaxAngle = 45 * 0.017453292f;
    float mMaxWeightDif = 45;
    float mShoulder = 45;
    float mCompleteValue = 0;
    bool mKeepOrder = false;
    bool mCheckCoords = true;
    bool mGroup = false;
    TObject* mArrow = nullptr;
    TObject* mLeft = nullptr;
    TObject* mRight = nullptr;
    TObject* mCover = nullptr;
    // Set by a restore: the next balance request starts the beam from level.
    bool mLevelAtRebalance = false;

private:
    // Moves the tool's object onto the pan under the point; false when the press is refused. A pan out
    // of tool uses moves nothing and lets the press go on.
    bool PutOnPan(TMouseEvent* event);
    TObject* FindPanAt(int x, int y);
    void PlacePans();
    // An object may go onto a pan when another object holds it and it is neither that pan nor holds it.
    static bool CanCarry(const TObject* object, const TObject* holder, const TObject* pan);
    // Moves the object from its holder onto the pan; false when refused.
    bool MoveOntoPan(TObject* object, TObject* pan);
    void FindPans();
};
