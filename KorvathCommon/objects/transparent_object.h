#pragma once
// Small pieces other kinds build on: the marker object that carries a duration, the container whose
// pointer input also reaches its children, and two small interfaces of catalogue kinds.

#include "objects/object.h"

class TDoubleScoreObject : public TObject {
public:
    int GetTypeId() const override { return 67; }
    // "time" after the common attributes; 9 s when absent.
    void LoadFromXml(const TiXmlElement* element, const std::string& folder) override;

    float mTime = 0;
};

// Pointer input goes to the container and then to its children, the topmost child first, until one
// takes it.
class TTransparentObject : public TObject {
public:
    int GetTypeId() const override { return 40; }
    bool OnMouseDown(TMouseEvent* event) override;
    bool OnMouseMove(TMouseEvent* event, bool* firstHover) override;
    bool OnMouseUp(TMouseEvent* event) override;
    // Only the children, the topmost first.
    bool OnMouseDrag(TMouseEvent* event) override;
};

// A minigame tool whose state is saved.
class TSaveable {
public:
    virtual ~TSaveable() = default;
    virtual void RestoreState(TBaseBuffer& reader) {}
    virtual void SaveState(TBaseBuffer& writer) {}
};

class TSlideRotatorListener {
public:
    // The rotator's slide has ended.
    virtual void OnSlideFinished() {}

protected:
    // Never deleted through this interface.
    ~TSlideRotatorListener() = default;
};
