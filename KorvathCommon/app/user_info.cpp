/*
 * Keeps the player's profile in memory and moves it to and from save files. A file is a header,
 * then the engine part (volumes, counter, flags, key/value pairs), then the game part (difficulty
 * choice, current mode, each mode's progress) and, when records are installed, rewards, counters
 * and difficulty. Read and Write must walk fields in the same order. Two pieces of state are
 * shared: the profile singleton, created lazily by Get, and the records object installed by
 * SetUserInfoRecords. After a successful read, out-of-range progress is set back to defaults field
 * by field.
 */
#include "app/user_info.h"

#include <algorithm>
#include <climits>

#include "app/level_sets.h"
#include "app/log.h"
#include "app/saved_file.h"

namespace {

// The one profile; Get creates it, Release destroys it.
std::unique_ptr<TUserInfo> gProfile;
// Not owned; while null, Write stops after the progress and Read skips the records.
TUserInfoRecords* gRecords = nullptr;

// Saved order is voice volume first, then sound, as in ReadBase and WriteBase.
constexpr int kSoundGroup = 0;
constexpr int kVoiceGroup = 1;
// Pairs and strings are counted in signed 16 bits.
constexpr size_t kMaxPairs = 32767;
// A pair is at least its two 16-bit lengths.
constexpr int kMinPairBytes = 4;

// The sum is taken in long long so it cannot overflow, then held in 0..INT_MAX. Example: INT_MAX +
// 5 gives INT_MAX, and 3 + (-10) gives 0.
int ClampedSum(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp(sum, 0LL, static_cast<long long>(INT_MAX)));
}

} // namespace

bool TBaseUserInfo::Load(const std::string& name) {
    TSaveFileBuffer buffer;
    // Success also needs every byte to have been consumed, so a file with bytes left over reports
    // false.
    const bool loaded = LoadSaveFile(name, buffer, [&] { return ReadFile(buffer); });
    return loaded && buffer.IsReadExact();
}

bool TBaseUserInfo::LoadBytes(const std::string& bytes) {
    TSaveFileBuffer buffer;
    return ParseSaveBytes(bytes, buffer, [&] { return ReadFile(buffer); }) && buffer.IsReadExact();
}

// Damaged bytes (a wrong header, a count or length beyond the data) leave the profile as it was.
bool TBaseUserInfo::ReadFile(TBaseBuffer& buffer) {
    // A wrong header returns before any field is touched.
    if (buffer.ReadInt32() != kSaveFileHeader) {
        return false;
    }
    // Snapshots the current state in the saved format, game part and records included because
    // Write is virtual, so it can be read back if the incoming data fails.
    TBufferBin before;
    WriteBase(before);
    Write(before);
    ReadBase(buffer);
    Read(buffer);
    if (!buffer.IsFailed()) {
        return true;
    }
    // Read back in the same order it was written, which restores the profile as it was before the
    // failed read.
    ReadBase(before);
    Read(before);
    return false;
}

// Same layout that ReadFile expects: header, engine part, game part.
bool TBaseUserInfo::Save(const std::string& name) {
    TBufferBin buffer;
    buffer.WriteInt32(kSaveFileHeader);
    WriteBase(buffer);
    Write(buffer);
    return buffer.Save(name, true, 0);
}

bool TBaseUserInfo::HasKey(const std::string& key) const {
    return std::any_of(mPairs.begin(), mPairs.end(), [&](const TUserPair& pair) { return pair.mKey == key; });
}

bool TBaseUserInfo::HasPair(const std::string& key, const std::string& value) const {
    return std::any_of(mPairs.begin(), mPairs.end(),
                       [&](const TUserPair& pair) { return pair.mKey == key && pair.mValue == value; });
}

// Only the first pair with this key changes. A missing key goes through AddPair and its added
// report. An unchanged value sends no report.
void TBaseUserInfo::SetValue(const std::string& key, const std::string& value) {
    auto found = std::find_if(mPairs.begin(), mPairs.end(), [&](const TUserPair& pair) { return pair.mKey == key; });
    if (found == mPairs.end()) {
        AddPair(key, value);
        return;
    }
    if (found->mValue == value) {
        return;
    }
    found->mValue = value;
    if (mListener != nullptr) {
        mListener->OnKeyChanged(key, value);
    }
}

// Keys may repeat with different values; only an exact key and value duplicate is ignored.
void TBaseUserInfo::AddPair(const std::string& key, const std::string& value) {
    if (HasPair(key, value)) {
        return;
    }
    mPairs.push_back({key, value});
    if (mListener != nullptr) {
        mListener->OnKeyAdded(key, value);
    }
}

void TBaseUserInfo::Init() {
    Reset();
}

// The listener is kept; only the stored values return to defaults.
void TBaseUserInfo::Reset() {
    mFlag = 0;
    mPairs.clear();
    mMusicVolume = kDefaultMusicVolume;
    std::fill(std::begin(mGroupVolumes), std::end(mGroupVolumes), kDefaultGroupVolume);
    mSecondFlag = 0;
    mCounter = 0;
}

void TBaseUserInfo::AddToCounter(int delta) {
    mCounter = ClampedSum(mCounter, delta);
}

void TBaseUserInfo::SetFlag() {
    mFlag = 1;
}

void TBaseUserInfo::ReadBase(TBaseBuffer& buffer) {
    mMusicVolume = ReadFixed1000(buffer);
    mGroupVolumes[kVoiceGroup] = ReadFixed1000(buffer);
    mGroupVolumes[kSoundGroup] = ReadFixed1000(buffer);
    mCounter = buffer.ReadInt32();
    mFlag = buffer.ReadByte();
    mSecondFlag = buffer.ReadByte();
    mPairs.clear();
    // A negative count reads no pairs.
    const int count = buffer.ReadInt16();
    // Checked against the bytes left at 4 per pair before any allocation. Example: a count of 100
    // needs at least 400 bytes.
    if (count > 0 && !buffer.CanRead(count, kMinPairBytes)) {
        return;
    }
    for (int i = 0; i < count && !buffer.IsFailed(); ++i) {
        buffer.BeginReadBlock("pair");
        TUserPair pair;
        pair.mKey = buffer.ReadString();
        pair.mValue = buffer.ReadString();
        mPairs.push_back(std::move(pair));
    }
}

void TBaseUserInfo::WriteBase(TBaseBuffer& buffer) const {
    WriteFixed1000(buffer, mMusicVolume);
    WriteFixed1000(buffer, mGroupVolumes[kVoiceGroup]);
    WriteFixed1000(buffer, mGroupVolumes[kSoundGroup]);
    buffer.WriteInt32(mCounter);
    buffer.WriteByte(mFlag);
    buffer.WriteByte(mSecondFlag);
    // Capped so the count fits signed 16 bits; pairs past 32767 are not saved.
    const size_t count = std::min(mPairs.size(), kMaxPairs);
    buffer.WriteInt16(static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        buffer.BeginWriteBlock((mPairs[i].mKey + "." + mPairs[i].mValue).c_str());
        buffer.WriteString(mPairs[i].mKey);
        buffer.WriteString(mPairs[i].mValue);
    }
}

float TBaseUserInfo::GetGroupVolume(int group) const {
    // Any index outside 0..2 reads as 0, and SetGroupVolume ignores it.
    return group >= 0 && group < kVolumeGroups ? mGroupVolumes[group] : 0.0f;
}

void TBaseUserInfo::SetGroupVolume(int group, float volume) {
    if (group >= 0 && group < kVolumeGroups) {
        mGroupVolumes[group] = volume;
    }
}

void SetUserInfoRecords(TUserInfoRecords* records) {
    gRecords = records;
}

// Record 0 follows the main set, record 1 the second.
TUserInfo::TUserInfo() {
    for (int mode = 0; mode < kModeCount; ++mode) {
        mProgress[mode].mLevelSet = LevelSetOfMode(mode);
    }
}

TUserInfo* TUserInfo::Get() {
    if (!gProfile) {
        gProfile.reset(new TUserInfo());
        // Reset also resets the installed records, so a new profile starts with a new player's
        // records.
        gProfile->Reset();
    }
    return gProfile.get();
}

void TUserInfo::Release() {
    gProfile.reset();
}

void TUserInfo::Reset() {
    // The base is reset first, then the game part and the records.
    TBaseUserInfo::Reset();
    mDifficultyChoice = kDifficultyNotChosen;
    mCurrentMode = 0;
    for (TModeProgress& progress : mProgress) {
        progress.Reset();
    }
    // A new player inherits nothing from the one before.
    if (gRecords != nullptr) {
        gRecords->Reset();
    }
}

void TUserInfo::Read(TBaseBuffer& buffer) {
    mDifficultyChoice = buffer.ReadByte();
    mCurrentMode = buffer.ReadByte();
    for (TModeProgress& progress : mProgress) {
        progress.Read(buffer);
    }
    // Mending only judges values that were read completely.
    if (!buffer.IsFailed()) {
        MendOutOfRange();
    }
    // Records are read only from a buffer that has not failed, in the same order Write uses:
    // rewards, counters, difficulty.
    if (gRecords == nullptr || buffer.IsFailed()) {
        return;
    }
    gRecords->ReadRewards(buffer);
    gRecords->ReadCounters(buffer);
    gRecords->ReadDifficulty(buffer);
}

// A value no level or mode has is damage in that field alone: it takes its default, the rest is kept.
void TUserInfo::MendOutOfRange() {
    if (mCurrentMode < 0 || mCurrentMode >= kModeCount) {
        TLogFile::Get()->Printf("profile: mode %d out of range, 0 used", mCurrentMode);
        mCurrentMode = 0;
    }
    for (int mode = 0; mode < kModeCount; ++mode) {
        const int levelSet = LevelSetOfMode(mode);
        const int stages = GetLevelSetStageCount(levelSet);
        // Without the catalogue nothing can be judged.
        if (stages <= 0) {
            continue;
        }
        TModeProgress& progress = mProgress[mode];
        const TModeProgress defaults;
        // Valid stages are -1 to stages - 1. Example: with 5 stages, a saved 5 becomes the
        // default.
        if (progress.mStage < -1 || progress.mStage >= stages) {
            TLogFile::Get()->Printf("profile: stage %d of mode %d out of range, %d used", progress.mStage, mode,
                                    defaults.mStage);
            progress.mStage = defaults.mStage;
        }
        // Stage -1 (none chosen yet) starts at the first stage.
        const int levels = GetLevelSetStageLevels(levelSet, std::max(progress.mStage, 0));
        // Levels run from -1 to levels - 1 of that stage.
        if (progress.mLevel < -1 || progress.mLevel >= levels) {
            TLogFile::Get()->Printf("profile: level %d of mode %d out of range, %d used", progress.mLevel, mode,
                                    defaults.mLevel);
            progress.mLevel = defaults.mLevel;
        }
    }
}

void TUserInfo::Write(TBaseBuffer& buffer) const {
    buffer.WriteByte(static_cast<uint8_t>(mDifficultyChoice));
    buffer.WriteByte(static_cast<uint8_t>(mCurrentMode));
    for (const TModeProgress& progress : mProgress) {
        progress.Write(buffer);
    }
    if (gRecords == nullptr) {
        return;
    }
    gRecords->WriteRewards(buffer);
    gRecords->WriteCounters(buffer);
    gRecords->WriteDifficulty(buffer);
}

int TUserInfo::AdvanceStage() {
    const int levelSet = LevelSetOfMode(mCurrentMode);
    TModeProgress& progress = GetCurrentModeProgress();
    // Example: a stage of 4 levels with level 2 gives 2 < 3, so 1 is returned and nothing changes.
    if (progress.mLevel < GetLevelSetStageLevels(levelSet, progress.mStage) - 1) {
        return 1;
    }
    // Set before the stage decision so both later paths leave level -1.
    progress.mLevel = -1;
    // Whether stage + 1 is a stage of the set, compared without adding: a damaged profile may hold any
    // int there.
    if (progress.mStage >= -1 && progress.mStage < GetLevelSetStageCount(levelSet) - 1) {
        ++progress.mStage;
        return 0;
    }
    progress.mStage = 0;
    return 2;
}

void TUserInfo::AddScore(int delta) {
    TModeProgress& progress = GetCurrentModeProgress();
    // Held between 0 and INT_MAX; the records then receive the clamped total.
    progress.mScore = ClampedSum(progress.mScore, delta);
    if (gRecords != nullptr) {
        gRecords->SetModeScore(progress.mScore);
    }
}

void TUserInfo::NotifySettingsChanged() {
    if (GetListener() != nullptr) {
        GetListener()->OnSettingsChanged();
    }
}

TModeProgress& TUserInfo::GetModeProgress(int mode) {
    // Indexed by the mode's level set, not the mode itself, so LevelSetOfMode must give a value
    // below kModeCount.
    return mProgress[LevelSetOfMode(mode)];
}

TModeProgress& GetCurrentModeProgress() {
    // Goes through Get, so it creates and resets the profile if none exists yet.
    return TUserInfo::Get()->GetCurrentModeProgress();
}
