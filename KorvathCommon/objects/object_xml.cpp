// The attribute vocabulary of an object element, read in a fixed order because later defaults depend on
// earlier attributes.

#include <algorithm>
#include <climits>

#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "objects/object.h"
#include "objects/object_services.h"

namespace {

// A data file cannot make an object allocate without bound.
constexpr int kMaxObjectFrames = 4096;
// A frame's width and height: beyond any texture, and kMaxObjectFrames of them stay inside int.
constexpr int kMostFramePixels = 65536;

// One reaction list with the two attribute spellings that can fill it.
struct TReactionName {
    TReaction list;
    const char* longName;
    const char* shortName;
};

// In LoadReactions the long name is read first. The short name is used only when the long one is
// empty, and each entry fills mReactions at its list.
const TReactionName kReactionNames[] = {
    {kUnlockAfterEvent, "unlockafterevent", "uae"},
    {kUnlockAfterTool, "unlockaftertool", "uat"},
    {kUnlockAfterClick, "unlockafterclick", "uac"},
    {kDeactivateAfterEvent, "deactivateafterevent", "dae"},
    {kDeactivateAfterTool, "deactivateaftertool", "dat"},
    {kDeactivateAfterClick, "deactivateafterclick", "dac"},
    {kActivateAfterEvent, "activateafterevent", "aae"},
    {kActivateAfterTool, "activateaftertool", "aat"},
    {kActivateAfterClick, "activateafterclick", "aac"},
    {kVisibleAfterEvent, "visibleafterevent", "vae"},
    {kVisibleAfterTool, "visibleaftertool", "vat"},
    {kVisibleAfterClick, "visibleafterclick", "vac"},
    {kHideAfterEvent, "hideafterevent", "hae"},
    {kHideAfterTool, "hideaftertool", "hat"},
    {kHideAfterClick, "hideafterclick", "hac"},
    {kVisibleAfterToolCf, "visibleaftertoolcf", "vatcf"},
    {kVisibleAfterClickCf, "visibleafterclickcf", "vaccf"},
    {kHideAfterToolCf, "hideaftertoolcf", "hatcf"},
    {kHideAfterClickCf, "hideafterclickcf", "haccf"},
    {kLockAfterEvent, "lockafterevent", "lae"},
    {kLockAfterTool, "lockaftertool", "lat"},
    {kLockAfterClick, "lockafterclick", "lac"},
    {kEffAfterTool, "effaftertool", "eat"},
    {kEffAfterClick, "effafterclick", "eac"},
    {kEffAfterEvent, "effafterevent", "eae"},
    {kEffsAfterEvent, "effsafterevent", "esae"},
    {kEffsAfterTool, "effsaftertool", "esat"},
    {kEffsAfterClick, "effsafterclick", "esac"},
};

// Read by position into mTargets, so the order must match the target indices used elsewhere. There
// must also be at least mTargets.size() names.
const char* const kTargetNames[] = {"room", "roomxo", "pocket", "minigame", "dialog", "dialog2"};
// Same positional rule for mToolTargets.
const char* const kToolTargetNames[] = {"roomaftertool",     "roomxoaftertool", "pocketaftertool",
                                        "minigameaftertool", "dialogaftertool", "dialogaftertool2"};
// The arrays below are read by position too, into mTasks, mNameLists, mFlags and mStates. Each
// must match its member's order and length.
const char* const kTaskNames[] = {"tasks", "ttasks", "tasksr", "ttasksr", "etasks", "etasksr"};
const char* const kNameListNames[] = {"aobjafterclick", "aobjaftertool", "aobjafterevent",
                                      "robjafterclick", "robjaftertool", "robjafterevent",
                                      "cobjafterclick", "cobjaftertool", "cobjafterevent"};
const char* const kFlagNames[] = {"flags", "tflags", "eflags"};
const char* const kStateNames[] = {"states", "tstates", "estates"};

// An absent attribute reads as an empty string.
std::string ReadText(const TiXmlElement* element, const char* name) {
    return ReadXmlString(element, name, "");
}

// The attribute's value is split at commas.
std::vector<std::string> ReadList(const TiXmlElement* element, const char* name) {
    std::vector<std::string> list;
    ReadXmlStringList(element, name, ',', list);
    return list;
}

// An absent attribute reads as "default" and so resets the mode to kHintDefault. The current mode
// survives only for an unknown word, for example hint_mod="xyz".
int ReadHintMode(const TiXmlElement* element, int current) {
    const std::string mode = ReadXmlString(element, "hint_mod", "default");
    if (mode == "show_hint") {
        return TObject::kHintAlways;
    }
    if (mode == "no_hint") {
        return TObject::kHintNever;
    }
    return mode == "default" ? TObject::kHintDefault : current;
}

// Any other or absent value gives ordinary alpha blending.
int ReadBlendMode(const TiXmlElement* element) {
    const std::string mode = ReadText(element, "blendmode");
    if (mode == "additive") {
        return TRenderState::kBlendAdd;
    }
    return mode == "multiplicative" ? TRenderState::kBlendModulate : TRenderState::kBlendAlpha;
}

// A percentage of full alpha, by integer division; only a product too large for an int is bounded.
int AlphaThreshold(int percent) {
    // For example, 25 percent gives 25*255/100 = 63. The product is formed in long long so that a
    // huge percent does not overflow before the clamp. Negative percents stay negative.
    const long long threshold = static_cast<long long>(percent) * 255 / 100;
    return static_cast<int>(std::clamp<long long>(threshold, INT_MIN, INT_MAX));
}

// A place or size in pixels.
float ReadPixels(const TiXmlElement* element, const char* name, float def, const std::string& owner) {
    // Fractional values within plus or minus kFarBeyondAnyUse; out-of-range values are bounded by
    // the reader.
    return ReadXmlFloatWithin(element, name, def, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

int ReadWholePixels(const TiXmlElement* element, const char* name, int def, const std::string& owner) {
    return ReadXmlIntWithin(element, name, def, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

// A click or tool-use maximum or freeze: beyond the unlimited one it is unlimited, and one less than it
// (the last counted click) stays inside int.
int HoldClicks(int clicks, const char* name, const std::string& owner) {
    // Bounded to plus or minus kUnlimited, so kUnlimited itself passes through unchanged.
    return HoldInt(clicks, -TObject::kUnlimited, TObject::kUnlimited, owner, name);
}

} // namespace

// Not in the unnamed namespace, so other files can read durations through it. Values are bounded
// to plus or minus kLongestSeconds.
float ReadXmlSeconds(const TiXmlElement* element, const char* name, float def, const std::string& owner) {
    return ReadXmlFloatWithin(element, name, def, -kLongestSeconds, kLongestSeconds, owner);
}

// The steps depend on each other's results. Click rules read the needed tools, and reactions read
// the click maximum. The executer step reads the needed and handed-out tools and sets the centre
// offset that is taken out below.
void TObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    ReleaseAll();
    LoadImageAndTargets(element, folder);
    LoadSoundsAndModes(element);
    LoadToolsAndHints(element);
    LoadClickRules(element);
    LoadLook(element);
    LoadReactions(element);
    LoadExecuterAndFrames(element);
    LoadDrawing(element);
    mSolved = false;

    // The rotation-centre offset is taken out of the logical position once, here, so that a saved position
    // is never corrected a second time when the space is shown after a restore.
    mX -= static_cast<float>(mCentreOffsetX);
    mY -= static_cast<float>(mCentreOffsetY);
    // The cached draw position was computed in LoadLook before the offset was removed, so it must
    // be refreshed.
    RefreshCachedDrawPosition();
}

// Undoes the subtraction in LoadFromXml. For example, x=100 with tcx=20 loads as 80 and returns to
// 100 here. A second call would add the offset twice.
void TObject::KeepCentreOffsetInPlace() {
    mX += static_cast<float>(mCentreOffsetX);
    mY += static_cast<float>(mCentreOffsetY);
    RefreshCachedDrawPosition();
}

// udf defaults to true. A non-empty image name gets the folder, or "textures/" when udf is off or
// the folder is empty. The folder is joined without adding a separator, so "rooms/" plus
// "door.png" gives "rooms/door.png". An empty name stays empty.
void TObject::LoadImageAndTargets(const TiXmlElement* element, const std::string& folder) {
    const bool userFolder = ReadXmlBool(element, "udf", true);
    mImageName = ReadText(element, "name");
    if (!mImageName.empty()) {
        mImageName = (userFolder && !folder.empty() ? folder : std::string("textures/")) + mImageName;
    }
    mName = ReadText(element, "id");
    for (size_t i = 0; i < mTargets.size(); ++i) {
        mTargets[i] = ReadText(element, kTargetNames[i]);
    }
    for (size_t i = 0; i < mToolTargets.size(); ++i) {
        mToolTargets[i] = ReadText(element, kToolTargetNames[i]);
    }
}

// Only the tool sounds have non-empty defaults. phint, active and moveable keep the object's
// current value when absent.
void TObject::LoadSoundsAndModes(const TiXmlElement* element) {
    mSound = ReadText(element, "sound");
    mSoundTool = ReadXmlString(element, "soundtool", "drop_tool");
    mSoundNeedTool = ReadXmlString(element, "soundneedtool", "need_tool");
    mSoundMouseEnter = ReadText(element, "soundmouseenter");
    mSoundMouseLeave = ReadText(element, "soundmouseleave");
    mActivationSounds = ReadList(element, "sounda");
    mEffectorName = ReadText(element, "effector");
    mParam1 = ReadText(element, "param1");
    mParam2 = ReadText(element, "param2");
    mHintableOnShow = ReadXmlBool(element, "phint", mHintableOnShow);
    mAcceptsClicks = ReadXmlBool(element, "onclick", true);
    mActive = ReadXmlBool(element, "active", mActive);
    mHintMode = ReadHintMode(element, mHintMode);
    mMovable = ReadXmlBool(element, "moveable", mMovable);
}

// "c" wins over "cursor", which is read only when "c" is empty.
void TObject::LoadToolsAndHints(const TiXmlElement* element) {
    mPocketTools = ReadList(element, "tooltoopenpocket");
    mMiniGameTools = ReadList(element, "tooltoopenminigame");
    mNeededTools = ReadList(element, "tool");
    mCursorName = ReadText(element, "c");
    if (mCursorName.empty()) {
        mCursorName = ReadText(element, "cursor");
    }
    mHideAfterTakeTool = ReadXmlBool(element, "hideaftertaketool", mHideAfterTakeTool);
    mHintKeys = ReadList(element, "hint");
    mLockedHintKeys = ReadList(element, "hintlocked");
    mToolHintKeys = ReadList(element, "hinttool");
    // A null element reads no hints. Entries stop at the first one that EntryFits refuses, so at
    // most kMostListEntries are kept.
    for (const TiXmlElement* hint = element != nullptr ? element->FirstChildElement("wrongtoolhint") : nullptr;
         hint != nullptr; hint = hint->NextSiblingElement("wrongtoolhint")) {
        if (!EntryFits(static_cast<long long>(mWrongToolHints.size()), kMostListEntries, LogOwner("object"),
                       "wrong tool hints")) {
            break;
        }
        mWrongToolHints.emplace_back();
        mWrongToolHints.back().LoadFromXml(hint);
    }
    std::string hintExecuter = ReadText(element, "hintexe");
    // "hint" is the default executer name. dynamic_cast gives null for an unknown name or an
    // executer that is not a hint executer, and GetHintText then stays empty.
    mHintExecuter = dynamic_cast<THintExecuter*>(FindExecuter(hintExecuter.empty() ? "hint" : hintExecuter));
}

void TObject::LoadClickRules(const TiXmlElement* element) {
    const std::string owner = LogOwner("object");
    mDrawType = ReadXmlInt(element, "drawtype", mDrawType);
    // Click maxima and the click freeze default to unlimited. The tool-click freeze defaults to 1.
    mMaxClicks = HoldClicks(ReadXmlInt(element, "maxclicks", kUnlimited), "maxclicks", owner);
    mMaxToolClicks = HoldClicks(ReadXmlInt(element, "maxclickstool", kUnlimited), "maxclickstool", owner);
    mFreezeClicks = HoldClicks(ReadXmlInt(element, "freezeclicks", kUnlimited, "fc"), "freezeclicks", owner);
    mFreezeToolClicks = HoldClicks(ReadXmlInt(element, "freezetoolclicks", 1, "ftc"), "freezetoolclicks", owner);
    mClickDelay = ReadXmlSeconds(element, "delayclick", 0, owner);
    mCheckOnlyBounds = ReadXmlBool(element, "cob", false, "checkonlybounds");
    mCacheColor = ReadXmlBool(element, "cachergb", mCacheColor);
    // Relies on LoadToolsAndHints having run. An object that needs a tool and sets no tool-click
    // maximum gets one tool click.
    if (!mNeededTools.empty() && mMaxToolClicks == kUnlimited) {
        mMaxToolClicks = 1;
    }
    // The default of 25 percent becomes a threshold of 63.
    mHitAlphaThreshold = AlphaThreshold(ReadXmlInt(element, "testalpha", 25));
    mVisible = ReadXmlBool(element, "v", true, "visible");
    mDummy = ReadXmlBool(element, "d", false, "dummy");
    mHideOnClick = ReadXmlBool(element, "hideonclick", false);
    mHoldToolAfterUse = ReadXmlInt(element, "holdtoolafteruse", 0);
    mLocked = ReadXmlBool(element, "locked", false, "l");
    mSetVisibleAfterTempTool = ReadXmlBool(element, "setvisibleaftertemptool", true);
}

void TObject::LoadLook(const TiXmlElement* element) {
    const std::string owner = LogOwner("object");
    // Finite, so every product of them with a size or a place stays finite.
    const auto factor = [&](const char* name, float def, const char* second = nullptr) {
        // Bounded to plus or minus kLargestFactor.
        return HoldFloat(ReadXmlFloat(element, name, def, second), -kLargestFactor, kLargestFactor, owner, name);
    };
    mAlpha = factor("a", mAlpha, "alpha");
    // Read in degrees and kept in radians.
    mAngle = DegToRad(factor("angle", 0));
    mScaleX = mScaleY = factor("scale", 1.0f);
    const float scaleX = factor("scalex", 1.0f);
    // Only a value other than 1 overrides. With scale=2 and scalex=1, mScaleX stays 2.
    if (scaleX != 1.0f) {
        mScaleX = scaleX;
    }
    const float scaleY = factor("scaley", 1.0f);
    if (scaleY != 1.0f) {
        mScaleY = scaleY;
    }
    mHintPointY = ReadWholePixels(element, "hpy", 0, owner);
    mHintPointX = ReadWholePixels(element, "hpx", 0, owner);
    mBlendMode = ReadBlendMode(element);
    mBlinkOffsetX = ReadWholePixels(element, "bx", 0, owner);
    mBlinkOffsetY = ReadWholePixels(element, "by", 0, owner);
    mX = ReadPixels(element, "x", 0, owner);
    mY = ReadPixels(element, "y", 0, owner);
    mW = ReadPixels(element, "w", 0, owner);
    mH = ReadPixels(element, "h", 0, owner);
    // Refreshed now that x, y, w and h are set; LoadFromXml refreshes it again after the centre
    // offset.
    RefreshCachedDrawPosition();
    // A weight the scales add up.
    mTag = ReadXmlFloatWithin(element, "tag", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

void TObject::LoadReactions(const TiXmlElement* element) {
    ParseGivenTools(ReadText(element, "tools"), this, mGivenTools);
    // Needs LoadClickRules first. Handing out tools with no click maximum allows one click per
    // record, so three tools give three clicks.
    if (!mGivenTools.empty() && mMaxClicks == kUnlimited) {
        mMaxClicks = static_cast<int>(mGivenTools.size());
    }
    ParseGivenToolsAfterEvent(ReadText(element, "toolsae"), mGivenToolsAfterEvent);
    for (const TReactionName& names : kReactionNames) {
        std::string text = ReadText(element, names.longName);
        ParseReactionList(text.empty() ? ReadText(element, names.shortName) : text, mReactions[names.list]);
    }
    for (size_t i = 0; i < mTasks.size(); ++i) {
        ParseTaskList(ReadText(element, kTaskNames[i]), mTasks[i]);
    }
    for (size_t i = 0; i < mNameLists.size(); ++i) {
        mNameLists[i] = ReadList(element, kNameListNames[i]);
    }
    for (size_t i = 0; i < mFlags.size(); ++i) {
        ParseFlagList(ReadText(element, kFlagNames[i]), mFlags[i]);
    }
    for (size_t i = 0; i < mStates.size(); ++i) {
        ParseStateList(ReadText(element, kStateNames[i]), mStates[i]);
    }
}

void TObject::LoadExecuterAndFrames(const TiXmlElement* element) {
    std::string executer = ReadText(element, "exe");
    // With no "exe" but tools handed out, the executer is "tool". When the object also needs a
    // tool, it is "toolaftertool".
    if (executer.empty() && !mGivenTools.empty()) {
        executer = mNeededTools.empty() ? "tool" : "toolaftertool";
    }
    // FindExecuter logs an unknown name and gives null, which leaves the object without a click
    // executer.
    mClickExecuter = executer.empty() ? nullptr : FindExecuter(executer);
    const std::string owner = LogOwner("object");
    // The default of -1 comes from the attribute default alone.
    mToolPower = ReadXmlFloatWithin(element, "toolpower", -1.0f, -kLargestFactor, kLargestFactor, owner);
    mCentreOffsetX = ReadWholePixels(element, "tcx", 0, owner);
    mCentreOffsetY = ReadWholePixels(element, "tcy", 0, owner);
    LoadFrames(element);
}

void TObject::LoadDrawing(const TiXmlElement* element) {
    mIgnoreSubObjects = ReadXmlBool(element, "ignoresubobjects", false);
    mSkipOwnerOffset = ReadXmlBool(element, "skipowneroffset", false);
    // Starts from the current rectangle. Each of the four values is bounded after reading.
    int clip[4] = {mClipRect.x, mClipRect.y, mClipRect.w, mClipRect.h};
    ReadXmlFourInts(element, "cliprect", ".", clip);
    for (int& value : clip) {
        value = HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, LogOwner("object"), "cliprect");
    }
    mClipRect = {clip[0], clip[1], clip[2], clip[3]};
    mCanRunXoEffect = ReadXmlBool(element, "canrunxoeffect", mCanRunXoEffect);
    mDrawChildrenFirst = ReadXmlBool(element, "drawchildsfirst", mDrawChildrenFirst);
    mDrawLayer = ReadXmlInt(element, "drawz", mDrawLayer);
    mAllowClickWithTool = ReadXmlBool(element, "allowclickwithtool", mAllowClickWithTool);
    mCanBeWrongClickXo = ReadXmlBool(element, "canbewrongclickxo", mCanBeWrongClickXo);
}

// Without texrects the function returns at once. Frames, current frame, frame delay and animation
// mode then all stay as they were.
void TObject::LoadFrames(const TiXmlElement* element) {
    int strip[4] = {0, 0, 0, 0};
    if (!ReadXmlFourInts(element, "texrects", ".", strip)) {
        return;
    }
    // Frame i's rectangle is i columns or rows of these from the strip's corner.
    const int frameW = HoldInt(strip[2], -kMostFramePixels, kMostFramePixels, LogOwner("object"), "texrects");
    const int frameH = HoldInt(strip[3], -kMostFramePixels, kMostFramePixels, LogOwner("object"), "texrects");
    int frames = ReadXmlInt(element, "frames", 0);
    // The count is cut to 4096 and logged. A count of zero or less keeps the existing frames.
    if (frames > kMaxObjectFrames) {
        TLogFile::Get()->Printf("object %s: %d frames cut to %d", mName.c_str(), frames, kMaxObjectFrames);
        frames = kMaxObjectFrames;
    }
    if (frames > 0) {
        const int stripWidth = ReadXmlInt(element, "texw", 0);
        mFrames.clear();
        for (int i = 0; i < frames; ++i) {
            mFrames.push_back(GetStripFrameRect(i, frameW, frameH, stripWidth));
        }
    }
    const int startFrame = ReadXmlInt(element, "startframe", 0);
    // With no frames the current frame is 0. Otherwise the start frame is clamped, so 5 frames
    // with startframe 7 give 4, which is logged below.
    mCurrentFrame = mFrames.empty() ? 0 : std::clamp(startFrame, 0, static_cast<int>(mFrames.size()) - 1);
    if (startFrame != mCurrentFrame) {
        TLogFile::Get()->Printf("object %s: start frame %d outside its %d frames", mName.c_str(), startFrame,
                                static_cast<int>(mFrames.size()));
    }
    mFrameDelay = ReadXmlSeconds(element, "framedelay", 0, LogOwner("object"));
    const std::string mode = ReadText(element, "animmode");
    // Any other word, or none, leaves mAnimMode unchanged.
    if (mode == "loop") {
        mAnimMode = kAnimLoop;
    } else if (mode == "noloop") {
        mAnimMode = kAnimNoLoop;
    }
}
