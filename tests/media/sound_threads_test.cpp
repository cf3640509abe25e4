// The real audio thread on the default (null output) device: the main thread plays, stops, pauses
// and changes volumes while the thread streams. These tests check safety, not timing.

#include <SDL.h>

#include <chrono>

#include "harness/load_timing.h"
#include "media/sound_test_support.h"

namespace sound_test {
namespace {

// loop="-1" plays without end, and "twice" repeats. "line" uses the four-second file so it is
// still playing when stopped.
const char* const kThreadSoundsXml = R"(<sounds>
  <music id="theme" name="long"/>
  <sound id="loop" name="loop" loop="-1"/>
  <sound id="blip" name="short"/>
  <sound id="twice" name="short" loop="2"/>
  <voice id="line" name="long"/>
</sounds>
)";

class AudioThreadTest : public testing::Test {
protected:
    void SetUp() override {
        mAssets = std::make_unique<TAssetsRoot>();
        ASSERT_TRUE(mAssets->IsReady());
        ASSERT_TRUE(WriteOggVorbis("assets/loop.ogg", MakeTone(0.4)));
        ASSERT_TRUE(WriteOggVorbis("assets/short.ogg", MakeTone(0.2, 660.0, 1)));
        ASSERT_TRUE(WriteOggVorbis("assets/long.ogg", MakeTone(4.0)));
        ASSERT_TRUE(harness::WriteFile("assets/sounds.xml", kThreadSoundsXml));
    }

    // Destroying the manager here means the audio thread is joined even when an assertion ends the
    // test early.
    void TearDown() override { TSoundManager::DestroyInstance(); }

    // Waits for a condition with a generous limit, running the game's frame update meanwhile.
    static bool PollFor(TSoundManager* manager, bool (*condition)(TSoundManager*)) {
        // 500 tries of 10 ms give about five seconds. The check after the loop covers the last
        // update.
        for (int i = 0; i < 500; ++i) {
            if (condition(manager)) {
                return true;
            }
            SDL_Delay(10);
            manager->Update(0.01f);
        }
        return condition(manager);
    }

    // Times the whole destroy, including the thread's join, and reports it against a 2 s budget.
    static double SecondsToDestroy() {
        auto start = std::chrono::steady_clock::now();
        TSoundManager::DestroyInstance();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        harness::ReportCost("audio thread's join, wall", seconds, 2.0, "s");
        return seconds;
    }

    std::unique_ptr<TAssetsRoot> mAssets;
};

TEST_F(AudioThreadTest, MainThreadRequestsWhileTheThreadStreams) {
    TSoundManager* manager = TSoundManager::GetInstance();
    ASSERT_TRUE(TOpenAlSystem::GetInstance()->HasDevice());
    manager->Load("sounds.xml");
    manager->PlaySound("loop");
    manager->PlayMusic("theme");

    TOpenAlSystem* system = TOpenAlSystem::GetInstance();
    // 150 rounds of 10 ms give about 1.5 s of requests racing the streaming thread.
    for (int i = 0; i < 150; ++i) {
        manager->PlaySound(i % 2 == 0 ? "blip" : "twice");
        manager->SetGroupVolume(static_cast<float>(i % 10) / 10.0f, i % 2);
        manager->SetMusicVolume(static_cast<float>(i % 7) / 7.0f);
        // Every 15 rounds a voice starts and everything is paused. Five rounds later it resumes,
        // and the voice is stopped.
        if (i % 15 == 0) {
            manager->PlaySound("line");
            manager->PauseAll(true);
        }
        if (i % 15 == 5) {
            manager->PauseAll(false);
            manager->StopSound("line");
        }
        if (i % 25 == 0) {
            // The system is used directly here, closing a stream right after starting it while the
            // thread may still be reading it.
            uint32_t handle = system->OpenStream("assets/short.ogg");
            system->Play(handle, false, 0.5f);
            system->CloseStream(handle);
        }
        manager->Update(0.01f);
        SDL_Delay(10);
    }
    // Ends with nothing paused and the short sounds stopped, so the checks below see only "loop".
    manager->PauseAll(false);
    manager->StopSound("blip");
    manager->StopSound("twice");

    // 1.5 s and more than three times its length later, the endless loop plays on.
    EXPECT_TRUE(manager->IsSoundPlaying("loop"));
    manager->PlaySound("blip");
    EXPECT_TRUE(PollFor(manager, [](TSoundManager* m) { return !m->IsSoundPlaying("blip"); }));
    // One pass and one 100 ms delay at most, with a wide margin.
    EXPECT_LT(SecondsToDestroy(), 2.0);
    EXPECT_FALSE(TOpenAlSystem::HasInstance());
}

TEST_F(AudioThreadTest, WithoutADeviceTheThreadRunsAndJoins) {
    // Made without a device before the manager, so the manager finds this system instead of
    // creating one.
    TOpenAlSystem::CreateInstance(nullptr, nullptr);
    TSoundManager* manager = TSoundManager::GetInstance();
    manager->Load("sounds.xml");
    for (int i = 0; i < 20; ++i) {
        manager->PlaySound("blip");
        manager->PlayMusic("theme");
        manager->SetGroupVolume(0.5f, 0);
        manager->PauseAll(i % 2 == 0);
        manager->Update(0.01f);
        SDL_Delay(10);
    }
    // Without a device nothing ever counts as playing, yet every call and the join still complete.
    EXPECT_FALSE(manager->IsSoundPlaying("blip"));
    EXPECT_FALSE(manager->IsAnyMusicPlaying());
    EXPECT_LT(SecondsToDestroy(), 2.0);
}

} // namespace
} // namespace sound_test
