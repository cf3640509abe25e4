// Room files whose numbers reach the ends of what a file can say. Each case is a small inline room that
// carries one extreme value in every number of its family (the room pieces, the effectors): it loads
// with a log line for each value held at its bound, plays and draws a few frames, saves and restores, and
// stays within a bounded time and memory. Each case runs in a child process the test watches, so one
// that spins or allocates without end fails instead of taking the machine with it.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "app/buffer.h"
#include "harness/child_process.h"
#include "harness/load_timing.h"
#include "media/sound_manager.h"
#include "room_play_support.h"
#include "rooms/ghost_catcher_tool.h"
#include "rooms/room.h"

namespace {

using roomtest::RoomPlayTest;

// Every "@" of a template becomes the value.
std::string Fill(std::string text, const std::string& value) {
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + value.size())) {
        text.replace(at, 1, value);
    }
    return text;
}

struct TExtremeCase {
    const char* value;
    // The same value as a saved int32 field holds it.
    int32_t saved;
    // Log lines the case must write; a case without any writes no "held at" line at all.
    std::vector<std::string> lines;
};

// The child's resident memory, 0 once it is gone.
long long ResidentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Far more than any case needs, far less than a run away: a fault shows within seconds.
constexpr auto kCaseTimeLimit = std::chrono::seconds(60);
constexpr long long kCaseGrowthLimit = 256LL << 20;

class ExtremeNumbersTest : public RoomPlayTest {
protected:
    // Runs play in a child and waits for it while it stays within the limits.
    void RunWatched(const TExtremeCase& c, const std::function<int()>& play) {
        SCOPED_TRACE(std::string("value ") + c.value);
        const size_t logBefore = harness::LogLines().size();
        const std::string output = harness::MakeTempFolder() + "/child.txt";
        // Threads do not cross a fork: sound an earlier test of this process started is shut down here, and
        // the child starts its own.
        TSoundManager::DestroyInstance();
        const pid_t pid = harness::ForkChild(play, output);
        ASSERT_GT(pid, 0);
        const std::string fault = Watch(pid);
        EXPECT_EQ(fault, "") << harness::ReadFile(output);
        const std::vector<std::string> all = harness::LogLines();
        const std::vector<std::string> lines(all.begin() + static_cast<long>(std::min(logBefore, all.size())),
                                             all.end());
        for (const std::string& wanted : c.lines) {
            EXPECT_TRUE(std::find(lines.begin(), lines.end(), wanted) != lines.end()) << wanted;
        }
        if (c.lines.empty()) {
            for (const std::string& line : lines) {
                EXPECT_EQ(line.find(" held at "), std::string::npos) << line;
            }
        }
    }

    // "" when the child exited cleanly; otherwise what went wrong. A child past a limit is killed.
    static std::string Watch(pid_t pid) {
        const auto begun = std::chrono::steady_clock::now();
        const auto end = begun + kCaseTimeLimit;
        const long long start = ResidentBytes(pid);
        long long most = 0;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            const long long growth = ResidentBytes(pid) - start;
            most = std::max(most, growth);
            const bool late = std::chrono::steady_clock::now() > end;
            if (growth > kCaseGrowthLimit || late) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return late ? "did not end within the time limit"
                            : "resident memory grew by " + std::to_string(growth >> 20) + " MB";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        harness::ReportCost("rooms' extreme numbers, wall (hang guard)",
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count(),
                            static_cast<double>(kCaseTimeLimit.count()), "s");
        harness::ReportCost("rooms' extreme numbers, resident growth", static_cast<double>(most >> 20),
                            static_cast<double>(kCaseGrowthLimit >> 20), "MB");
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : harness::DescribeStatus(status);
    }

    // Frames of play: time for the room and the event channel, then a drawing of every layer.
    void Frames(TRoom& room, int count) {
        for (int i = 0; i < count; ++i) {
            mClock.Advance(10);
            room.Update(0.01f);
            TInterfaceEvents::Get().Update();
            room.Draw();
            room.DrawLayer1();
            room.DrawHintEffects();
        }
    }

    // The room's state written and read into a fresh room of the same description.
    std::unique_ptr<TRoom> Restored(TRoom& room, const std::string& text) {
        TBaseBuffer state;
        room.WriteState(state);
        auto restored = std::make_unique<TRoom>();
        restored->LoadSource(TXmlSource{"inline.xml", text, nullptr});
        restored->SetOwnerListener(&mOwner);
        restored->LoadImages(false);
        restored->ReadState(state);
        return restored;
    }
};

// ---- room pieces: the space, its Common element, a pocket, an items list and a tool

const char* const kRoomPieces = R"(<scene>
  <Common name="extremes" folder="scenes/test/" back_hint_x="@" back_hint_y="@" cliprect="1.1.@.@" x="@"
          y="@" w="@" h="@" virtualwidth="@" virtualheight="@" AnywayStartMusicAfterShowCount="@"
          canshowbackhint="1"/>
  <Objects>
    <object id="back" name="back.png"/>
    <object id="chest" name="box.png" x="100" y="100" pocket="drawer"/>
  </Objects>
  <pockets>
    <pocket name="drawer" x="1" y="1" w="@" h="@" backimagex="@" backimagey="@" startx="@" starty="@"
            frame="box.png" framex="@" framey="@" appeartime="@" disappeartime="@">
      <object id="sock" name="box.png" x="420" y="320"/>
    </pocket>
  </pockets>
  <lists><list count="@" rows="@" cols="@" spacerows="@" spacecols="@" offx="@" offy="@"/></lists>
  <tools><tool id="net" type="ghostcatcher" fingerx="@" fingery="@" eyex="@" eyey="@" glowx="@" glowy="@"
         videox="@" videoy="@"><eye x="@" y="@"/></tool></tools>
</scene>)";

const std::vector<TExtremeCase>& RoomPieceCases() {
    static const std::vector<TExtremeCase> cases = {
        {"2147483647",
         INT32_MAX,
         {"room extremes: x 2147483647 held at 536870912", "room extremes: cliprect 2147483647 held at 536870912",
          "inline.xml: back_hint_x 2147483647 held at 536870912", "pocket drawer: w 2147483647 held at 536870912",
          "pocket drawer: startx 2.14748e+09 held at 5.36871e+08",
          "pocket drawer: disappeartime 2.14748e+09 held at 1e+06", "tool net: fingerx 2147483647 held at 536870912",
          "room extremes: saved show count 2147483647 held at 536870912"}},
        {"-2147483648",
         INT32_MIN,
         {"room extremes: cliprect -2147483648 held at -536870912", "pocket drawer: appeartime -2.14748e+09 held at 0",
          "tool net: x -2147483648 held at -536870912", "room extremes: saved show count -2147483648 held at 0"}},
        {"2000000000",
         2000000000,
         {"room extremes: h 2000000000 held at 536870912", "pocket drawer: framex 2000000000 held at 536870912",
          "tool net: eyey 2000000000 held at 536870912"}},
        {"65536", 65536, {}},
        {"16777216", 16777216, {"pocket drawer: appeartime 1.67772e+07 held at 1e+06"}},
        // As an int "1e30" reads as 1.
        {"1e30",
         INT32_MAX,
         {"pocket drawer: starty 1e+30 held at 5.36871e+08", "pocket drawer: disappeartime 1e+30 held at 1e+06",
          "room extremes: saved show count 2147483647 held at 536870912"}},
        {"-1e30",
         INT32_MIN,
         {"pocket drawer: startx -1e+30 held at -5.36871e+08", "pocket drawer: appeartime -1e+30 held at 0"}},
        {"nan", 0, {"pocket drawer: startx nan held at 0", "pocket drawer: disappeartime nan held at 0"}},
        // An infinite start point is the largest float's "not given".
        {"inf", 0, {"pocket drawer: appeartime inf held at 1e+06"}},
        {"0", 0, {}},
        {"-1", -1, {"pocket drawer: disappeartime -1 held at 0", "room extremes: saved show count -1 held at 0"}},
    };
    return cases;
}

class RoomPieceNumbers : public ExtremeNumbersTest {
protected:
    // Opens the pocket, moves over it and closes it, asks for a hint, draws the held catcher at the
    // pointer, then saves with the case's show count and restores into a room that is hidden and shown.
    int Play(const TExtremeCase& c) {
        const std::string text = Fill(kRoomPieces, c.value);
        auto room = RoomPlayTest::Play(text);
        Frames(*room, 5);
        room->OnMouseMove(Ptr(objtest::At(150, 150)));
        Click(*room, 150, 150);
        Frames(*room, 5);
        room->OnMouseMove(Ptr(objtest::At(430, 330)));
        room->OnMouseMove(Ptr(objtest::At(-5, -5)));
        const bool closes = !(std::strtod(c.value, nullptr) > 0);
        room->CloseOpenPocket(false);
        Frames(*room, 60);
        // A closing time of 0 or below zooms nothing: the room has its input back at once.
        if (closes && room->GetOpenSubSpace() != nullptr) {
            std::printf("the closed pocket still takes the room's input\n");
            return 3;
        }
        room->ShowHint();
        Frames(*room, 5);
        if (auto* net = dynamic_cast<TGhostCatcherTool*>(TToolList::GetPlayerTools().FindById("net"))) {
            net->SetCatchProgress(1);
            net->DrawAt(100, 100, 1, 1);
            net->DrawOverlayAt(100, 100, 1, 1);
        }
        room->mShowCount = c.saved;
        auto restored = Restored(*room, text);
        restored->Hide();
        restored->Show();
        Frames(*restored, 5);
        restored->Hide();
        return 0;
    }
};

TEST_F(RoomPieceNumbers, LoadPlayAndRestoreWithinBounds) {
    for (const TExtremeCase& c : RoomPieceCases()) {
        RunWatched(c, [&] { return Play(c); });
    }
}

// ---- effectors: key tracks, frame strips, random effectors with and without tracks, a trajectory and
// a repeater. The turning track and the frame strip drive objects without a picture: a turned picture at a
// scale far beyond the screen, or frames far larger than their picture, are the renderer's to refuse.

const char* const kEffectors = R"(<scene>
  <Common name="motion" folder="scenes/test/"/>
  <Objects>
    <object id="back" name="back.png"/>
    <object id="kite" name="box.png" x="100" y="100" effector="keys"/>
    <object id="vane" x="100" y="300" effector="spin"/>
    <object id="reel" type="cadrobj" anim="absent.png" x="300" y="100" effector="strip"/>
    <object id="leaf" name="box.png" x="500" y="100" effector="wander"/>
    <object id="seed" x="500" y="300" effector="idle"/>
    <object id="moth" name="box.png" x="700" y="100" effector="drift"/>
    <object id="bat" name="box.png" effector="loop"/>
    <object id="buoy" name="box.png" x="900" y="100" effector="steady"/>
  </Objects>
  <effector name="keys" loop="@"><key id="x" time="0" value="@"/><key id="x" time="@" value="10"/>
    <key id="s" time="@" value="1"/><key id="s" time="1" value="@"/>
    <repeater type="vartime" time="@" offset="@" stime="@" soffset="@"/></effector>
  <effector name="spin"><key id="a" time="0" value="@"/><key id="a" time="1" value="0"/></effector>
  <effector name="strip" type="cadr" cadr_width="@" cadr_height="@" frames="@" speed="@" tw="@" th="@"/>
  <effector name="wander" type="random" tracks="x" minmax="@,@" changes="@" dt="@" dtd="@" tbc="@" tbcd="@"
            tbr="@" tbrd="@"/>
  <effector name="idle" type="random" changes="@" dt="1"/>
  <effector name="drift" type="randomsv" tracks="y" minmax="0,@" sminmax="@,1" changes="@" relative="1"
            dt="0.05"/>
  <effector name="loop" type="trajectory" trajfile="ellipse" elipsex1="@" elipsey1="@" elipsew="@" elipseh="@"
            amplituda="@" normalize="1" x="@" y="@" time="@" trajindex="@"/>
  <effector name="steady"><key id="x" time="0" value="0"/><key id="x" time="1" value="100"/></effector>
</scene>)";

const std::vector<TExtremeCase>& EffectorCases() {
    static const std::vector<TExtremeCase> cases = {
        {"2147483647",
         INT32_MAX,
         {"effector wander: changes 2147483647 held at 10000", "effector idle: changes 2147483647 held at 10000",
          "effector loop: elipsex1 2147483647 held at 536870912", "effector keys: time 2.14748e+09 held at 1e+06",
          "effector strip: frames 2147483647 held at 4096", "key track: saved segment 2147483647 held at 2"}},
        {"-2147483648",
         INT32_MIN,
         {"effector wander: changes -2147483648 held at 0", "effector loop: elipseh -2147483648 held at -536870912",
          "effector strip: cadr_width -2147483648 held at -536870912",
          "key track: saved segment -2147483648 held at 0"}},
        {"2000000000",
         2000000000,
         {"effector idle: changes 2000000000 held at 10000", "effector loop: elipsew 2000000000 held at 536870912",
          "effector strip: th 2000000000 held at 536870912"}},
        {"65536", 65536, {"effector wander: changes 65536 held at 10000", "effector strip: frames 65536 held at 4096"}},
        {"16777216",
         16777216,
         {"effector keys: time 1.67772e+07 held at 1e+06", "effector drift: changes 16777216 held at 10000",
          "effector keys repeater: stime 1.67772e+07 held at 1e+06"}},
        {"1e30",
         INT32_MAX,
         {"effector keys: value 1e+30 held at 5.36871e+08", "effector wander: minmax 1e+30 held at 5.36871e+08",
          "effector drift: sminmax 1e+30 held at 5.36871e+08", "effector loop: time 1e+30 held at 1e+06",
          "effector wander: tbrd 1e+30 held at 1e+06"}},
        {"-1e30",
         INT32_MIN,
         {"effector keys: value -1e+30 held at -5.36871e+08", "effector keys: time -1e+30 held at -1e+06",
          "effector strip: speed -1e+30 held at -1e+06", "effector wander: changes -1 held at 0"}},
        {"nan", 0, {"effector keys: value nan held at 0", "effector loop: time nan held at 0"}},
        {"inf", 0, {"effector keys: time inf held at 1e+06", "effector wander: tbc inf held at 1e+06"}},
        {"0", 0, {}},
        {"-1", -1, {"effector wander: changes -1 held at 0", "key track: saved segment -1 held at 0"}},
    };
    return cases;
}

class EffectorNumbers : public ExtremeNumbersTest {
protected:
    // Plays a second and a half, saves with the case's segment on a running track and plays the restored
    // room on past the end of that segment.
    int Play(const TExtremeCase& c) {
        const std::string text = Fill(kEffectors, c.value);
        auto room = RoomPlayTest::Play(text);
        Frames(*room, 150);
        for (size_t i = 0; i < room->GetEffectorCount(); ++i) {
            if (TEffector* effector = room->GetEffector(i); effector->mName == "steady") {
                effector->mTracks[TEffector::kX].keys.segment = c.saved;
            }
        }
        auto restored = Restored(*room, text);
        Frames(*restored, 150);
        return 0;
    }
};

TEST_F(EffectorNumbers, LoadPlayAndRestoreWithinBounds) {
    for (const TExtremeCase& c : EffectorCases()) {
        RunWatched(c, [&] { return Play(c); });
    }
}

} // namespace
