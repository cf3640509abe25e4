/*
 * Reads the double-score marker's duration and routes pointer events through a container to its
 * children. Each handler returns false at once while the container is hidden. Otherwise it takes a
 * TInputWalk of the container before its own handling runs. It then offers the event to the
 * children from the last in the list to the first and stops at the first that takes it.
 */
#include "objects/transparent_object.h"

#include "app/xml_reader.h"
#include "objects/input_walk.h"
#include "windows/mouse_event.h"

void TDoubleScoreObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mTime = ReadXmlSeconds(element, "time", 9.0f, LogOwner("doublescore"));
}

namespace {

// Offers the event to the children from the topmost down; true at the first that takes it. None hears an
// event whose earlier handling took the input from the container's space.
template <typename Call>
bool OfferToChildren(const TInputWalk& walk, const std::vector<std::unique_ptr<TObject>>& children, Call call) {
    return walk.FirstTaker(children.rbegin(), children.rend(), call);
}

} // namespace

bool TTransparentObject::OnMouseDown(TMouseEvent* event) {
    if (!mVisible) {
        return false;
    }
    const TInputWalk walk(*this);
    // The container handles the event first, and its children still hear it even when the
    // container took it. The result is true if either of them took it.
    const bool own = TObject::OnMouseDown(event);
    return OfferToChildren(walk, GetChildren(), [&](TObject& child) { return child.OnMouseDown(event); }) || own;
}

bool TTransparentObject::OnMouseMove(TMouseEvent* event, bool* firstHover) {
    if (!mVisible) {
        return false;
    }
    const TInputWalk walk(*this);
    const bool own = TObject::OnMouseMove(event, firstHover);
    return OfferToChildren(walk, GetChildren(), [&](TObject& child) { return child.OnMouseMove(event, firstHover); }) ||
           own;
}

bool TTransparentObject::OnMouseUp(TMouseEvent* event) {
    if (!mVisible) {
        return false;
    }
    const TInputWalk walk(*this);
    const bool own = TObject::OnMouseUp(event);
    return OfferToChildren(walk, GetChildren(), [&](TObject& child) { return child.OnMouseUp(event); }) || own;
}

bool TTransparentObject::OnMouseDrag(TMouseEvent* event) {
    if (!mVisible) {
        return false;
    }
    const TInputWalk walk(*this);
    return OfferToChildren(walk, GetChildren(), [&](TObject& child) { return child.OnMouseDrag(event); });
}
