/*
 * Turns the end of one video pass into after-event 0. OnLoaded makes the wrapper its first child's
 * listener, Activate arms it, the next OnVideoLoop disarms it and marks the event pending, and the
 * following Update applies it, so the reactions run from the update rather than inside the video
 * callback.
 */
#include "objects/finish_video_wrapper.h"

#include "app/buffer.h"
#include "app/log.h"
#include "graphics/saved_flags.h"

void TFinishVideoWrapperObject::OnLoaded() {
    TObject::OnLoaded();
    auto* video = GetChildren().empty() ? nullptr : dynamic_cast<TVideoObject*>(GetChildren().front().get());
    if (video == nullptr) {
        TLogFile::Get()->Printf("finish_video_wrapper %s: first child is not a video, nothing to wait for",
                                mName.c_str());
        return;
    }
    video->mVideoListener = this;
}

bool TFinishVideoWrapperObject::Update(float seconds) {
    TObject::Update(seconds);
    if (mPending) {
        mPending = false;
        ApplyAfterEvent(0);
    }
    return false;
}

void TFinishVideoWrapperObject::Activate(int index, int x, int y) {
    TObject::Activate(index, x, y);
    mArmed = true;
}

void TFinishVideoWrapperObject::OnVideoLoop(int passes) {
    if (mArmed) {
        mArmed = false;
        // Disarming here means later passes, and passes before any activation, queue nothing.
        mPending = true;
    }
}

void TFinishVideoWrapperObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    WriteFlag(writer, mArmed);
    WriteFlag(writer, mPending);
}

void TFinishVideoWrapperObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // Read in the order SaveState wrote them.
    mArmed = ReadFlag(reader);
    mPending = ReadFlag(reader);
}
