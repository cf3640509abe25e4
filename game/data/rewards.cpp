/*
 * Keeps every reward in one process-wide list and the reward counters in one process-wide object.
 * LoadRewards parses a document and appends a TReward per "reward" child, keeping the list within
 * kMostCatalogueEntries. It then releases the root and loads pictures for the new rewards only.
 * The profile stores just each reward's obtained byte plus nine counters. The counters' order
 * comes from kSavedCounters, which Write, Read and ResetSaved all walk.
 */
#include "rewards.h"

#include <algorithm>

#include "app/data_bounds.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "data/game_bounds.h"

void TReward::Reset() {
    mObtained = false;
    mNew = false;
}

void TReward::SetObtained() {
    mObtained = true;
    // A reward that becomes obtained is also marked new; Reset clears both flags.
    mNew = true;
}

void TReward::Read(TBaseBuffer& buffer) {
    mObtained = buffer.ReadByte() != 0;
}

void TReward::LoadFromXml(const TiXmlElement* element) {
    mId = ReadXmlString(element, "id", "");
    mHint = ReadXmlString(element, "hint", "");
    mHintComplete = ReadXmlString(element, "hintcomplete", "");
    // Used as the owner in log lines when a number is held within bounds, e.g. "reward gem".
    const std::string owner = "reward " + mId;
    const auto readNumber = [&](const char* name) {
        return ReadXmlIntWithin(element, name, 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
    };
    mValue = readNumber("value");
    mImage.mImageName = ReadXmlString(element, "image", "");
    mImageNotGet.mImageName = ReadXmlString(element, "imagenotget", "");
    mSmallImage.mImageName = ReadXmlString(element, "small", "");
    mX = readNumber("x");
    mY = readNumber("y");
    mTipX = readNumber("tipx");
    mTipY = readNumber("tipy");
}

void TReward::Write(TBaseBuffer& buffer) const {
    buffer.WriteByte(mObtained ? 1 : 0);
}

void TReward::LoadImages() {
    for (StaticImage* image : {&mImage, &mImageNotGet, &mSmallImage}) {
        image->SetImage(image->mImageName);
    }
}

void TReward::FreeImages() {
    for (StaticImage* image : {&mImage, &mImageNotGet, &mSmallImage}) {
        image->ReleaseImage();
    }
}

TRewardList& GetRewardList() {
    static TRewardList rewards;
    return rewards;
}

void LoadRewards(const std::string& name) {
    LoadRewards(ReadXmlSource(name));
}

void LoadRewards(const TXmlSource& source) {
    TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return;
    }
    // The list size before this read, used both for the remaining room and to pick which rewards
    // get pictures.
    const size_t first = GetRewardList().size();
    {
        TXmlRootWalk walk;
        std::vector<TiXmlElement*> elements;
        // The room left under the cap. std::min keeps the size_t subtraction from wrapping when
        // the list is already at or past the cap, giving 0 instead.
        CollectXmlChildrenUpTo(root, "reward", kMostCatalogueEntries - std::min(first, kMostCatalogueEntries),
                               source.mName, elements);
        for (const TiXmlElement* element : elements) {
            auto reward = std::make_unique<TReward>();
            reward->LoadFromXml(element);
            GetRewardList().push_back(std::move(reward));
        }
    }
    // The walk scope has ended before the root is released; pictures are loaded only after that.
    ReleaseXmlRoot();
    // Only rewards appended by this call load pictures; earlier ones keep what they have.
    for (size_t i = first; i < GetRewardList().size(); ++i) {
        GetRewardList()[i]->LoadImages();
    }
}

void ClearRewards() {
    GetRewardList().clear();
}

TReward* FindReward(const std::string& id) {
    for (const auto& reward : GetRewardList()) {
        if (reward->mId == id) {
            return reward.get();
        }
    }
    return nullptr;
}

bool CollectEarnedRewards(int ignored, const TRewardConnector& counters, std::vector<TReward*>& earned) {
    for (const auto& reward : GetRewardList()) {
        // The base TReward has kind 1 and never meets a condition, so only derived kinds can be
        // collected here.
        if ((reward->GetKind() & 3) != 0 && reward->IsConditionMet(counters)) {
            earned.push_back(reward.get());
        }
    }
    // The vector is not cleared first, so entries the caller put in before the call also make this
    // return true.
    return !earned.empty();
}

TRewardConnector& TRewardConnector::Get() {
    static TRewardConnector counters;
    return counters;
}

namespace {
// The saved counters in their file order, with the names their held values are logged under.
struct TSavedCounter {
    // A pointer to an int member, so one table can drive reading, writing and resetting of any
    // counter.
    int TRewardConnector::*counter;
    const char* name;
};
// Read follows this order, so reordering or inserting an entry would load saved profiles into the
// wrong counters.
constexpr TSavedCounter kSavedCounters[] = {{&TRewardConnector::mModeScore, "mode score"},
                                            {&TRewardConnector::mSpare8, "spare 8"},
                                            {&TRewardConnector::mLevelsStarred, "levels starred"},
                                            {&TRewardConnector::mLevelsWon, "levels won"},
                                            {&TRewardConnector::mLevelsWonWithoutHint, "levels won without hint"},
                                            {&TRewardConnector::mLevelsWithThreeStars, "levels with three stars"},
                                            {&TRewardConnector::mSpare5, "spare 5"},
                                            {&TRewardConnector::mHiddenCellsFound, "hidden cells found"},
                                            {&TRewardConnector::mSpare11, "spare 11"}};
} // namespace

void TRewardConnector::Write(TBaseBuffer& buffer) const {
    for (const TSavedCounter& saved : kSavedCounters) {
        buffer.WriteInt32(this->*saved.counter);
    }
}

// Counts: never below 0, and far enough below int's end that the game can go on counting.
void TRewardConnector::Read(TBaseBuffer& buffer) {
    for (const TSavedCounter& saved : kSavedCounters) {
        // A stored value below 0 or above kFarBeyondAnyUse is held within range and logged under
        // the counter's name.
        this->*saved.counter = HoldInt(buffer.ReadInt32(), 0, kFarBeyondAnyUse, "profile", saved.name);
    }
}

void TRewardConnector::ResetSaved() {
    for (const TSavedCounter& saved : kSavedCounters) {
        this->*saved.counter = 0;
    }
}

void TRewardConnector::ResetPerPlay() {
    // These four are outside kSavedCounters, so neither Write, Read nor ResetSaved touches them.
    mLastScore = 0;
    mSpare7 = 0;
    mLevelsSolvedThisRun = 0;
    mSpare12 = 0;
}
