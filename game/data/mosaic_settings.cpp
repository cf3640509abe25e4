/*
 * Holds one difficulty settings record and moves it between a profile buffer and a "settings" XML
 * element. Read and Write use the same order: hint recharge (int32), two flag bytes, set-numbers
 * mode (int32), max errors (int32), then 8-byte time entries with no count. Both readers bound
 * their values and name the owner ("profile" or the settings file) in the log when a value is
 * held. GetTimeFactor then looks up the seconds per item for a game type among the time entries.
 */
#include "mosaic_settings.h"

#include "app/data_bounds.h"
#include "app/log.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"

namespace {
// The owners named when a value is held: the presets' file and the player's profile.
const char* const kSettingsFile = "settings.xml";
const char* const kProfile = "profile";
// One time entry as Write stores it: a 4-byte fixed value for the seconds and a 4-byte game type.
constexpr int kTimeEntryBytes = 8;
constexpr float kDefaultTimeFactor = 5.0f;

// Entries past the bound are refused, the rest of the record with them, with one line for the file.
bool TimeEntryFits(const std::vector<TMosaicTimeEntry>& entries, const char* owner) {
    // The check runs before each entry is added, so the list stops at exactly kMaxTimeEntries. The
    // log line appears only when a further whole entry is still waiting in the buffer.
    if (entries.size() < static_cast<size_t>(kMaxTimeEntries)) {
        return true;
    }
    TLogFile::Get()->Printf("%s: time entries beyond %d refused", owner, kMaxTimeEntries);
    return false;
}
} // namespace

void TBaseMosaicSettings::Read(TBaseBuffer& buffer) {
    mHintRecharge = HoldInt(buffer.ReadInt32(), -kMaxDataSeconds, kMaxDataSeconds, kProfile, "hintrecharge");
    mUseTimer = buffer.ReadByte() != 0;
    mShowBonusTime = buffer.ReadByte() != 0;
    // This field is read as stored, with no bound.
    mSetNumbersNow = buffer.ReadInt32();
    mMaxErrors = HoldInt(buffer.ReadInt32(), 0, kMaxMistakes, kProfile, "maxerrorscount");
    mTimeEntries.clear();
    // Fewer than 8 bytes left, such as a part-entry, ends the loop with those bytes unread.
    while (buffer.GetBytesLeft() >= kTimeEntryBytes) {
        if (!TimeEntryFits(mTimeEntries, kProfile)) {
            // Returning here leaves any further entry bytes unread.
            return;
        }
        TMosaicTimeEntry entry;
        // Seconds are held between 0 and kMaxDataSeconds, with "time" as the logged name.
        entry.mSecondsPerItem = HoldFloat(ReadFixed1000(buffer), 0.0f, kMaxDataSeconds, kProfile, "time");
        entry.mGameType = buffer.ReadInt32();
        mTimeEntries.push_back(entry);
    }
}

void TBaseMosaicSettings::Write(TBaseBuffer& buffer) const {
    buffer.WriteInt32(mHintRecharge);
    buffer.WriteByte(mUseTimer ? 1 : 0);
    buffer.WriteByte(mShowBonusTime ? 1 : 0);
    buffer.WriteInt32(mSetNumbersNow);
    buffer.WriteInt32(mMaxErrors);
    for (const TMosaicTimeEntry& entry : mTimeEntries) {
        WriteFixed1000(buffer, entry.mSecondsPerItem);
        buffer.WriteInt32(entry.mGameType);
    }
}

void TBaseMosaicSettings::LoadFromXml(const TiXmlElement* element) {
    mHintRecharge =
        ReadXmlIntWithin(element, "hintrecharge", mHintRecharge, -kMaxDataSeconds, kMaxDataSeconds, kSettingsFile);
    mUseTimer = ReadXmlBool(element, "usetimer", mUseTimer);
    mShowBonusTime = ReadXmlBool(element, "showbonustime", mShowBonusTime);
    mSetNumbersNow = ReadXmlInt(element, "setnumbersnow", mSetNumbersNow);
    mMaxErrors = ReadXmlIntWithin(element, "maxerrorscount", mMaxErrors, 0, kMaxMistakes, kSettingsFile);
    std::vector<TiXmlElement*> times;
    // A "time" child with no time attribute gives 0 seconds, and one with no type gives game type
    // 0.
    CollectXmlChildrenUpTo(element, "time", kMaxTimeEntries, kSettingsFile, times);
    mTimeEntries.clear();
    for (const TiXmlElement* time : times) {
        mTimeEntries.push_back({ReadXmlFloatWithin(time, "time", 0.0f, 0.0f, kMaxDataSeconds, kSettingsFile),
                                ReadXmlInt(time, "type", 0)});
    }
}

float TBaseMosaicSettings::GetTimeFactor(int gameType) const {
    // With duplicate game types the earliest entry wins.
    for (const TMosaicTimeEntry& entry : mTimeEntries) {
        if (entry.mGameType == gameType) {
            return entry.mSecondsPerItem;
        }
    }
    return kDefaultTimeFactor;
}
