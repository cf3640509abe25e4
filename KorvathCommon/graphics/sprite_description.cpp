/*
 * Reads a sprite animation's description from an INI file into AnimObject2's fields. LoadIni finds
 * the section named by Main's Sprite key, or falls back to Main. ReadKeys reads the frame list
 * first, because its length sizes every per-frame list, then delays, scales, angles, the additive
 * flag, colours and the start frame. Numbers from single keys and list pieces go through
 * TListHolds and the Hold helpers, with an owner string for their log lines. Restart, Stop and the
 * position setters change only the playing flags and position, and OnMoved is called after each
 * position change.
 */
#include "graphics/sprite_description.h"

#include <cstdlib>

#include "app/file_object.h"
#include "app/ini_file.h"
#include "app/string_utils.h"
#include "graphics/angles.h"
#include "graphics/data_numbers.h"
#include "graphics/random15.h"

namespace {

// Slightly under a full turn, so random angles stay below 6.28 radians.
constexpr float kFullTurnApprox = 6.28f;

std::vector<std::string> ListPieces(const IniSection_t& section, const char* key) {
    std::vector<std::string> pieces;
    // A missing key reads as empty text.
    const std::string text = section.GetString(key, "");
    SplitString(text.c_str(), ',', pieces);
    return pieces;
}

// A per-frame list: the list key's pieces when it has any (at least one entry per frame, entries without a
// piece keep the default), else one entry per frame of the single key's value.
template <typename T, typename Parse>
std::vector<T> ReadPerFrame(const IniSection_t& section, const char* listKey, const std::vector<T>& fromSingle,
                            int32_t frameCount, T def, Parse parse) {
    const std::vector<std::string> pieces = ListPieces(section, listKey);
    if (pieces.empty()) {
        // With no pieces, the single key's list is used; it already has one entry per frame.
        return fromSingle;
    }
    // With 3 frames and pieces "5,6" the list is {5, 6, def}; with more pieces than frames, all
    // pieces are kept.
    std::vector<T> values(std::max(pieces.size(), static_cast<size_t>(frameCount)), def);
    for (size_t i = 0; i < pieces.size(); ++i) {
        values[i] = parse(pieces[i]);
    }
    return values;
}

// List pieces held as the single keys are, each list logging the first piece it holds.
auto IntPieces(TListHolds& holds) {
    // The lambda keeps a reference to holds, so it must be used while that holder lives, as
    // ReadKeys does within one scope.
    return
        [&holds](const std::string& text) -> int32_t { return holds.Pixels(std::strtoll(text.c_str(), nullptr, 10)); };
}
auto FloatPieces(TListHolds& holds) {
    return [&holds](const std::string& text) { return holds.Finite(std::atof(text.c_str())); };
}
// A single key's number, held as the list pieces are.
int32_t IntKey(const IniSection_t& section, const char* key, int32_t def, const std::string& owner) {
    // An absent key returns the default without being held or logged.
    if (!section.HasKey(key)) {
        return def;
    }
    return HoldPixels(std::strtoll(section.GetString(key, "").c_str(), nullptr, 10), owner, key);
}

float FloatKey(const IniSection_t& section, const char* key, float def, const std::string& owner) {
    return section.HasKey(key) ? HoldFinite(section.GetFloat(key, def), owner, key) : def;
}

uint32_t ParseHex(const std::string& text) {
    // Base 16 accepts an optional 0x prefix; text that is not hexadecimal gives 0.
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

} // namespace

AnimObject2::AnimObject2() {
    // A new description counts as finished until Restart.
    mFinished = true;
}

void AnimObject2::Restart() {
    mPaused = false;
    mFinished = false;
    mCurrentFrame = mStartFrame;
}

void AnimObject2::SetPositionInt(int x, int y) {
    SetPositionF(static_cast<float>(x), static_cast<float>(y));
}

void AnimObject2::SetPositionF(float x, float y) {
    mPositionX = x;
    mPositionY = y;
    // OnMoved runs after both coordinates are stored, so an override sees the new position.
    OnMoved();
}

void AnimObject2::LoadIni(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes, IniFile_t::kMaxFileBytes)) {
        return;
    }
    IniFile_t ini;
    ini.LoadBytes(bytes, true);
    LoadIni(ini, fileName);
}

void AnimObject2::LoadIni(const IniFile_t& ini, const std::string& fileName) {
    const IniSection_t* main = ini.FindSection("Main");
    // A missing Main section or an empty Sprite value means no sprite section is looked up.
    const std::string sprite = main != nullptr ? main->GetString("Sprite", "") : "";
    ReadSection(main, sprite.empty() ? nullptr : ini.FindSection(sprite), fileName);
}

void AnimObject2::ReadSection(const IniSection_t* mainSection, const IniSection_t* spriteSection,
                              const std::string& fileName) {
    // The static empty section gives ReadKeys something to read when both pointers are null, so
    // every key takes its default.
    static const IniSection_t kEmpty;
    ReadKeys(spriteSection != nullptr ? *spriteSection
             : mainSection != nullptr ? *mainSection
                                      : kEmpty,
             "sprite " + fileName);
}

void AnimObject2::ReadKeys(const IniSection_t& section, const std::string& owner) {
    // Frames and delays are cleared here; scales and angles are replaced whole by assignment
    // below.
    mFrames.clear();
    mFrameDelays.clear();
    mPositionX = FloatKey(section, "X", 0, owner);
    mPositionY = FloatKey(section, "Y", 0, owner);
    // NeverEnding is true unless it is given a value other than 1; StayOnLast is true only when it
    // is exactly 1.
    mNeverEnding = section.GetInt("NeverEnding", 1) == 1;
    mStayOnLast = section.GetInt("StayOnLast", 0) == 1;
    TListHolds frames(owner, "Frames");
    for (const std::string& piece : ListPieces(section, "Frames")) {
        mFrames.push_back(IntPieces(frames)(piece));
    }
    // This must be set before the per-frame lists, angles and colours below, which are sized from
    // it.
    mFrameCount = static_cast<int32_t>(mFrames.size());
    const size_t perFrame = mFrames.size();
    TListHolds delays(owner, "FrameDelays"), scales(owner, "Scales");
    mFrameDelays = ReadPerFrame<int32_t>(section, "FrameDelays",
                                         std::vector<int32_t>(perFrame, IntKey(section, "FrameDelay", 0, owner)),
                                         mFrameCount, 0, IntPieces(delays));
    mScales =
        ReadPerFrame<float>(section, "Scales", std::vector<float>(perFrame, FloatKey(section, "Scale", 1.0f, owner)),
                            mFrameCount, 1.0f, FloatPieces(scales));
    if (section.HasKey("RandomAngle")) {
        // Only the key's presence matters. The remainder 0..32766 divided by 32767 is below 1, so
        // the angle runs from 0 to under 6.28 radians.
        mRandomAngle = static_cast<float>(Rand15() % 32767) / 32767.0f * kFullTurnApprox;
    }
    ReadAngles(section, owner);
    mAdditive = section.GetInt("DrawAdditive", 0) == 1;
    ReadColors(section, owner);
    mStartFrame = IntKey(section, "StartFrame", 0, owner);
}

void AnimObject2::ReadAngles(const IniSection_t& section, const std::string& owner) {
    if (section.HasKey("UseDeltaAngle")) {
        mDeltaAngleDirection = section.GetInt("UseDeltaAngle", 1);
        // Only the direction's sign sets the step, so a direction of 0 gives every frame the first
        // angle.
        const float sign = mDeltaAngleDirection > 0 ? 1.0f : mDeltaAngleDirection < 0 ? -1.0f : 0.0f;
        // Without frames there is no first angle to set.
        mAngles.assign(static_cast<size_t>(mFrameCount), 0.0f);
        // The first angle is "Angle" as given; each next one turns on from it and comes back by a full turn
        // when it passes 360.
        for (size_t i = 0; i < mAngles.size(); ++i) {
            // With 4 frames, Angle 300 and direction 1, the angles are 300, 390 wrapped to 30,
            // then 120 and 210 degrees. A negative direction steps backwards, and only values
            // above 360 wrap.
            if (i == 0) {
                mAngles[i] = FloatKey(section, "Angle", 0, owner);
                continue;
            }
            mAngles[i] = mAngles[i - 1] + sign * 360.0f / static_cast<float>(mFrameCount);
            if (mAngles[i] > 360.0f) {
                mAngles[i] -= 360.0f;
            }
        }
    } else {
        TListHolds angles(owner, "Angles");
        mAngles = ReadPerFrame<float>(section, "Angles",
                                      std::vector<float>(mFrames.size(), FloatKey(section, "Angle", 0, owner)),
                                      mFrameCount, 0.0f, FloatPieces(angles));
    }
    for (float& angle : mAngles) {
        // The angles are read in degrees and stored as the radians the header promises.
        angle *= kRadiansPerDegree;
    }
}

// "Colors" pieces are hexadecimal ARGB values like "StartColor", one per frame.
void AnimObject2::ReadColors(const IniSection_t& section, const std::string& owner) {
    // StartColor takes precedence: mColors becomes three entries (start, end, start) whatever the
    // frame count.
    if (section.HasKey("StartColor")) {
        mStartColor = section.GetHex("StartColor", 0);
        mEndColor = section.GetHex("EndColor", 0);
        mColorDelay = IntKey(section, "ColorDelay", 0, owner);
        mColors = {mStartColor, mEndColor, mStartColor};
        return;
    }
    // The empty fallback means a missing Colors key gives an empty list.
    const std::vector<uint32_t> listed = ReadPerFrame<uint32_t>(section, "Colors", {}, mFrameCount, 0u, ParseHex);
    if (!listed.empty()) {
        mColors = listed;
        return;
    }
    const uint32_t single = section.GetHex("Color", 0);
    // A Color of 0 counts as absent and leaves mColors as it was.
    if (single != 0) {
        mColors.assign(static_cast<size_t>(mFrameCount), single);
    }
}

void AnimObject2::CopyFrom(const AnimObject2& other) {
    if (&other == this) {
        return;
    }
    // mDeltaAngleDirection, mRandomAngle, mSpriteScale and mImage are not copied and keep this
    // object's own values.
    mFinished = other.mFinished;
    mPaused = other.mPaused;
    mPositionX = other.mPositionX;
    mPositionY = other.mPositionY;
    // OnMoved runs as soon as the position is copied, while the frames and colours still hold this
    // object's earlier values.
    OnMoved();
    mCurrentFrame = other.mCurrentFrame;
    mColors = other.mColors;
    mFrames = other.mFrames;
    mFrameDelays = other.mFrameDelays;
    mAngles = other.mAngles;
    mScales = other.mScales;
    mAdditive = other.mAdditive;
    mFrameCount = other.mFrameCount;
    mStartColor = other.mStartColor;
    mEndColor = other.mEndColor;
    mColorDelay = other.mColorDelay;
    mStartFrame = other.mStartFrame;
    mStayOnLast = other.mStayOnLast;
    mNeverEnding = other.mNeverEnding;
}
