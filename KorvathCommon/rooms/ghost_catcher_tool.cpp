/*
 * Reads the catcher's image names, pixel offsets and eye frames from its XML element, loads and
 * releases those images along with the tool's own, and drives them each frame. Apply hides the
 * finger until mFingerTimer finishes, starts the glow cycle, moves the catch progress to the last
 * eye frame, may start the catch effect, and replays the viewer video centred on the pointer.
 * Update shows the finger again, ends a finished effect and feeds the glow's alpha. DrawAt draws
 * the video, the effect, the tool and the target, and DrawOverlayAt draws the finger, the glow and
 * the current eye frame at their configured offsets.
 */
#include "rooms/ghost_catcher_tool.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"

TGhostCatcherTool::TGhostCatcherTool() {
    mViewer.mWithAlpha = true;
    mViewer.mStretch = false;
    mViewer.mMaxCountActive = kViewerMaxActivations;
}

TGhostCatcherTool::~TGhostCatcherTool() {
    // UnloadImages returns at once when no images are loaded, so destroying a tool whose images
    // were never loaded only drops the effect.
    mCatchEffect.reset();
    UnloadImages();
}

void TGhostCatcherTool::LoadFromXml(const TiXmlElement* element) {
    TTool::LoadFromXml(element);
    const std::string folder = ReadXmlString(element, "folder", "");
    // The lens shape names its image in full; the folder prefixes only the images read after it.
    mShapeName = ReadXmlString(element, "shape", "");
    // The folder is joined to each name with no separator added: folder "x/" and target "t" give
    // "textures/tools/x/t". An empty folder leaves the names as written.
    const std::string prefix = folder.empty() ? std::string() : "textures/tools/" + folder;
    mTargetName = prefix + ReadXmlString(element, "target", "");
    mFingerName = prefix + ReadXmlString(element, "finger", "");
    mGlowName = prefix + ReadXmlString(element, "glow", "");
    // Offsets from the pointer within 2^29: the pointer plus two of them stays inside int.
    const std::string owner = "tool " + ReadXmlString(element, "id", "");
    // Reads an int attribute that defaults to 0, held within plus or minus kFarBeyondAnyUse, and
    // names the tool in any report.
    const auto offset = [&](const TiXmlElement* from, const char* name) {
        return ReadXmlIntWithin(from, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    mFingerX = offset(element, "fingerx");
    mFingerY = offset(element, "fingery");
    mEyeX = offset(element, "eyex");
    mEyeY = offset(element, "eyey");
    mGlowX = offset(element, "glowx");
    mGlowY = offset(element, "glowy");
    mVideoX = offset(element, "videox");
    mVideoY = offset(element, "videoy");
    mViewer.mImageName = prefix + ReadXmlString(element, "video", "");
    mRunEffect = ReadXmlBool(element, "runeffect", false);
    // Eye frames are rebuilt on each load. Reading stops at the first eye beyond kMostListEntries,
    // which the static_assert below relies on.
    mEyes.clear();
    for (const TiXmlElement* eye = element != nullptr ? element->FirstChildElement("eye") : nullptr; eye != nullptr;
         eye = eye->NextSiblingElement("eye")) {
        if (!EntryFits(static_cast<long long>(mEyes.size()), kMostListEntries, "tool " + mId, "eyes")) {
            break;
        }
        TCatcherEyeFrame frame;
        frame.name = prefix + ReadXmlString(eye, "name", "");
        frame.x = offset(eye, "x");
        frame.y = offset(eye, "y");
        mEyes.push_back(std::move(frame));
    }
    // The finger starts at its raw offset; DrawOverlayAt later places it relative to the pointer.
    mFinger.SetPosition(static_cast<float>(mFingerX), static_cast<float>(mFingerY), false);
}

void TGhostCatcherTool::LoadImages() {
    // A repeated call does nothing, so images are never set twice.
    if (AreImagesLoaded()) {
        return;
    }
    TTool::LoadImages();
    mShape.SetImage(mShapeName);
    mTarget.SetImage(mTargetName);
    mFinger.SetImage(mFingerName);
    mGlow.SetImage(mGlowName);
    for (TCatcherEyeFrame& eye : mEyes) {
        eye.image.SetImage(eye.name);
    }
    mViewer.LoadResources();
}

void TGhostCatcherTool::UnloadImages() {
    // Without images loaded the call does nothing, which covers the destructor's call on a tool
    // that never loaded.
    if (!AreImagesLoaded()) {
        return;
    }
    TTool::UnloadImages();
    mShape.ReleaseImage();
    mTarget.ReleaseImage();
    mFinger.ReleaseImage();
    mGlow.ReleaseImage();
    for (TCatcherEyeFrame& eye : mEyes) {
        eye.image.ReleaseImage();
    }
    mViewer.UnloadResources();
}

// An apply's progress of 10000 times the most eye frames a catcher keeps stays inside int.
static_assert(kMostListEntries <= std::numeric_limits<int>::max() / TGhostCatcherTool::kApplyProgress);

void TGhostCatcherTool::SetCatchProgress(float f) {
    // The target's alpha falls from 1 at f = 0 to 0 at any f of 1 or more.
    mTargetAlpha = 1.0f - std::min(f, 1.0f);
    const int count = static_cast<int>(mEyes.size());
    // Truncates to a 1-based frame number capped at the frame count. With 4 eyes, f = 0.5 gives 2,
    // and Apply's 10000 gives 40000, capped to 4, the last frame.
    mEyeIndex = std::min(count, static_cast<int>(static_cast<float>(count) * f));
}

void TGhostCatcherTool::StartCatchEffect(int x, int y) {
    // The old effect is destroyed before the new one is built, so two never exist at once.
    mCatchEffect.reset();
    mCatchEffect = std::make_unique<TEffectCatchGhostFull>(x, y, x, y + kCatchDrop);
}

void TGhostCatcherTool::StopViewer() {
    mViewer.mStopped = true;
    mViewer.mFrameReady = false;
    mViewer.FinishPlayback();
}

void TGhostCatcherTool::Apply(int x, int y, int toolClicks) {
    TTool::Apply(x, y, toolClicks);
    // The timer runs from 0 to 1 over kFingerSeconds. mState = 1 makes Update advance it and show
    // the finger when it finishes.
    mFingerTimer.Set(0, 1, kFingerSeconds, true);
    mGlowCycler.Setup(0, 1, 0, kGlowSegmentSeconds);
    mGlowCycler.stopHalfWay = true;
    mFinger.SetVisible(false);
    mState = 1;
    SetCatchProgress(kApplyProgress);
    if (mRunEffect) {
        StartCatchEffect(x, y);
    }
    // The viewer is stopped, its resources are dropped and it is activated again at each apply, so
    // the video plays from its start every time.
    mViewer.mFrameReady = false;
    mViewer.mStopped = true;
    mViewer.FinishPlayback();
    mViewer.UnloadResources();
    mViewer.Activate(0, 0, 0);
    // The video starts again around the pointer. After ten million plays the viewer refuses and has no
    // window: the catcher goes on without its video.
    const TVideoWindow* window = mViewer.GetWindow();
    if (window == nullptr) {
        return;
    }
    // Centres the window on the pointer. A 200-wide frame and a 100-high picture at (500, 300)
    // give a top-left of (400, 250).
    const int left = x - static_cast<int>(window->GetFrameWidth()) / 2;
    const int top = y - static_cast<int>(window->GetPictureHeight()) / 2;
    mViewer.SetPosition(static_cast<float>(left), static_cast<float>(top), true);
}

// Taking the catcher resets only its own pieces: it plays no take sound and starts no tool effect.
void TGhostCatcherTool::Take() {
    mCatchEffect.reset();
    mFinger.SetVisible(true);
    mState = 0;
    mFingerTimer.SetValue(0);
    mGlowCycler = TValueCycler();
    StopViewer();
}

void TGhostCatcherTool::Release() {
    TTool::Release();
    // Unlike Take, this calls the base class and clears the target's alpha, so the target stays
    // invisible until the next catch progress is set.
    mTargetAlpha = 0;
    mState = 0;
    mGlowCycler = TValueCycler();
    mCatchEffect.reset();
    StopViewer();
}

void TGhostCatcherTool::Update(float seconds) {
    TTool::Update(seconds);
    // Because of the short circuit, the timer only advances while the finger is hidden after an
    // apply.
    if (mState == 1 && mFingerTimer.Update(seconds)) {
        mFinger.SetVisible(true);
        mState = 0;
    }
    mGlowCycler.Update(seconds);
    // The glow's alpha follows the cycler every frame, including after Take or Release replace it
    // with a default cycler.
    mGlow.mAlpha = mGlowCycler.tween.current;
    // The effect is destroyed in the frame its Update returns true, so DrawAt stops drawing it
    // from then on.
    if (mCatchEffect && mCatchEffect->Update(seconds)) {
        mCatchEffect.reset();
    }
    mViewer.Update(seconds);
}

void TGhostCatcherTool::DrawAt(int x, int y, float a, float b) {
    // The draw order is the video at the bottom, then the catch effect, then the tool, with the
    // target on top.
    mViewer.DrawFrame();
    if (mCatchEffect) {
        mCatchEffect->DrawEffect();
    }
    TTool::DrawAt(x, y, a, b);
    const auto [hx, hy] = GetHotPoint();
    // The target is placed at the tool's hot point, offset from x and y.
    mTarget.SetPosition(static_cast<float>(x + hx), static_cast<float>(y + hy), true);
    mTarget.mAlpha = mTargetAlpha;
    mTarget.Draw(1.0f);
}

void TGhostCatcherTool::DrawOverlayAt(int x, int y, float a, float b) {
    TTool::DrawOverlayAt(x, y, a, b);
    mFinger.SetPosition(static_cast<float>(x + mFingerX), static_cast<float>(y + mFingerY), false);
    mFinger.Draw(1.0f);
    mGlow.SetPosition(static_cast<float>(x + mGlowX), static_cast<float>(y + mGlowY), false);
    mGlow.Draw(1.0f);
    // An index of 0, or any value outside 1 to size, draws no eye. The frame's own offset is added
    // to mEyeX and mEyeY.
    if (mEyeIndex >= 1 && mEyeIndex <= static_cast<int>(mEyes.size())) {
        TCatcherEyeFrame& eye = mEyes[static_cast<size_t>(mEyeIndex - 1)];
        eye.image.SetPosition(static_cast<float>(x + mEyeX + eye.x), static_cast<float>(y + mEyeY + eye.y), false);
        eye.image.Draw(1.0f);
    }
}
