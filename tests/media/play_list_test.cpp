// Sound entries and play lists over the loopback device: repeats, delays, volumes, and the music
// list's fades, queue and track order. Time is stepped by the test.

#include <algorithm>
#include <set>

#include <tinyxml.h>

#include "media/music_play_list.h"
#include "media/play_list.h"
#include "media/sound_test_support.h"

namespace sound_test {
namespace {

// Counts end reports, so a test can see how many a sound gives and when.
class FinishCounter : public TSoundInfoListener {
public:
    void OnSoundFinished() override { ++count; }
    int count = 0;
};

// Adds to the shared sound fixture a document that test lists are parsed from, a stepping helper
// and a counter of sound starts in mixed output.
class PlayListTest : public SoundTest {
protected:
    // Parses a document in place of the last one and returns its root.
    TiXmlElement* Parse(const char* text) {
        // Clearing first frees the previous document's elements, so a root from an earlier call
        // must not be used after the next one.
        mDocument.Clear();
        mDocument.Parse(text);
        return mDocument.RootElement();
    }

    // One step of the game as it runs: output mixed, the audio thread's pass, the frame's update.
    std::vector<int16_t> Step(TPlayList& list, float dt) {
        // The frame count is dt times the sample rate, rounded; with 441 frames in 10 ms, a 0.1 s
        // step mixes 4410 frames. Mixing comes first so the audio pass sees what the samples
        // finished, and the list then reacts to it.
        std::vector<int16_t> out = mLoopback.Render(static_cast<int>(std::lround(dt * kRate)));
        mSystem->Update();
        list.Update(dt);
        return out;
    }

    // Starts of sound in the output: silent 10 ms windows followed by loud ones.
    static int CountStarts(const std::vector<int16_t>& stereo) {
        // Samples are interleaved stereo, so frame f starts at sample 2f. A start is a window with
        // RMS above 1000 after a quiet one, or first of all; a partial trailing window is ignored.
        int starts = 0;
        bool loud = false;
        for (size_t f = 0; f + 441 <= stereo.size() / 2; f += 441) {
            bool now = Rms(stereo, f * 2, (f + 441) * 2) > 1000.0;
            starts += now && !loud ? 1 : 0;
            loud = now;
        }
        return starts;
    }

    TiXmlDocument mDocument;
};

TEST_F(PlayListTest, EntryReadsItsAttributes) {
    struct Case {
        const char* xml;
        const char* id;
        int loop;
        float volume;
        float delay;
        bool streamed;
        const char* path;
    };
    const Case cases[] = {
        {"<sound id='click' name='ui/click' loop='3' volume='0.5' delay='1.5' streamed='false'/>", "click", 3, 0.5f,
         1.5f, false, "assets/ui/click.ogg"},
        {"<sound/>", "", 1, 1.0f, 0.0f, true, "assets/.ogg"},
        {"<sound id='wind' name='wind' loop='-1' streamed='1'/>", "wind", -1, 1.0f, 0.0f, true, "assets/wind.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // Omitted attributes give loop 1, volume 1, delay 0 and streamed, and the path is
        // "assets/" + name + ".ogg", hence "assets/.ogg" for no name; no handle is held until
        // loaded.
        TSoundInfoPtr entry = TAlSoundInfo::Create(Parse(c.xml), false);
        EXPECT_EQ(entry->GetId(), c.id);
        EXPECT_EQ(entry->GetLoop(), c.loop);
        EXPECT_FLOAT_EQ(entry->GetBaseVolume(), c.volume);
        EXPECT_FLOAT_EQ(entry->GetDelay(), c.delay);
        EXPECT_EQ(entry->IsStreamed(), c.streamed);
        EXPECT_EQ(entry->GetPath(), c.path);
        EXPECT_EQ(entry->GetHandle(), 0u);
    }
}

TEST_F(PlayListTest, RepeatCountGivesThatManyPlaysInARowThenOneReport) {
    // 0.25 s ends inside a 0.1 s step, so each new play follows a short silence.
    WriteSound("beep", MakeTone(0.25));
    struct Case {
        const char* loop;
        int plays;
    };
    // loop 0 and loop 1 both give a single play; 3 gives three separate starts.
    const Case cases[] = {{"0", 1}, {"1", 1}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        std::string xml = std::string("<list><sound id='beep' name='beep' loop='") + c.loop + "'/></list>";
        TSoundPlayList list(Parse(xml.c_str()), "sound", true, 0);
        TSoundInfoPtr entry = list.FindById("beep");
        FinishCounter finished;
        entry->SetListener(&finished);

        ASSERT_TRUE(list.Play("beep"));
        std::vector<int16_t> out;
        // Fifteen 0.1 s steps give 1.5 s, enough for three 0.25 s plays with their gaps and the
        // end report.
        for (int i = 0; i < 15; ++i) {
            std::vector<int16_t> part = Step(list, 0.1f);
            out.insert(out.end(), part.begin(), part.end());
        }
        EXPECT_EQ(CountStarts(out), c.plays);
        // One report after the last repeat, not one per play.
        EXPECT_EQ(finished.count, 1);
        EXPECT_FALSE(list.IsPlaying("beep"));
    }
}

TEST_F(PlayListTest, EndlessLoopPlaysOnWithoutReporting) {
    // The 0.6 s tone loops with no quiet window between plays, so 1.5 s of output counts a single
    // start and never a report.
    WriteSound("hum", MakeTone(0.6));
    TSoundPlayList list(Parse("<list><sound id='hum' name='hum' loop='-1'/></list>"), "sound", true, 0);
    FinishCounter finished;
    list.FindById("hum")->SetListener(&finished);
    list.Play("hum");
    std::vector<int16_t> out;
    for (int i = 0; i < 15; ++i) {
        std::vector<int16_t> part = Step(list, 0.1f);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(CountStarts(out), 1);
    EXPECT_EQ(finished.count, 0);
    EXPECT_TRUE(list.IsPlaying("hum"));
}

TEST_F(PlayListTest, DelayedRequestStartsAfterItsDelayAndAgainRestartsTheWait) {
    WriteSound("gong", MakeTone(1.0));
    TSoundPlayList list(Parse("<list><sound id='gong' name='gong' delay='2.5'/></list>"), "sound", true, 0);
    list.Play("gong");
    // Nine steps of 0.25 s reach 2.25 s, short of the 2.5 s delay.
    for (int i = 0; i < 9; ++i) {
        list.Update(0.25f);
    }
    EXPECT_FALSE(list.IsPlaying("gong"));
    list.Play("gong"); // at 2.25 s: the wait starts over
    // After the second request nine steps again stay short; only the tenth, at 2.5 s since that
    // request, starts the sound, which proves the wait restarted.
    for (int i = 0; i < 9; ++i) {
        list.Update(0.25f);
    }
    EXPECT_FALSE(list.IsPlaying("gong"));
    list.Update(0.25f);
    EXPECT_TRUE(list.IsPlaying("gong"));
}

TEST_F(PlayListTest, StoppedOrUnloadedDelayedRequestNeverStarts) {
    WriteSound("gong", MakeTone(1.0));
    struct Case {
        const char* name;
        void (*cancel)(TSoundPlayList&);
    };
    const Case cases[] = {
        {"entry stop", [](TSoundPlayList& list) { list.FindById("gong")->Stop(); }},
        {"list stop", [](TSoundPlayList& list) { list.Stop(); }},
        {"unload, then load again",
         [](TSoundPlayList& list) {
             list.UnloadSounds();
             list.LoadSounds();
         }},
    };
    // Each case cancels one second into the 2.5 s wait; five more seconds carry well past the old
    // deadline.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSoundPlayList list(Parse("<list><sound id='gong' name='gong' delay='2.5'/></list>"), "sound", true, 0);
        list.Play("gong");
        list.Update(1.0f);
        c.cancel(list);
        for (int i = 0; i < 5; ++i) {
            list.Update(1.0f);
            EXPECT_FALSE(list.IsPlaying("gong")) << "after " << 2 + i << " s";
        }
    }
}

TEST_F(PlayListTest, VolumeTimesBaseVolumeIsTheGainNowOrAtTheNextPlay) {
    WriteSound("tone", MakeTone(1.0));
    struct Case {
        float volume;
        float gain;
    };
    // The gain is the list volume times the base volume 0.8, with the list volume held within
    // 0..1: 0.5 gives 0.4, 1.5 gives 0.8, -0.5 gives 0.
    const Case cases[] = {{0.5f, 0.4f}, {1.5f, 0.8f}, {-0.5f, 0.0f}, {1.0f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        TSoundPlayList playing(Parse("<list><sound id='tone' name='tone' volume='0.8'/></list>"), "sound", true, 0);
        playing.Play("tone");
        // A change while playing must reach the playing source at once; the second list sets the
        // volume before playing, so it must apply at the next play.
        playing.SetVolume(c.volume);
        EXPECT_FLOAT_EQ(SourceGain(playing.FindById("tone")->GetPlayId()), c.gain);
        playing.Stop();

        TSoundPlayList later(Parse("<list><sound id='tone' name='tone' volume='0.8'/></list>"), "sound", true, 0);
        later.SetVolume(c.volume);
        later.Play("tone");
        EXPECT_FLOAT_EQ(SourceGain(later.FindById("tone")->GetPlayId()), c.gain);
    }
}

// OpenAL refuses a gain below 0 or not finite and would play such a sound at full gain: the base volume is
// held within 0..16 where it is read, with a log line, and a delay within eleven days.
TEST_F(PlayListTest, BaseVolumeAndDelayOutsideTheirRangeAreHeld) {
    WriteSound("tone", MakeTone(1.0));
    // Gains are expected at list volume 1, so each equals the held base volume; 1e30 is held at 16
    // and an infinite delay at 1e6 s.
    const struct {
        const char* attributes;
        float gain;
        float delay;
        const char* line;
    } cases[] = {
        {"volume='-0.8'", 0.0f, 0.0f, "sound tone: volume -0.8 held at 0"},
        {"volume='nan'", 0.0f, 0.0f, "sound tone: volume nan held at 0"},
        {"volume='1e30'", 16.0f, 0.0f, "sound tone: volume 1e+30 held at 16"},
        {"volume='0.6' delay='inf'", 0.6f, 1e6f, "sound tone: delay inf held at 1e+06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string xml = std::string("<list><sound id='tone' name='tone' ") + c.attributes + "/></list>";
        TSoundPlayList list(Parse(xml.c_str()), "sound", true, 0);
        TSoundInfoPtr entry = list.FindById("tone");
        // The log line is written when the list reads its entries, before anything plays.
        EXPECT_TRUE(harness::LogContains(c.line));
        EXPECT_FLOAT_EQ(entry->GetDelay(), c.delay);
        list.SetVolume(1.0f);
        entry->PlayNow();
        EXPECT_FLOAT_EQ(SourceGain(entry->GetPlayId()), c.gain);
        list.Stop();
    }
}

TEST_F(PlayListTest, EntryWhoseSourceWentToAnotherSoundLeavesThatSoundAlone) {
    // OpenAL may hand a freed source id to the next sound, so a finished entry still holding that
    // id must stop touching it.
    WriteSound("short", MakeTone(0.2));
    WriteSound("long", MakeTone(3.0));
    TSoundPlayList list(Parse("<list><sound id='short' name='short'/><sound id='long' name='long'/></list>"), "sound",
                        true, 0);
    TSoundInfoPtr shortEntry = list.FindById("short");
    FinishCounter finished;
    shortEntry->SetListener(&finished);
    shortEntry->Play();
    uint32_t oldSource = shortEntry->GetPlayId();
    // Half a second of output outlasts the 0.2 s tone.
    mLoopback.Render(kRate / 2);
    mSystem->Update(); // the audio thread ends the play and frees its source

    TSoundInfoPtr longEntry = list.FindById("long");
    longEntry->Play();
    // Everything after depends on the id being reused, so the test stops here when it is not.
    ASSERT_EQ(longEntry->GetPlayId(), oldSource) << "OpenAL did not hand the freed source out again";

    EXPECT_FALSE(shortEntry->IsPlaying());
    shortEntry->SetVolume(0.1f);
    // Gain 1 is the long sound's own (its base volume 1), so the short entry's volume change did
    // not reach the reused source.
    EXPECT_FLOAT_EQ(SourceGain(oldSource), 1.0f);
    // Its end is reported now, not when the other sound ends.
    shortEntry->Update(0.1f);
    EXPECT_EQ(finished.count, 1);
    shortEntry->Stop();
    EXPECT_TRUE(longEntry->IsPlaying());
}

// One step of a music timeline and the state after it.
struct MusicStep {
    const char* action; // "play <id>", "stop", "pause", "resume" or "update"
    float dt;
    float fade;
    const char* current; // "" when none
    const char* queued;
};

// Three 0.5 s tones listed as a, c, b: list order differs from name order, so "next in the list"
// after a is c, not b.
class MusicListTest : public PlayListTest {
protected:
    void SetUp() override {
        PlayListTest::SetUp();
        for (const char* id : {"a", "b", "c"}) {
            WriteSound(id, MakeTone(0.5));
        }
    }

    std::unique_ptr<TMusicPlayList> MakeList() {
        return std::make_unique<TMusicPlayList>(
            Parse("<sounds><music id='a' name='a'/><music id='c' name='c'/><music id='b' name='b'/></sounds>"),
            "music");
    }

    // Empty for no entry, to compare against the "" of a step.
    static std::string IdOf(const TSoundInfoPtr& entry) { return entry ? entry->GetId() : ""; }

    // Runs the steps with no mixing, so every track plays on for as long as the timeline needs.
    void RunTimeline(TMusicPlayList& list, const std::vector<MusicStep>& steps, float volume) {
        // The source gain is checked only after stop and update steps, as volume times fade: at
        // volume 0.8 and fade 0.5 it must be 0.4.
        list.SetVolume(volume);
        int index = 0;
        for (const MusicStep& step : steps) {
            SCOPED_TRACE(testing::Message() << "step " << index++ << " " << step.action);
            std::string action = step.action;
            if (action.rfind("play ", 0) == 0) {
                EXPECT_TRUE(list.Play(action.substr(5)));
            } else if (action == "stop") {
                list.Stop();
            } else if (action == "pause" || action == "resume") {
                list.Pause(action == "pause");
            } else {
                list.Update(step.dt);
            }
            EXPECT_FLOAT_EQ(list.GetFadeFactor(), step.fade);
            EXPECT_EQ(IdOf(list.GetCurrent()), step.current);
            EXPECT_EQ(IdOf(list.GetQueued()), step.queued);
            if (list.GetCurrent() && action != "resume" && action != "pause" && action.rfind("play", 0) != 0) {
                EXPECT_FLOAT_EQ(SourceGain(list.GetCurrent()->GetPlayId()), volume * step.fade);
            }
        }
    }
};

TEST_F(MusicListTest, FadesInOutAndBackAndHandsOverToTheQueuedTrack) {
    auto list = MakeList();
    // Fades take 5 s end to end: 2.5 s moves the fade by 0.5. Replaying the current track mid
    // fade-out turns it back at the same rate. The 5 s step after queuing c ends the fade-out and
    // hands over to c at fade 0; stop fades out c, then leaves no current track.
    RunTimeline(*list,
                {
                    {"play a", 0, 0.0f, "a", ""},
                    {"update", 2.5f, 0.5f, "a", ""},
                    {"update", 2.5f, 1.0f, "a", ""},
                    {"play b", 0, 1.0f, "a", "b"},
                    {"update", 2.5f, 0.5f, "a", "b"},
                    {"play a", 0, 0.5f, "a", ""}, // back to the current track: fades in over 2.5 s
                    {"update", 1.25f, 0.75f, "a", ""},
                    {"update", 1.25f, 1.0f, "a", ""},
                    {"play b", 0, 1.0f, "a", "b"},
                    {"play c", 0, 1.0f, "a", "c"}, // the later request replaces the queued one
                    {"update", 5.0f, 0.0f, "c", ""},
                    {"update", 5.0f, 1.0f, "c", ""},
                    {"stop", 0, 1.0f, "c", ""},
                    {"update", 2.5f, 0.5f, "c", ""},
                    {"update", 2.5f, 0.0f, "", ""},
                },
                0.8f);
    EXPECT_FALSE(list->FindById("a")->IsPlaying());
    EXPECT_FALSE(list->FindById("c")->IsPlaying());
}

TEST_F(MusicListTest, NewTrackStartsSilentAndAFadeOutFromSilenceStillTakesATenthOfASecond) {
    auto list = MakeList();
    list->Play("a");
    EXPECT_FLOAT_EQ(SourceGain(list->GetCurrent()->GetPlayId()), 0.0f);
    // From fade 0 the fade-out toward the queued track still takes two 0.05 s steps, and the new
    // track starts at 0 and rises at the usual rate.
    RunTimeline(*list,
                {
                    {"play b", 0, 0.0f, "a", "b"},
                    {"update", 0.05f, 0.0f, "a", "b"},
                    {"update", 0.05f, 0.0f, "b", ""},
                    {"update", 2.5f, 0.5f, "b", ""},
                },
                1.0f);
    EXPECT_FALSE(list->FindById("a")->IsPlaying());
    EXPECT_TRUE(list->FindById("b")->IsPlaying());
}

TEST_F(MusicListTest, PausedListKeepsItsFadeAndQueueUntilResumed) {
    auto list = MakeList();
    // While paused the fade does not move (0.5 stays after 5 s); after resuming, the remaining 2.5
    // s ends the fade-out and hands over to b.
    RunTimeline(*list,
                {
                    {"play a", 0, 0.0f, "a", ""},
                    {"update", 5.0f, 1.0f, "a", ""},
                    {"play b", 0, 1.0f, "a", "b"},
                    {"update", 2.5f, 0.5f, "a", "b"},
                    {"pause", 0, 0.5f, "a", "b"},
                    {"update", 5.0f, 0.5f, "a", "b"},
                    {"resume", 0, 0.5f, "a", "b"},
                    {"update", 2.5f, 0.0f, "b", ""},
                },
                1.0f);
}

TEST_F(MusicListTest, PausedTrackIsPausedAtTheSource) {
    auto list = MakeList();
    list->Play("a");
    list->Pause(true);
    EXPECT_TRUE(list->GetCurrent()->IsPaused());
    list->Pause(false);
    EXPECT_TRUE(list->GetCurrent()->IsPlaying());
}

TEST_F(MusicListTest, TrackThatEndsIsFollowedByTheRequestedOneElseByTheNextInTheList) {
    struct Case {
        const char* name;
        const char* request; // "" none, "stop", or a track id
        const char* following;
    };
    const Case cases[] = {
        {"no request: the next of the list", "", "c"},
        {"a track queued while fading out", "b", "b"},
        {"stopped while fading out: silence", "stop", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeList();
        list->Play("a");
        // Update alone mixes nothing, so the fade reaches full while the track's position stays at
        // its start.
        list->Update(5.0f); // full volume; no mixing yet, so the track has not moved
        std::string request = c.request;
        if (request == "stop") {
            list->Stop();
        } else if (!request.empty()) {
            list->Play(request);
        }
        // Seven 0.1 s steps mix 0.7 s: the 0.5 s track ends long before a 5 s fade-out could, so
        // what follows depends on the request, not the fade.
        for (int i = 0; i < 7; ++i) {
            Step(*list, 0.1f); // the 0.5 s track ends while the fade-out is still under way
        }
        EXPECT_EQ(IdOf(list->GetCurrent()), c.following);
        EXPECT_EQ(IdOf(list->GetQueued()), "");
        if (list->GetCurrent()) {
            EXPECT_TRUE(list->GetCurrent()->IsPlaying());
        }
        EXPECT_FALSE(list->FindById("a")->IsPlaying());
    }
}

TEST_F(MusicListTest, LastTrackIsFollowedByTheFirst) {
    auto list = MakeList();
    // b is last in the list order, so its end wraps around to a.
    list->Play("b");
    for (int i = 0; i < 7; ++i) {
        Step(*list, 0.1f);
    }
    EXPECT_EQ(IdOf(list->GetCurrent()), "a");
}

TEST_F(MusicListTest, FirstOrRandomPickNeverTakesTheLastOfSeveralTracks) {
    struct Case {
        const char* xml;
        bool random;
        std::set<std::string> picks;
    };
    // With more than one track the pick never takes the last; one track is picked anyway, and
    // without random it is always the first. Forty lists per case make it likely both a and b
    // appear when both may.
    const Case cases[] = {
        {"<s><music id='a' name='a'/></s>", true, {"a"}},
        {"<s><music id='a' name='a'/><music id='b' name='b'/></s>", true, {"a"}},
        {"<s><music id='a' name='a'/><music id='b' name='b'/><music id='c' name='c'/></s>", true, {"a", "b"}},
        {"<s><music id='a' name='a'/><music id='b' name='b'/><music id='c' name='c'/></s>", false, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::set<std::string> picks;
        for (int i = 0; i < 40; ++i) {
            TMusicPlayList list(Parse(c.xml), "music");
            EXPECT_TRUE(list.PlayFirstOrRandom(c.random));
            picks.insert(IdOf(list.GetCurrent()));
        }
        EXPECT_EQ(picks, c.picks);
    }
    TMusicPlayList empty(Parse("<s/>"), "music");
    // An empty list has nothing to pick and reports false.
    EXPECT_FALSE(empty.PlayFirstOrRandom(true));
}

} // namespace
} // namespace sound_test

namespace sound_test {
namespace {

// Each entry keeps a stream open: a list one past its bound keeps the first entries with one line.
TEST_F(PlayListTest, AListOnePastItsBoundKeepsTheFirstEntriesWithOneLine) {
    const std::string line = "sound list voice: more than 256 voice entries, the rest refused";
    // Counts only this line, and compares with the count before each list, since the log keeps
    // lines from earlier iterations.
    const auto lines = [&line] {
        std::vector<std::string> logged = harness::LogLines();
        return std::count(logged.begin(), logged.end(), line);
    };
    // Exactly at the bound nothing is logged; one past, the list still holds the bound's count,
    // ending with v255, and logs the line exactly once.
    for (size_t count : {kMostSoundEntries, kMostSoundEntries + 1}) {
        std::string xml = "<sounds>";
        for (size_t i = 0; i < count; ++i) {
            xml += "<voice id=\"v" + std::to_string(i) + "\" name=\"none\"/>";
        }
        const auto before = lines();
        TSoundPlayList list(Parse((xml + "</sounds>").c_str()), "voice", false, 1);
        ASSERT_EQ(list.GetEntries().size(), kMostSoundEntries);
        EXPECT_EQ(list.GetEntries().back()->GetId(), "v255");
        EXPECT_EQ(lines(), before + (count > kMostSoundEntries ? 1 : 0));
    }
}

} // namespace
} // namespace sound_test
