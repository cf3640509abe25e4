/*
 * Loads cursor descriptions from an XML document into one process-wide set, then animates and
 * draws whichever cursor is current. Load parses the root and builds one TGameCursor or
 * TSystemGameCursor for each "cursor" child, chosen by its "system" attribute. It then loads every
 * image and makes "default" current. Find searches only the family that matches mCustomMode, so
 * one name can resolve to a drawn cursor or a system cursor. MakeCurrent restarts the chosen
 * cursor: a drawn one goes back to its first frame, and a system one asks SDL to show it. Update
 * and Draw act only while the pointer is inside and cursors are enabled.
 */
#include "windows/game_cursors.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"
#include "windows/image_parts.h"
#include "windows/ui_style.h"

namespace {
// The single set: Get creates it, FindInstance reads it without creating it, and Release destroys
// it.
std::unique_ptr<TGameCursors> gGameCursors;
} // namespace

void TGameCursor::LoadFromXml(const TiXmlElement* element) {
    mName = ReadXmlString(element, "name", "");
    const std::string owner = "cursor " + mName;
    mFileName = ReadXmlString(element, "filename", "");
    int rect[4] = {0, 0, 0, 0};
    ReadXmlFourPixels(element, "rect", ",", rect, owner);
    mRect = {rect[0], rect[1], rect[2], rect[3]};
    // A missing or unreadable hot spot is the top-left corner. Read wide, so a number beyond int is held
    // rather than wrapped.
    const std::string hotspot = ReadXmlString(element, "hotspot", "");
    long long hotX = 0, hotY = 0;
    // Both numbers must parse: "12,7" gives 12 and 7, but "12" alone sets both back to 0.
    if (std::sscanf(hotspot.c_str(), "%lld,%lld", &hotX, &hotY) != 2) {
        hotX = 0;
        hotY = 0;
    }
    mHotX = HoldPixels(hotX, owner, "hotspot");
    mHotY = HoldPixels(hotY, owner, "hotspot");
    // The max with 1 turns a count of 0 or below, such as -3, into a single frame.
    mFrames = std::max(ReadXmlIntWithin(element, "frames", 1, INT_MIN, kMaxFrames, owner), 1);
    // A time below 0 shows a new frame every update, as 0 does.
    mSecondsPerFrame = ReadXmlFloatWithin(element, "speed", 0.0f, 0.0f, kFarBeyondAnyUseF, owner);
    mSystem = ReadXmlBool(element, "system", false);
}

void TGameCursor::LoadImage() {
    mImage.SetImage(mFileName);
}

TWindowRect TGameCursor::GetFrameRect(int index) const {
    const int imageW = TextureWidth(mImage);
    const int imageH = TextureHeight(mImage);
    if (mFrames == 1) {
        return mRect.w <= 0 ? TWindowRect{0, 0, imageW, imageH} : mRect;
    }
    // A frame width missing or wider than the image makes a single column of the image's width.
    const int w = mRect.w <= 0 || mRect.w > imageW ? imageW : mRect.w;
    const int h = mRect.h <= 0 ? imageH : mRect.h;
    // The w > 0 test guards the division when the image has no width. Frames run left to right in
    // rows: in a 96-wide image with 32-wide frames there are 3 columns, so index 4 starts at x 32
    // in row 1.
    const int columns = w > 0 ? std::max(imageW / w, 1) : 1;
    // A row far down a strip (a tall frame and many of them) is held within 2^29 rather than overflowing.
    return {w * (index % columns), WholeNumber(static_cast<double>(h) * (index / columns)), w, h};
}

void TGameCursor::ShowFrame() {
    SetSourceRect(mImage, GetFrameRect(mFrame));
}

// Elapsed time is reset to 0 rather than reduced, so the frame advances at most once per call.
// With 0.1 s per frame and dt 0.15, the extra 0.05 is dropped.
void TGameCursor::Update(float dt) {
    mElapsed += dt;
    if (mElapsed < mSecondsPerFrame) {
        return;
    }
    // Wraps to the first frame: with 4 frames, frame 3 steps to 0.
    mFrame = mFrame + 1 >= mFrames ? 0 : mFrame + 1;
    mElapsed = 0;
    ShowFrame();
}

void TGameCursor::Restart() {
    mElapsed = 0;
    mFrame = 0;
    ShowFrame();
}

// Puts the hot spot under the point: pointer (100,50) with hot spot (4,2) places the image at
// (96,48). Alpha is forced to full on every draw.
void TGameCursor::Draw(int x, int y) {
    mImage.SetPosition(static_cast<float>(x - mHotX), static_cast<float>(y - mHotY), false);
    mImage.mAlpha = 1.0f;
    mImage.Draw(1.0f);
}

// Unlike Draw, this ignores the hot spot.
void TGameCursor::DrawAt(int x, int y) {
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    mImage.mAlpha = 1.0f;
    mImage.Draw(1.0f);
}

// Update and Draw are empty for this type, so the frame state the base Restart would reset plays
// no part here.
void TSystemGameCursor::Restart() {
    // The cursor made last stays alive while SDL shows it and is freed once a new one has replaced it.
    if (TSdlCursor made = SetColorCursor(mFileName, mHotX, mHotY)) {
        mCursor = std::move(made);
    }
}

TGameCursors* TGameCursors::Get() {
    if (!gGameCursors) {
        gGameCursors.reset(new TGameCursors());
    }
    return gGameCursors.get();
}

TGameCursors* TGameCursors::FindInstance() {
    return gGameCursors.get();
}

// Pointers from Get dangle afterwards; a later Get makes a fresh, empty set.
void TGameCursors::Release() {
    gGameCursors.reset();
}

void TGameCursors::Load(const std::string& file) {
    Load(ReadXmlSource(file));
}

// Cursors are appended, so a second Load adds to those already held, and Find keeps returning the
// earlier one of a repeated name. A missing "cursors" element is logged, but images and the
// default are still set up.
void TGameCursors::Load(const TXmlSource& source) {
    const std::string& file = source.mName;
    const TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return;
    }
    {
        TXmlRootWalk walk;
        const TiXmlElement* cursors = root->FirstChildElement("cursors");
        if (cursors == nullptr) {
            TLogFile::Get()->Printf("%s: no cursors element", file.c_str());
        } else {
            LoadFromXml(cursors);
        }
    }
    // Every held cursor reloads its image, including cursors kept from an earlier Load.
    for (const std::unique_ptr<TGameCursor>& cursor : mCursors) {
        cursor->LoadImage();
    }
    // Runs after the images are loaded because a restart computes the frame rectangle from the
    // texture size.
    SetDefault();
    ReleaseXmlRoot();
}

void TGameCursors::LoadFromXml(const TiXmlElement* element) {
    std::vector<TiXmlElement*> children;
    CollectXmlChildrenUpTo(element, "cursor", kMostCursors, "cursors.xml", children);
    for (const TiXmlElement* child : children) {
        std::unique_ptr<TGameCursor> cursor;
        // The same attribute also sets mSystem inside LoadFromXml, so the class and the flag
        // agree.
        if (ReadXmlBool(child, "system", false)) {
            cursor = std::make_unique<TSystemGameCursor>();
        } else {
            cursor = std::make_unique<TGameCursor>();
        }
        cursor->LoadFromXml(child);
        mCursors.push_back(std::move(cursor));
    }
}

TGameCursor* TGameCursors::Find(const std::string& name) const {
    for (const std::unique_ptr<TGameCursor>& cursor : mCursors) {
        // In custom mode only cursors with mSystem false match; otherwise only system ones match.
        // The first match wins.
        if (cursor->mSystem != mCustomMode && cursor->mName == name) {
            return cursor.get();
        }
    }
    return nullptr;
}

// Accepts null, which clears the current cursor, so Draw then paints nothing.
void TGameCursors::MakeCurrent(TGameCursor* cursor) {
    mCurrent = cursor;
    if (cursor != nullptr) {
        cursor->Restart();
    }
}

// An unknown name keeps the current cursor. Selecting the current cursor does not restart it, so
// its animation carries on.
void TGameCursors::Select(const std::string& name) {
    TGameCursor* cursor = Find(name);
    if (cursor != nullptr && cursor != mCurrent) {
        MakeCurrent(cursor);
    }
}

// With an empty list, mCurrent is left as it is. Otherwise "default" is restarted even when it is
// already current, or the current cursor is cleared when the family has no "default".
void TGameCursors::SetDefault() {
    if (!mCursors.empty()) {
        MakeCurrent(Find("default"));
    }
}

// SDL's cursor is hidden in custom mode because the game draws its own. If the new family lacks
// the current name, mCurrent stays on the cursor from the other family.
void TGameCursors::SetCustomCursors(bool custom) {
    mCustomMode = custom;
    SDL_ShowCursor(custom ? SDL_DISABLE : SDL_ENABLE);
    if (mCurrent == nullptr) {
        return;
    }
    TGameCursor* same = Find(mCurrent->mName);
    if (same != nullptr && same != mCurrent) {
        MakeCurrent(same);
    }
}

void TGameCursors::Update(float dt) {
    if (!mInside || !mEnabled) {
        return;
    }
    if (mCurrent != nullptr) {
        mCurrent->Update(dt);
    }
    // The SDL visibility is reapplied on every update while the pointer is inside and cursors are
    // enabled.
    SDL_ShowCursor(mCustomMode ? SDL_DISABLE : SDL_ENABLE);
}

void TGameCursors::Draw() {
    // A current system cursor passes this test, but its Draw is empty.
    if (mInside && mEnabled && mCurrent != nullptr) {
        mCurrent->Draw(mPointerX, mPointerY);
    }
}
