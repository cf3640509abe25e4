/*
 * Saves and loads one mode's progress as a fixed sequence in a TBaseBuffer: five 32-bit numbers,
 * seven flag bytes, a level count, then three 32-bit numbers per level. Read must mirror Write's
 * order exactly. It holds the scores and the level numbers to set ranges, and logs only the first
 * out-of-range value of each level attribute. Read sizes the level list from the record's level
 * set, not from the saved count. The first-stage queries share one counter that takes a test on
 * the best score.
 */
#include "app/mode_progress.h"

#include <climits>
#include <cstdint>

#include "app/data_bounds.h"
#include "app/level_sets.h"
#include "app/whole_numbers.h"

namespace {

void WriteProgressFlag(TBaseBuffer& buffer, bool flag) {
    buffer.WriteByte(flag ? 1 : 0);
}

bool ReadProgressFlag(TBaseBuffer& buffer) {
    return buffer.ReadByte() != 0;
}

// Holds one number of every level record within 2^29 (a score is added up, a time and stars compared and
// shown), and logs the first value held only, so a long damaged list writes one line.
struct TLevelHold {
    const char* attribute;
    bool logged = false;

    // Values from low to kFarBeyondAnyUse pass unchanged. The first value outside goes through
    // HoldInt with this attribute's name; later ones are clamped quietly to the nearer bound.
    int Hold(int32_t value, int low) {
        if (value >= low && value <= kFarBeyondAnyUse) {
            return value;
        }
        if (logged) {
            return value < low ? low : kFarBeyondAnyUse;
        }
        logged = true;
        return HoldInt(value, low, kFarBeyondAnyUse, "profile", attribute);
    }
};

} // namespace

void TModeProgress::Reset() {
    const int levelSet = mLevelSet;
    *this = TModeProgress();
    mLevelSet = levelSet;
    mLevels.assign(static_cast<size_t>(GetLevelSetTotal(mLevelSet)), TLevelProgress());
}

void TModeProgress::Write(TBaseBuffer& buffer) const {
    buffer.WriteInt32(mStage);
    buffer.WriteInt32(mLevel);
    buffer.WriteInt32(mLevelScore);
    buffer.WriteInt32(mScore);
    buffer.WriteInt32(mFifthValue);
    // The flags are written in this order, not the order of the struct's fields, and Read keeps
    // the same order.
    WriteProgressFlag(buffer, mStateByte4);
    WriteProgressFlag(buffer, mStateByte5);
    WriteProgressFlag(buffer, mModePlayed);
    WriteProgressFlag(buffer, mLevelRunning);
    WriteProgressFlag(buffer, mStateByte2);
    for (bool shown : mHelpShown) {
        WriteProgressFlag(buffer, shown);
    }
    for (bool flag : mSpareFlags) {
        WriteProgressFlag(buffer, flag);
    }
    // The count is the vector's size; mScratch is not saved.
    buffer.WriteInt32(static_cast<int32_t>(mLevels.size()));
    for (const TLevelProgress& level : mLevels) {
        buffer.WriteInt32(level.mLastTime);
        buffer.WriteInt32(level.mBestScore);
        buffer.WriteInt32(level.mBestStars);
    }
}

void TModeProgress::Read(TBaseBuffer& buffer) {
    // Stage and level are judged against the level sets by the profile; the mode score is never below 0.
    mStage = buffer.ReadInt32();
    mLevel = buffer.ReadInt32();
    mLevelScore = HoldInt(buffer.ReadInt32(), -kFarBeyondAnyUse, kFarBeyondAnyUse, "profile", "level score");
    mScore = HoldInt(buffer.ReadInt32(), 0, INT_MAX, "profile", "score");
    mFifthValue = buffer.ReadInt32();
    mStateByte4 = ReadProgressFlag(buffer);
    mStateByte5 = ReadProgressFlag(buffer);
    mModePlayed = ReadProgressFlag(buffer);
    mLevelRunning = ReadProgressFlag(buffer);
    mStateByte2 = ReadProgressFlag(buffer);
    for (bool& shown : mHelpShown) {
        shown = ReadProgressFlag(buffer);
    }
    for (bool& flag : mSpareFlags) {
        flag = ReadProgressFlag(buffer);
    }
    // A negative count reads no levels.
    const int32_t count = buffer.ReadInt32();
    // Each level takes 12 bytes, three 32-bit numbers; when the buffer cannot hold them all, Read
    // stops before touching the levels.
    if (count > 0 && !buffer.CanRead(count, 12)) {
        return;
    }
    mLevels.assign(static_cast<size_t>(GetLevelSetTotal(mLevelSet)), TLevelProgress());
    // One hold per attribute, so each can log once.
    TLevelHold levelHolds[3] = {{"level time"}, {"best score"}, {"best stars"}};
    for (int32_t i = 0; i < count; ++i) {
        TLevelProgress level;
        level.mLastTime = levelHolds[0].Hold(buffer.ReadInt32(), 0);
        level.mBestScore = levelHolds[1].Hold(buffer.ReadInt32(), -kFarBeyondAnyUse);
        level.mBestStars = levelHolds[2].Hold(buffer.ReadInt32(), 0);
        // Levels beyond the set are still read, so the buffer moves past them, but they are not
        // kept.
        if (static_cast<size_t>(i) < mLevels.size()) {
            mLevels[static_cast<size_t>(i)] = level;
        }
    }
}

int TModeProgress::CountFirstStageLevels(bool secondSet, bool (*done)(int bestScore)) const {
    const int levels = GetLevelSetStageLevels(secondSet ? 1 : 0, 0);
    int count = 0;
    // Bounded by both the stage's size and the record's levels, so a short list is never indexed
    // past its end.
    for (int i = 0; i < levels && static_cast<size_t>(i) < mLevels.size(); ++i) {
        if (done(mLevels[static_cast<size_t>(i)].mBestScore)) {
            ++count;
        }
    }
    return count;
}

bool TModeProgress::IsFirstStageDone(bool secondSet) const {
    // Any nonzero best score counts here, negatives included. When the list holds fewer levels
    // than the stage, the count falls short and the stage is not done.
    const int scored = CountFirstStageLevels(secondSet, [](int bestScore) { return bestScore != 0; });
    return scored == GetLevelSetStageLevels(secondSet ? 1 : 0, 0);
}

bool TModeProgress::HasFiveLevelsDone(bool secondSet) const {
    return CountFirstStageLevels(secondSet, [](int bestScore) { return bestScore > 0; }) >= 5;
}
