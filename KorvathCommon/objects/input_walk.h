#pragma once
// A walk that offers one pointer event to several objects in turn (a container's children, a handle).
// Any of them may call out: follow a link out of the room or close the pocket that holds them (both hide
// their space), or open a pocket over them. From then on the event is for no object of that space, so the
// walk ends there, as the space's own walk does.

#include "objects/object.h"
#include "objects/object_space.h"

class TInputWalk {
public:
    explicit TInputWalk(const TObject& walker)
        : mWalker(walker), mHides(walker.mSpaceHides), mPocketOpens(PocketOpens(walker)) {}

    // The walker's space was hidden, or a pocket was opened over it, since the walk began.
    bool Ended() const { return mWalker.mSpaceHides != mHides || PocketOpens(mWalker) != mPocketOpens; }

    // Offers the event to each object of [first, last) until one takes it; none once the walk has ended.
    template <typename It, typename Call> bool FirstTaker(It first, It last, Call call) const {
        for (; first != last && !Ended(); ++first) {
            if (call(**first)) {
                return true;
            }
        }
        return false;
    }

    // Every object of [first, last) hears the event until the walk ends; true when any took it.
    template <typename It, typename Call> bool Broadcast(It first, It last, Call call) const {
        bool taken = false;
        for (; first != last && !Ended(); ++first) {
            taken = call(**first) || taken;
        }
        return taken;
    }

private:
    static int PocketOpens(const TObject& object) { return object.mSpace != nullptr ? object.mSpace->mPocketOpens : 0; }

    const TObject& mWalker;
    int mHides;
    int mPocketOpens;
};
