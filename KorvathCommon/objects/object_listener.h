#pragma once
// How a scene object reports to the space that holds it: clicks, tool use, hovering and the groups of
// its reaction lists. Every operation is empty here; the object relies on no result.

#include <string>
#include <vector>

#include "objects/object_records.h"

class TObject;
class TTool;
struct TMouseEvent;

class TObjectListener {
public:
    virtual ~TObjectListener() = default;

    virtual void OnObjectCommand(const std::string& command, TObject* object) {}
    // The object ignores the results of these three.
    virtual bool OnToolGiven(const std::vector<TGivenTool>& tools, TObject* object, float delay) { return false; }
    virtual bool OnToolApplied(TObject* object, TTool* tool, int count) { return false; }
    virtual bool OnObjectClicked(TObject* object) { return false; }
    virtual void OnFlag(const TFlagItem& item, TObject* object) {}
    // An interface event of that name, delayed by delayMs, from the object.
    virtual void PostEvent(const std::string& name, int delayMs, TObject* object) {}
    virtual void OnFlagsApplied() {}
    virtual void UnlockObjects(const TObjectPathGroup& group) {}
    virtual void LockObjects(const TObjectPathGroup& group) {}
    virtual void ActivateObjects(const TObjectPathGroup& group) {}
    virtual void DeactivateObjects(const TObjectPathGroup& group) {}
    virtual void ShowObjects(const TObjectPathGroup& group) {}
    virtual void HideObjects(const TObjectPathGroup& group) {}
    virtual void RunEffects(const TObjectPathGroup& group, TObject* object) {}
    virtual void RunEffectSets(const TObjectPathGroup& group, TObject* object) {}
    virtual void ForwardNotice() {}
    virtual void AddTasks(const std::vector<std::string>& tasks, TObject* object) {}
    virtual void RemoveTasks(const std::vector<std::string>& tasks, TObject* object) {}
    virtual void PassAobjList(const std::vector<std::string>& names, TObject* object) {}
    virtual void PassRobjList(const std::vector<std::string>& names, TObject* object) {}
    virtual void PassCobjList(const std::vector<std::string>& names, TObject* object) {}
    virtual void ReservedNoticeA(int value) {}
    virtual void OnMouseEnterObject(TObject* object, TMouseEvent* event) {}
    virtual void OnMouseLeaveObject(TObject* object, TMouseEvent* event) {}
    virtual void OnFirstHover(TObject* object, TMouseEvent* event) {}
    virtual void OnObjectPressed(TObject* object, TMouseEvent* event) {}
    virtual void OnObjectReleased(TObject* object, TMouseEvent* event) {}
    virtual void ReservedNoticeB(int value) {}
};
