/*
 * Plays a video inside a scene object while the object is active. LoadFromXml reads the settings
 * and the cue lists, and Activate opens the video through OpenVideo, which creates a TVideoWindow
 * and a streaming texture of the frame's size. Each Update then runs PlayStep, which advances the
 * play time, posts the sound and monolog cues that have come due and, once a frame interval has
 * passed, advances the window and writes its frame into the texture. When the window stops
 * playing, the video is closed and FinishPlayback posts the closing events and runs the click
 * reactions. The texture handle serves as the open flag that most methods test.
 */
#include "objects/video_object.h"

#include <algorithm>
#include <cmath>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/random15.h"
#include "graphics/render_state.h"
#include "graphics/saved_flags.h"
#include "objects/object_listener.h"
#include "objects/object_services.h"
#include "windows/mouse_event.h"

#include <tinyxml.h>

namespace {

// For a non-negative Rand15 result, the modulo and the division give a fraction from 0 to just
// under 1. For example, low -2, high 2 and a fraction of 0.5 give 0.
float RandomBetween(float low, float high) {
    return low + (high - low) * static_cast<float>(Rand15() % 32767) / 32767.0f;
}

} // namespace

// The event is handed to the TInterfaceEvents queue, so whatever reacts to it runs there and not
// inside this call.
void PostVideoEvent(const std::string& name, const std::string& argument) {
    TInterfaceEvents::Get().Post(TInterfaceEvent(name, 0, argument));
}

TVideoObject::TVideoObject() = default;

TVideoObject::~TVideoObject() {
    // The destructor releases the decoder window and the frame texture.
    CloseVideo();
}

// Once this runs, mFrameTexture is empty, so the next OpenVideo builds a new window, and Update,
// ShowFirstFrame and DrawFrame skip the frame.
void TVideoObject::CloseVideo() {
    mWindow.reset();
    mFrameTexture.Reset();
}

// Cues keep their order in the text. For example, "knock,1.5;bad" gives {"knock", 1.5} and then an
// empty cue at 0. PostCues only looks at the next cue, so a cue listed after a later one waits for
// it.
void TVideoObject::ParseCueList(const std::string& text, std::vector<TVideoCue>& cues) {
    cues.clear();
    std::vector<std::string> items;
    SplitString(text.c_str(), ';', items);
    for (const std::string& item : items) {
        std::vector<std::string> pieces;
        SplitString(item.c_str(), ',', pieces);
        TVideoCue cue;
        if (pieces.size() == 2) {
            cue.name = pieces[0];
            // Text that atof cannot read as a number gives a time of 0.
            cue.time = static_cast<float>(std::atof(pieces[1].c_str()));
        }
        cues.push_back(cue);
    }
}

void TVideoObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    // A value of -1 means Activate sets no limit.
    mMaxCountActive = ReadXmlInt(element, "maxcountactive", -1);
    mLoop = ReadXmlInt(element, "loop", 1);
    mWithAlpha = ReadXmlBool(element, "withalpha", false);
    mStretch = ReadXmlBool(element, "stretch", false);
    mFpsAttribute = ReadXmlFloat(element, "fps", 0);
    mGetFirstFrameOnLoad = ReadXmlBool(element, "getfirstframeonload", true);
    mHideInterf = ReadXmlBool(element, "hideinterf", false);
    mRestoreInterf = ReadXmlBool(element, "restoreinterf", true);
    // By default the frame is shown exactly when the interface is hidden.
    mShowFrame = ReadXmlBool(element, "showframe", mHideInterf);
    mHideFrame = ReadXmlBool(element, "hideframe", true);
    mLoadIfPlayed = ReadXmlBool(element, "loadifplayed", true);
    mLockLocation = ReadXmlBool(element, "locklocation", false);
    mUnlockLocation = ReadXmlBool(element, "unlocklocation", true);
    mRepeatTime = ReadXmlSeconds(element, "repeattime", 0, LogOwner("video"));
    mRepeatRand = ReadXmlSeconds(element, "repeatrand", 0, LogOwner("video"));
    mCheckCoords = ReadXmlBool(element, "checkcoords", false);
    ParseCueList(ReadXmlString(element, "monologs", ""), mMonologs);
    ParseCueList(ReadXmlString(element, "sounds", ""), mSounds);
    // When the testalpha attribute is present, coordinate checks are switched on and the alpha
    // threshold keeps its value. Without it, the threshold is 0, so HitTestSelf accepts any point
    // inside the rectangle.
    if (element != nullptr && element->Attribute("testalpha") != nullptr) {
        mCheckCoords = true;
    } else {
        mHitAlphaThreshold = 0;
    }
}

void TVideoObject::OpenVideo(const std::string& file, bool stretch, int loops, bool withAlpha) {
    // If a play is already open, a repeated call keeps the running decoder and its position.
    if (mFrameTexture) {
        return;
    }
    mWindow = std::make_unique<TVideoWindow>();
    mWindow->mListener = this;
    mWithAlpha = withAlpha;
    mWindow->mAlphaMode = withAlpha;
    mLoop = loops;
    mWindow->mPassLimit = loops;
    mClickDelayLeft = 0;
    const float fileFps = mWindow->Open(file);
    // A nonzero fps attribute overrides the file's rate. For example, 25 fps gives a frame
    // interval of 0.04 s.
    const float fps = mFpsAttribute != 0 ? mFpsAttribute : fileFps;
    mFrameInterval = 1.0f / fps;
    // If the rate is unusable, no texture is created. The object then counts as unopened, and
    // Update never calls PlayStep for it.
    if (fps == 0 || std::isnan(fps)) {
        LogDebug("Failed to initialize movie: %s", file.c_str());
        return;
    }
    // A size set in XML is kept. The texture below still takes the frame's own size, and
    // DrawFrameTexture scales between the two only when stretching.
    if (mW == 0) {
        mW = static_cast<float>(mWindow->GetFrameWidth());
    }
    if (mH == 0) {
        mH = static_cast<float>(mWindow->GetPictureHeight());
    }
    mFrameTexture = CreateBlankTexture(static_cast<int>(mWindow->GetFrameWidth()),
                                       static_cast<int>(mWindow->GetPictureHeight()), TTexture::kAccessStreaming);
    // mStopped is cleared only once there is a texture to play into.
    if (mFrameTexture) {
        mStopped = false;
    }
}

void TVideoObject::WriteFrame() {
    // This flag is true only when hits are tested against alpha, which is the case where
    // HitTestSelf reads AlphaAt.
    const bool fill = mCheckCoords && mHitAlphaThreshold > 0;
    if (mWithAlpha) {
        mWindow->WriteFrameWithAlpha(mFrameTexture, fill);
    } else {
        mWindow->WriteFrameOpaque(mFrameTexture, fill);
    }
}

void TVideoObject::ShowFirstFrame() {
    // The frame at time 0 is written only if the window could advance to it.
    if (mFrameTexture && mWindow && mWindow->Advance(0)) {
        WriteFrame();
    }
}

void TVideoObject::LoadResources() {
    // If loadifplayed is false and the object has already played, no video is opened on load.
    if (mLoadIfPlayed || !mPlayed) {
        OpenVideo(mImageName, mStretch, mLoop, mWithAlpha);
        if (mGetFirstFrameOnLoad) {
            ShowFirstFrame();
        }
    }
    // The video stands in for the object's own image; its children still need theirs.
    for (const auto& child : GetChildren()) {
        child->LoadResources();
    }
}

void TVideoObject::UnloadResources() {
    CloseVideo();
    for (const auto& child : GetChildren()) {
        child->UnloadResources();
    }
}

void TVideoObject::Activate(int index, int x, int y) {
    // This is taken before the base call, so the refusal below sees whether a play was running on
    // entry.
    const bool playing = mActive && mFrameTexture;
    TObject::Activate(index, x, y);
    // mActivations grows only after an accepted activation. With maxcountactive 2, calls are
    // accepted at counts 0, 1 and 2, and refused from the count of 3 on.
    if (mMaxCountActive != -1 && mActivations > mMaxCountActive) {
        // Refused: a video that loading the resources opened for its first frame must not play either; a
        // play already running goes on to its end.
        if (!playing) {
            CloseVideo();
            mPlayRefused = true;
        }
        return;
    }
    mPlayRefused = false;
    OpenVideo(mImageName, mStretch, mLoop, mWithAlpha);
    if (mHideInterf) {
        PostVideoEvent("hideinterf");
    }
    if (mLockLocation) {
        PostVideoEvent("locklocation");
    }
    if (mShowFrame) {
        PostVideoEvent("showframe");
    }
    mActive = true;
    // The play clock and the cue indexes restart, so every cue of the new play is posted again
    // from the first one.
    mPlayTime = 0;
    mClickDelayLeft = 0;
    mTimeSinceFrame = 0;
    ++mActivations;
    mNextMonolog = 0;
    mNextSound = 0;
}

// Each call posts at most one sound and one monolog. For example, sounds at 0.5 s and 0.6 s, both
// passed within one tick, go out on two successive ticks.
void TVideoObject::PostCues() {
    if (mNextSound >= 0 && mNextSound < static_cast<int>(mSounds.size()) &&
        mPlayTime >= mSounds[static_cast<size_t>(mNextSound)].time) {
        PostVideoEvent("play_sound", mSounds[static_cast<size_t>(mNextSound)].name);
        ++mNextSound;
    }
    if (mNextMonolog >= 0 && mNextMonolog < static_cast<int>(mMonologs.size()) &&
        mPlayTime >= mMonologs[static_cast<size_t>(mNextMonolog)].time) {
        PostVideoEvent("videomonolog", mMonologs[static_cast<size_t>(mNextMonolog)].name);
        ++mNextMonolog;
    }
}

bool TVideoObject::Update(float seconds) {
    TObject::Update(seconds);
    // An invisible object neither plays nor arms or runs its replay timer.
    if (!mVisible) {
        return false;
    }
    if (mActive) {
        // After a refused activation, the object stays active but does not advance its frames.
        if (mFrameTexture && !mPlayRefused) {
            PlayStep(seconds);
        }
    } else if (mRepeatTime > 0 && !mReplayTimer.running && mPlayed) {
        // The pause is repeattime plus or minus repeatrand. For example, 10 and 2 give from 8 to
        // just under 12 seconds.
        mReplayTimer.Set(0, 1, mRepeatTime + RandomBetween(-mRepeatRand, mRepeatRand), true);
    }
    if (mReplayTimer.running && mReplayTimer.Update(seconds)) {
        // When the timer fires, a new play starts just as an activation at index 0 would start it.
        Activate(0, 0, 0);
    }
    return false;
}

void TVideoObject::PlayStep(float seconds) {
    mPlayTime += seconds;
    // Cues are checked on every tick, before the frame gating, so their timing follows the tick
    // rate rather than the frame rate.
    PostCues();
    mTimeSinceFrame += seconds;
    if (mTimeSinceFrame < mFrameInterval) {
        return;
    }
    // The timer is reset to zero rather than reduced by the interval, so any overshoot is dropped.
    // With 0.016 s ticks and a 0.04 s interval, each frame waits three ticks, about 0.048 s.
    mTimeSinceFrame = 0;
    const bool ok = mWindow->Advance(mPlayTime);
    // The lock is posted again on every frame attempt, whether or not the advance succeeded.
    if (mLockLocation) {
        PostVideoEvent("locklocation");
    }
    // If the advance fails, nothing is drawn; the next try comes after another full interval.
    if (!ok) {
        return;
    }
    if (mWindow->mRestarted) {
        // A new pass has its own time line; the cues already posted stay posted.
        mPlayTime = 0;
        mWindow->mRestarted = false;
    }
    if (!mWindow->mPlaying) {
        // The window and texture are released before the reactions run.
        CloseVideo();
        mFrameReady = false;
        mStopped = true;
        FinishPlayback();
        return;
    }
    WriteFrame();
    mFrameReady = true;
}

void TVideoObject::FinishPlayback() {
    if (mHideInterf && mRestoreInterf) {
        PostVideoEvent("showinterf");
    }
    if (mLockLocation && mUnlockLocation) {
        PostVideoEvent("unlocklocation");
    }
    if (mHideFrame) {
        PostVideoEvent("hideframe");
    }
    if (mVideoListener != nullptr) {
        mVideoListener->OnVideoFinished();
    }
    // Once the counter reaches mMaxClicks - 1, only the events and the listener above happen: the
    // object stays active and mPlayed stays unchanged.
    if (mClickCounter >= mMaxClicks - 1) {
        return;
    }
    // The counter rises before GiveTool, so the hand-out sees the new count, and it rises again at
    // the end. For example, starting at 0, GiveTool sees 1 and the counter ends at 2.
    ++mClickCounter;
    mPlayed = true;
    mPlayTime = 0;
    mClickDelayLeft = 0;
    mTimeSinceFrame = 0;
    // The object is made idle before the reactions run, so Update can arm the replay timer from
    // the next tick.
    mActive = false;
    // mSpaceHides is read before the reactions so that the check below can tell whether they
    // changed it.
    const int hides = mSpaceHides;
    GiveTool(mClickCounter, mGivenToolsAfterEvent);
    ApplyAfterEvent(0);
    if (mClickExecuter != nullptr) {
        TMouseEvent click;
        mClickExecuter->RunClick(this, &click);
    }
    // The hand-out's report may have followed the link out of the room already: not a second time.
    if (mListener != nullptr && mSpaceHides == hides) {
        mListener->OnObjectClicked(this);
    }
    ++mClickCounter;
}

void TVideoObject::OnLoopFinished(int passes) {
    if (mVideoListener != nullptr) {
        mVideoListener->OnVideoLoop(passes);
    }
}

void TVideoObject::DrawFrameTexture() {
    TRenderState state;
    // The screen offset shifts the frame together with the scene.
    const TFloatPoint at{GetX() + static_cast<float>(gScreenOffset.x), GetY() + static_cast<float>(gScreenOffset.y)};
    state.Init(&at, mAlpha, 1.0f, 0);
    // Stretching maps the frame onto the object's size. For example, a 320x240 frame on a 640x480
    // object gets a scale of 2 by 2. The size checks avoid dividing by zero.
    if (mStretch && mWindow->GetFrameWidth() > 0 && mWindow->GetPictureHeight() > 0) {
        state.SetScale(mW / static_cast<float>(mWindow->GetFrameWidth()),
                       mH / static_cast<float>(mWindow->GetPictureHeight()));
    }
    mFrameTexture->Draw(state);
}

void TVideoObject::DrawFrame() {
    if (mVisible && mActive && mFrameTexture && mWindow && mWindow->mFrameWritten) {
        DrawFrameTexture();
    }
}

bool TVideoObject::HitTestSelf(int x, int y) {
    if (!mCheckCoords || !mVisible || !(mAlpha > 0)) {
        return false;
    }
    const float left = GetX(), top = GetY();
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // The rectangle includes its left and top edges and excludes its right and bottom edges.
    if (px < left || px >= left + mW || py < top || py >= top + mH) {
        return false;
    }
    if (mHitAlphaThreshold == 0) {
        return true;
    }
    if (!mWindow) {
        return false;
    }
    // Local coordinates are measured from the rounded corner and, when stretched, mapped back to
    // frame pixels. For example, x 100 on a 640-wide object showing a 320-wide frame reads frame
    // column 50.
    float localX = static_cast<float>(x - WholePixels(left));
    float localY = static_cast<float>(y - WholePixels(top));
    if (mStretch && mW > 0 && mH > 0) {
        localX *= static_cast<float>(mWindow->GetFrameWidth()) / mW;
        localY *= static_cast<float>(mWindow->GetPictureHeight()) / mH;
    }
    // The pixel must exceed the threshold strictly; an alpha equal to it misses.
    return mWindow->AlphaAt(WholePixels(localX), WholePixels(localY)) > mHitAlphaThreshold;
}

void TVideoObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // These fields are written in the order RestoreState reads them, so the two methods must
    // change together.
    WriteFlag(writer, mReservedFlag);
    WriteFlag(writer, mStopped);
    WriteFlag(writer, mPlayed);
    writer.WriteInt16(mActivations);
    writer.WriteInt16(mNextMonolog);
    writer.WriteInt16(mNextSound);
    WriteFixed1000(writer, mPlayTime);
    WriteFixed1000(writer, mTimeSinceFrame);
    WriteFixed1000(writer, mFrameInterval);
    mReplayTimer.Write(writer);
}

void TVideoObject::RestoreState(TBaseBuffer& reader) {
    // This is captured before the base restore, which may change mActive.
    const bool playing = mActive && mFrameTexture;
    TObject::RestoreState(reader);
    mReservedFlag = ReadFlag(reader);
    mStopped = ReadFlag(reader);
    mPlayed = ReadFlag(reader);
    const std::string owner = LogOwner("video");
    // Every value read back is checked against a range under the video log owner. Only the frame
    // interval is allowed a negative range.
    mActivations = HoldInt(reader.ReadInt16(), 0, INT16_MAX, owner, "saved activations");
    // The cues still to come: one past the last means all were posted.
    mNextMonolog = HoldInt(reader.ReadInt16(), 0, static_cast<int>(mMonologs.size()), owner, "saved monolog");
    mNextSound = HoldInt(reader.ReadInt16(), 0, static_cast<int>(mSounds.size()), owner, "saved sound");
    mPlayTime = ReadFixed1000Within(reader, 0, kLongestSeconds, owner, "saved play time");
    mTimeSinceFrame = ReadFixed1000Within(reader, 0, kLongestSeconds, owner, "saved frame time");
    mFrameInterval = ReadFixed1000Within(reader, -kLongestSeconds, kLongestSeconds, owner, "saved frame interval");
    mReplayTimer.Read(reader);
    if (playing && !mActive) {
        // A play the record knows nothing of ends here: left open, the next activation would go on with it
        // from where it stood.
        CloseVideo();
    }
}
