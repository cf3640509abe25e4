// The sound manager over the loopback device: "sounds.xml", lists by name, routing of requests,
// volume groups and pausing on focus loss.

#include <tinyxml.h>

#include "app/missing_names.h"
#include "app/settings.h"
#include "app/user_info.h"
#include "app/xml_reader.h"
#include "media/sound_test_support.h"

namespace sound_test {
namespace {

// Each child element name becomes one list: music and music1 become music lists, sound and voice
// become sound lists, and the tests expect "other" to become none. "both" sits in two lists for
// the routing test, and "later" carries a one-second delay for the stop test.
const char* const kSoundsXml = R"(<sounds>
  <music id="mainmenu" name="theme"/>
  <sound id="click" name="click" volume="0.5"/>
  <music1 id="level1" name="theme"/>
  <voice id="hello" name="voice"/>
  <music1 id="level2" name="theme2"/>
  <other id="stray" name="click"/>
  <sound id="both" name="click"/>
  <voice id="both" name="voice"/>
  <sound id="later" name="click" delay="1"/>
</sounds>
)";

class SoundManagerTest : public SoundTest {
protected:
    // Each test gets freshly written assets and a new manager loaded from them. Tests that need
    // other contents rewrite the file and build their own manager.
    void SetUp() override {
        SoundTest::SetUp();
        // Every name used by the XML and by the stage lists, including "drip", gets a two-second
        // tone, so no entry fails for want of a file.
        for (const char* name : {"theme", "theme2", "click", "voice", "drip"}) {
            WriteSound(name, MakeTone(2.0));
        }
        ASSERT_TRUE(harness::WriteFile("assets/sounds.xml", kSoundsXml));
        mManager = TSoundManager::CreateInstance(false);
        // The file was written as assets/sounds.xml but is loaded by its bare name, so Load looks
        // inside the assets folder.
        mManager->Load("sounds.xml");
    }

    // Keeps the entries' order, so the expectations check the order as well as the content.
    static std::vector<std::string> Ids(const TPlayList* list) {
        std::vector<std::string> ids;
        for (const TSoundInfoPtr& entry : list->GetEntries()) {
            ids.push_back(entry->GetId());
        }
        return ids;
    }

    // Dereferences the list without a check, so it is only called with list names that are known
    // to exist.
    TSoundInfoPtr SoundEntry(const char* list, const char* id) const {
        return mManager->FindSoundList(list)->FindById(id);
    }

    // Adds the stage list "stage" with the entries "drip" and "click", not loaded.
    void AddStageList() {
        // mStage is reused by several tests and by each round of a loop. Clear drops the previous
        // tree before the new text is parsed.
        mStage.Clear();
        // This "click" shares its id with the one in the list "sound", so the routing test can
        // tell which list served a request.
        mStage.Parse("<stage><sound id='drip' name='drip'/><sound id='click' name='drip'/></stage>");
        // false leaves the sounds unloaded until LoadSounds is called, and 0 puts the list in the
        // same group as "sound".
        mManager->AddSoundList("stage", mStage.RootElement(), "sound", false, 0);
    }

    // Music misses such as "mainmenu" and "nomusic" are also expected under the kind "sound", so
    // one counter serves both request types.
    static int MissingCount(const std::string& id) {
        int count = 0;
        for (const TMissingName& missing : GetMissingNames()) {
            count += missing.kind == "sound" && missing.name == id ? 1 : 0;
        }
        return count;
    }

    // Reassigned by the tests that build a fresh manager for each case.
    TSoundManager* mManager = nullptr;
    TiXmlDocument mStage;
};

TEST_F(SoundManagerTest, LoadsTheFourListsInDocumentOrderAndOpensThem) {
    struct Case {
        const char* list;
        bool music;
        std::vector<std::string> ids;
        int group;
    };
    // The group of a music list is never checked; -1 only fills the field. music1 gathers level1
    // and level2 even though a voice entry lies between them in the file.
    const Case cases[] = {
        {"music", true, {"mainmenu"}, -1},
        {"music1", true, {"level1", "level2"}, -1},
        {"sound", false, {"click", "both", "later"}, 0},
        {"voice", false, {"hello", "both"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const TPlayList* list =
            c.music ? static_cast<const TPlayList*>(mManager->FindMusicList(c.list)) : mManager->FindSoundList(c.list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Ids(list), c.ids);
        EXPECT_TRUE(list->IsLoaded());
        for (const TSoundInfoPtr& entry : list->GetEntries()) {
            // A nonzero handle on every entry shows that Load also opened the lists, not just
            // parsed them.
            EXPECT_NE(entry->GetHandle(), 0u) << entry->GetId();
        }
        if (!c.music) {
            EXPECT_EQ(mManager->FindSoundList(c.list)->GetGroup(), c.group);
        }
    }
    EXPECT_EQ(mManager->FindSoundList("other"), nullptr);
    // Lookup is case-sensitive: "Sound" does not find the list "sound".
    EXPECT_EQ(mManager->FindSoundList("Sound"), nullptr);
    EXPECT_EQ(GetXmlRootWalkers(), 0);
}

TEST_F(SoundManagerTest, MissingOrBrokenFileLoadsNothingAndRequestsStaySilent) {
    // nullptr stands for a missing file. The second text is XML cut off inside its first element.
    const char* const files[] = {nullptr, "<sounds><sound id='click' name='click'"};
    for (const char* text : files) {
        SCOPED_TRACE(text != nullptr ? "broken" : "missing");
        // The remove must succeed in every round. It does because SetUp wrote the file and the end
        // of each round writes it back.
        ASSERT_EQ(std::remove("assets/sounds.xml"), 0);
        if (text != nullptr) {
            ASSERT_TRUE(harness::WriteFile("assets/sounds.xml", text));
        }
        mManager = TSoundManager::CreateInstance(false);
        mManager->Load("sounds.xml");
        EXPECT_EQ(mManager->FindSoundList("sound"), nullptr);
        EXPECT_EQ(mManager->FindMusicList("music"), nullptr);
        // With no list at all, a request finds nothing to play and is told as a name no list has.
        ClearMissingNames();
        mManager->PlaySound("click");
        mManager->PlayMusic("mainmenu");
        mManager->Update(0.1f);
        EXPECT_EQ(MissingCount("click"), 1);
        EXPECT_EQ(MissingCount("mainmenu"), 1);
        ASSERT_TRUE(harness::WriteFile("assets/sounds.xml", kSoundsXml));
    }
}

TEST_F(SoundManagerTest, SoundIdInSeveralListsPlaysFromTheFirstLoadedListByName) {
    // "both" is in "sound" and in "voice"; "sound" comes first by name, so it wins.
    mManager->PlaySound("both");
    EXPECT_TRUE(SoundEntry("sound", "both")->IsPlaying());
    EXPECT_FALSE(SoundEntry("voice", "both")->IsPlaying());

    // "stage" comes before "sound" by name, but is asked only once it is loaded.
    AddStageList();
    mManager->PlaySound("click");
    EXPECT_TRUE(SoundEntry("sound", "click")->IsPlaying());
    // The stage's own "click" stays silent because its list is not loaded yet.
    EXPECT_FALSE(SoundEntry("stage", "click")->IsPlaying());
    mManager->FindSoundList("stage")->LoadSounds();
    // "drip" exists only in "stage", so it can play only once that list is loaded.
    mManager->PlaySound("drip");
    EXPECT_TRUE(mManager->IsSoundPlaying("drip"));
}

TEST_F(SoundManagerTest, UnknownSoundIsReportedOnceAndAnUnloadedOneNever) {
    AddStageList();
    struct Case {
        const char* id;
        int reports;
    };
    // "nope" is reported once despite two requests. "drip" is known to the unloaded stage list and
    // is never reported. The empty id is ignored altogether.
    const Case cases[] = {{"nope", 1}, {"drip", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mManager->PlaySound(c.id);
        mManager->PlaySound(c.id);
        EXPECT_EQ(MissingCount(c.id), c.reports);
        // The log line follows the same once-only rule as the missing-name report.
        EXPECT_EQ(CountLogLines(std::string("sound not found ") + c.id), c.reports);
    }
    mManager->PlayMusic("nomusic");
    EXPECT_EQ(MissingCount("nomusic"), 1);
}

TEST_F(SoundManagerTest, StopSoundEndsThePlayAndAWaitingRequest) {
    mManager->PlaySound("click");
    mManager->StopSound("click");
    EXPECT_FALSE(mManager->IsSoundPlaying("click"));

    // "later" waits one second. At 0.5 s it is still pending when the stop arrives, and the extra
    // 1.0 s shows it never starts.
    mManager->PlaySound("later");
    mManager->Update(0.5f);
    mManager->StopSound("later");
    mManager->Update(1.0f);
    EXPECT_FALSE(mManager->IsSoundPlaying("later"));
}

TEST_F(SoundManagerTest, GroupVolumesAreClampedForListsAndRememberedAsGiven) {
    struct Case {
        const char* name;
        void (*change)(TSoundManager&);
        float sound; // volume of the list "sound" after the change
        float voice; // of "voice"
        float music; // of "music"
        float laterGroup0;
        float laterGroup1;
    };
    // The first case shows 1.5 clamped to 1. The group 2 case touches no existing list, yet a
    // group-1 list added afterwards is expected to take 0.4. The last case shows -0.5 on music
    // clamped to 0.
    const Case cases[] = {
        {"effects above 1", [](TSoundManager& m) { m.SetGroupVolume(1.5f, 0); }, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {"effects", [](TSoundManager& m) { m.SetGroupVolume(0.25f, 0); }, 0.25f, 1.0f, 1.0f, 0.25f, 1.0f},
        {"voice", [](TSoundManager& m) { m.SetGroupVolume(0.3f, 1); }, 1.0f, 0.3f, 1.0f, 1.0f, 0.3f},
        {"group 2: no list, but the voice volume", [](TSoundManager& m) { m.SetGroupVolume(0.4f, 2); }, 1.0f, 1.0f,
         1.0f, 1.0f, 0.4f},
        {"music below 0", [](TSoundManager& m) { m.SetMusicVolume(-0.5f); }, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case keeps one case's volumes from leaking into the next.
        mManager = TSoundManager::CreateInstance(false);
        mManager->Load("sounds.xml");
        mManager->PlaySound("click");
        c.change(*mManager);
        EXPECT_FLOAT_EQ(mManager->FindSoundList("sound")->GetVolume(), c.sound);
        EXPECT_FLOAT_EQ(mManager->FindSoundList("voice")->GetVolume(), c.voice);
        EXPECT_FLOAT_EQ(mManager->FindMusicList("music")->GetVolume(), c.music);
        // The source gain is the entry's own 0.5 times the list volume. For example, the 0.25 case
        // expects 0.125.
        EXPECT_FLOAT_EQ(SourceGain(SoundEntry("sound", "click")->GetPlayId()), 0.5f * c.sound);

        mStage.Clear();
        mStage.Parse("<stage><sound id='drip' name='drip'/></stage>");
        // The same stage tree is added under two names, in groups 0 and 1, to read each group's
        // volume as a later list receives it.
        mManager->AddSoundList("effects2", mStage.RootElement(), "sound", false, 0);
        mManager->AddSoundList("voices2", mStage.RootElement(), "sound", false, 1);
        EXPECT_FLOAT_EQ(mManager->FindSoundList("effects2")->GetVolume(), c.laterGroup0);
        EXPECT_FLOAT_EQ(mManager->FindSoundList("voices2")->GetVolume(), c.laterGroup1);
    }
}

// Sound lists and music lists are kept apart: a stage's sound list under a music list's name keeps its
// sounds and leaves the music alone.
TEST_F(SoundManagerTest, StageListUnderAMusicListsNameKeepsItsSounds) {
    mStage.Parse("<stage><sound id='drip' name='drip'/></stage>");
    for (const char* name : {"music", "music1"}) {
        SCOPED_TRACE(name);
        // The stage list is filed among the sound lists even under a music list's name.
        mManager->AddSoundList(name, mStage.RootElement(), "sound", false, 0);
        TSoundPlayList* list = mManager->FindSoundList(name);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Ids(list), std::vector<std::string>{"drip"});
        // Loaded so that "drip" can be found at the end of the test.
        list->LoadSounds();
    }
    EXPECT_EQ(Ids(mManager->FindMusicList("music")), (std::vector<std::string>{"mainmenu"}));
    EXPECT_EQ(Ids(mManager->FindMusicList("music1")), (std::vector<std::string>{"level1", "level2"}));
    mManager->PlaySound("drip");
    EXPECT_TRUE(mManager->IsSoundPlaying("drip"));
    EXPECT_EQ(MissingCount("drip"), 0);
}

TEST_F(SoundManagerTest, ListAddedUnderATakenNameReplacesTheOldOneAndAnEmptyNameNothing) {
    AddStageList();
    mManager->FindSoundList("stage")->LoadSounds();
    mManager->PlaySound("drip");
    mStage.Clear();
    mStage.Parse("<stage><sound id='rain' name='drip'/></stage>");
    // true adds the replacement already loaded. The old "drip" list had one of its sounds playing.
    mManager->AddSoundList("stage", mStage.RootElement(), "sound", true, 0);
    // An empty name is expected to add no list at all.
    mManager->AddSoundList("", mStage.RootElement(), "sound", true, 0);

    EXPECT_EQ(Ids(mManager->FindSoundList("stage")), std::vector<std::string>{"rain"});
    EXPECT_EQ(mManager->FindSoundList(""), nullptr);
    // The old list's streams went with it.
    EXPECT_FALSE(mManager->IsSoundPlaying("drip"));
    EXPECT_TRUE(IsSilent(RenderWithUpdates(0.2)));
}

TEST_F(SoundManagerTest, MusicIsPlayedByIdOrByListAndStopsWithAFade) {
    // An unknown list name starts nothing.
    mManager->StartMusicList("nothing", false);
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());

    // Starting a list plays its first entry, level1.
    mManager->StartMusicList("music1", false);
    EXPECT_TRUE(mManager->IsMusicPlaying("level1"));
    // Playing an id from another list replaces the current music, so level2 never starts.
    mManager->PlayMusic("mainmenu");
    EXPECT_TRUE(mManager->IsMusicPlaying("mainmenu"));
    EXPECT_FALSE(mManager->IsMusicPlaying("level2"));

    mManager->Update(5.0f);
    mManager->StopMusic();
    // The fade lasts longer than 2.5 s and is over within 5 s of the stop.
    mManager->Update(2.5f);
    EXPECT_TRUE(mManager->IsAnyMusicPlaying());
    mManager->Update(2.5f);
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
}

TEST_F(SoundManagerTest, FocusLossPausesEverythingAndRegainResumesOnlyWhatWasPaused) {
    mManager->PlaySound("click");
    mManager->PlayMusic("mainmenu");
    mManager->Update(5.0f);
    // Rendering lets the sources advance before the pause.
    RenderWithUpdates(0.3);

    // true is the loss of focus; false, below, is the regain.
    mManager->PauseAll(true);
    EXPECT_TRUE(SoundEntry("sound", "click")->IsPaused());
    EXPECT_TRUE(mManager->FindMusicList("music")->GetCurrent()->IsPaused());
    EXPECT_TRUE(IsSilent(RenderWithUpdates(0.3)));

    // A sound started while the window has no focus plays, and the resume leaves it alone.
    mManager->PlaySound("hello");
    RenderWithUpdates(0.2);
    uint32_t hello = SoundEntry("voice", "hello")->GetPlayId();
    ALint helloOffset = SourceInt(hello, AL_SAMPLE_OFFSET);
    // An advanced offset proves "hello" played while everything else was paused.
    ASSERT_GT(helloOffset, 8000);
    mManager->PauseAll(false);
    // The offset did not go back, so the regain did not restart "hello".
    EXPECT_GE(SourceInt(hello, AL_SAMPLE_OFFSET), helloOffset);
    EXPECT_TRUE(SoundEntry("sound", "click")->IsPlaying());
    EXPECT_TRUE(mManager->IsMusicPlaying("mainmenu"));
    // Audible again: the paused click and music resumed.
    EXPECT_GT(Rms(RenderWithUpdates(0.2)), 3000.0);

    // A second regain, with no loss in between, restarts nothing either.
    helloOffset = SourceInt(hello, AL_SAMPLE_OFFSET);
    ASSERT_GT(helloOffset, 1000);
    mManager->PauseAll(false);
    EXPECT_GE(SourceInt(hello, AL_SAMPLE_OFFSET), helloOffset);
}

TEST_F(SoundManagerTest, PlaySoundShortcutsGoThroughTheManager) {
    // An empty name plays nothing and reports nothing.
    PlaySoundIfNamed("");
    EXPECT_TRUE(GetMissingNames().empty());
    PlaySoundIfNamed("hello");
    EXPECT_TRUE(mManager->IsSoundPlaying("hello"));
    PlaySoundByName("click");
    EXPECT_TRUE(mManager->IsSoundPlaying("click"));
    PlaySoundByName("nope");
    EXPECT_EQ(MissingCount("nope"), 1);
}

TEST_F(SoundManagerTest, ProfileVolumesReachTheListsWhenAProfileIsApplied) {
    TUserInfo* profile = TUserInfo::Get();
    profile->SetMusicVolume(0.2f);
    profile->SetGroupVolume(0, 0.6f);
    // 1.4 is expected to reach the voice list clamped to 1.0.
    profile->SetGroupVolume(1, 1.4f);
    profile->SetGroupVolume(2, 0.1f);
    ApplyProfileVolumes();
    // The lists keep the volumes they were given, so resetting the profile afterwards does not
    // undo them.
    profile->Reset();

    EXPECT_FLOAT_EQ(mManager->FindMusicList("music")->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(mManager->FindMusicList("music1")->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(mManager->FindSoundList("sound")->GetVolume(), 0.6f);
    EXPECT_FLOAT_EQ(mManager->FindSoundList("voice")->GetVolume(), 1.0f);
    AddStageList();
    // A list added after the profile was applied takes its group's volume, 0.6.
    EXPECT_FLOAT_EQ(mManager->FindSoundList("stage")->GetVolume(), 0.6f);
}

// Shutdown before any sound call: the system it makes on the way is gone again with the manager.
TEST(SoundShutdownTest, DestroyingWithNothingBuiltLeavesNothingBehind) {
    // The only system involved is the one created on the way, and the manager takes it down with
    // itself.
    TSoundManager::DestroyInstance();
    ASSERT_FALSE(TOpenAlSystem::HasInstance());
    // A second destroy with nothing left is expected to be harmless.
    TSoundManager::DestroyInstance();
    EXPECT_EQ(TSoundManager::FindInstance(), nullptr);
    EXPECT_FALSE(TOpenAlSystem::HasInstance());
}

} // namespace
} // namespace sound_test
