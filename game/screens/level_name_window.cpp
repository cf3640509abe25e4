/*
 * Fills the level intro window's labels: a caption with the stage and level numbers, the game type
 * text, and one description for each star place. The constructor looks each label up once by name.
 * Setup then writes them, and any label the file lacks stays null and is skipped.
 */
#include "level_name_window.h"

#include "app/string_utils.h"
#include "app/user_info.h"
#include "controller/controller_windows.h"
#include "data/level_info.h"
#include "data/stars.h"
#include "graphics/terms.h"
#include "windows/text_label.h"

namespace {

// Yields null when no child has that name or the child is not a text label, so each caller checks
// before use.
TSimpleTextImage* FindLabel(TMyWindow& window, const std::string& name) {
    return dynamic_cast<TSimpleTextImage*>(window.FindChildByName(name));
}

std::string TermOrKey(const std::string& key) {
    return TTerms::GetInstance()->GetText(key);
}

} // namespace

TLevelNameWindow::TLevelNameWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, kFile) {
    mId = kLevelIntroId;
    mCaption = FindLabel(*this, "levelname_stage");
    mGameType = FindLabel(*this, "levelname_gametype");
    // Looks up star1_desc up to the last place. A missing label still takes its slot as null, so
    // slot i stays paired with the level's key i in FillStars.
    for (int n = 1; n <= kStarLabels; ++n) {
        mStarLabels.push_back(FindLabel(*this, "star" + std::to_string(n) + "_desc"));
    }
}

void TLevelNameWindow::Setup(int stageNumber, int levelNumber, const std::string& gameTypeKey,
                             const TLevelInfoMosaic& level, const TLevelStatistics& statistics) {
    if (mCaption != nullptr) {
        // Stage 2, level 5 reads as the Stage term, then 2-, then the Level term, then 5.
        mCaption->SetText(FormatString("%s %d-%s %d", TermOrKey("Stage").c_str(), stageNumber,
                                       TermOrKey("Level").c_str(), levelNumber));
    }
    if (mGameType != nullptr) {
        mGameType->SetTextKey(gameTypeKey);
        mGameType->RefreshText();
    }
    FillStars(level, statistics);
}

// Only a full set of three places is shown; an unknown key leaves its label as the file wrote it. The
// group is the one the level's result is judged by, so the intro promises what the results count.
void TLevelNameWindow::FillStars(const TLevelInfoMosaic& level, const TLevelStatistics& statistics) {
    const std::vector<std::string>& keys = level.GetStarKeys(JudgedStarGroup(TUserInfo::Get()->GetDifficultyChoice()));
    if (static_cast<int>(keys.size()) != kStarLabels) {
        return;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const TMosaicStar* star = FindMosaicStar(keys[i]);
        if (star == nullptr || mStarLabels[i] == nullptr) {
            continue;
        }
        std::wstring text;
        // The description is built as a wide string from the player's statistics and converted to
        // UTF-8 for the label.
        star->GetDescription(statistics, text);
        mStarLabels[i]->SetText(ToUtf8(text));
    }
}
