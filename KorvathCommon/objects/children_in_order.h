#pragma once
// Pointer events a handle hands on to its children, in list order, until one takes the event or one's call
// out takes the input from the handle's space.

#include <memory>
#include <vector>

#include "objects/input_walk.h"
#include "objects/object.h"

template <typename Call> bool OfferInOrder(const TObject& handle, Call call) {
    const TInputWalk walk(handle);
    return walk.FirstTaker(handle.GetChildren().begin(), handle.GetChildren().end(), call);
}
