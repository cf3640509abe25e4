#pragma once
// What a process exit takes away of the game's saved state in memory, for tests that start the game's
// readers again as a new process would.

#include "app/settings.h"
#include "app/user_info.h"
#include "data/rewards.h"
#include "data/user_records.h"

inline void ForgetGameStateAsAnExitWould() {
    TSettings::Release();
    TUserInfo::Release();
    ClearRewards();
    TRewardConnector::Get() = TRewardConnector();
    GetProfileDifficulty() = TBaseMosaicSettings();
}
