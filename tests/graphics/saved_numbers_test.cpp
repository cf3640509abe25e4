// Saved records of strips, tweens, key tracks, value cyclers and timers are data: a number beyond what the
// piece can hold is held where it is read, with one log line, and the piece plays on from there.

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/buffer.h"
#include "app/timer.h"
#include "graphics/cadr_image.h"
#include "graphics/inc_value.h"
#include "graphics/key_track.h"
#include "graphics/value_cycler.h"
#include "graphics_fixture.h"
#include "harness/harness.h"

namespace savednumbers {

// A saved record with a 32-bit value written at a byte offset.
TBaseBuffer Overwritten(const TBaseBuffer& saved, size_t at, int32_t value) {
    std::vector<uint8_t> bytes = saved.GetBytes();
    for (size_t k = 0; k < 4; ++k) {
        bytes[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k));
    }
    TBaseBuffer record;
    for (uint8_t b : bytes) {
        record.WriteByte(b);
    }
    return record;
}

// A playing strip of five frames, a second each, on its third frame.
void MakePlayingStrip(TCadrImage& strip) {
    strip.mTextureWidth = 100;
    strip.SetFrames(1.0f, 5, 10, 10);
    strip.Play(3);
    strip.Update(1.0f);
    strip.Update(1.0f);
}

void MakePlayingTimedStrip(TTimeCadrImage& strip) {
    strip.mTextureWidth = 100;
    strip.SetFrames(1.0f, 5, 10, 10);
    strip.mTimes = {0.5f, 0.5f, 0.5f};
    strip.Play(2);
    strip.Update(0.5f);
}

IncValue RunningTween() {
    IncValue tween;
    tween.Set(0, 10, 2.0f, true);
    tween.Update(0.5f);
    return tween;
}

struct TSavedNumberCase {
    const char* what;
    // Saves a playing piece, writes the value at the offset, reads it back into a fresh one and checks it
    // plays on from what it held.
    std::function<void(size_t at, int32_t value)> play;
    size_t at;
    int32_t value;
    const char* line;
};

// Strip record: playing, elapsed, frame, loops done, loop count; the timed strip's adds the frame counter,
// loops left, its playing flag and the time cursor.
void RestoreStrip(size_t at, int32_t value) {
    TCadrImage saved;
    MakePlayingStrip(saved);
    TBaseBuffer record;
    saved.SaveState(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    TCadrImage strip;
    MakePlayingStrip(strip);
    strip.RestoreState(changed);
    EXPECT_TRUE(strip.mPlaying);
    EXPECT_GE(strip.mElapsed, 0.0f);
    // Time from before the frame began would hold it for as long: the next second shows the next frame.
    const int32_t restored = strip.mCurrentFrame;
    strip.Update(1.0f);
    EXPECT_NE(strip.mCurrentFrame, restored);
    for (int i = 0; i < 12; ++i) {
        strip.Update(1.0f);
        EXPECT_GE(strip.mCurrentFrame, 0);
        EXPECT_LT(strip.mCurrentFrame, 5);
    }
}

void RestoreTimedStrip(size_t at, int32_t value) {
    TTimeCadrImage saved;
    MakePlayingTimedStrip(saved);
    TBaseBuffer record;
    saved.SaveState(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    TTimeCadrImage strip;
    MakePlayingTimedStrip(strip);
    strip.RestoreState(changed);
    for (int i = 0; i < 12; ++i) {
        strip.Update(0.5f);
        EXPECT_GE(strip.mFrameCounter, 0);
        EXPECT_LT(strip.mFrameCounter, 5);
        // Its last pass ends with the cursor past the times, and the strip stopped.
        EXPECT_TRUE(strip.mTimeCursor < strip.mTimes.size() || !strip.mTimePlaying);
    }
}

// Tween record: current, from, to, duration, elapsed (thousandths), then four flags.
void RestoreTween(size_t at, int32_t value) {
    TBaseBuffer record;
    RunningTween().Write(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    IncValue tween = RunningTween();
    tween.Read(changed);
    EXPECT_GE(tween.elapsed, 0.0f);
    EXPECT_LE(std::abs(tween.duration), 1e6f);
    // Ends within its duration from where it stands, never stalled for ages before its start.
    tween.Update(1e6f);
    EXPECT_TRUE(tween.finished);
    EXPECT_EQ(tween.current, tween.to);
}

// Key track record with two keys: two counts and values, two counts and times, finished, segment,
// repeats, then the tween.
void RestoreKeyTrack(size_t at, int32_t value) {
    TKeyTrack track;
    track.values = {0, 10};
    track.times = {0, 1};
    track.repeats = 2;
    track.finished = false;
    track.StartSegment(0);
    TBaseBuffer record;
    track.Write(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    TKeyTrack read = track;
    read.Read(changed);
    EXPECT_LE(std::abs(static_cast<long long>(read.repeats)), 1000000);
    for (int i = 0; i < 40; ++i) {
        read.Update(0.5f);
    }
}

// Cycler record: segment, cycles done, cycle limit, A, C, B, state, pause elapsed, segment time, pause
// time, two flags, the tween, and the segments.
void RestoreCycler(size_t at, int32_t value) {
    TValueCycler cycler;
    cycler.Setup(0, 1, 2, 0.5f);
    cycler.pauseSeconds = 0.25f;
    cycler.cycleLimit = 3;
    cycler.Update(0.3f);
    TBaseBuffer record;
    cycler.Write(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    TValueCycler read = cycler;
    read.Read(changed);
    EXPECT_GE(read.state, TValueCycler::kRunning);
    EXPECT_LE(read.state, TValueCycler::kIdle);
    EXPECT_GE(read.pauseElapsed, 0.0f);
    for (int i = 0; i < 40; ++i) {
        read.Update(0.5f);
    }
}

void RestoreTimer(size_t at, int32_t value) {
    TTimer timer;
    timer.Start(2.0f);
    TBaseBuffer record;
    timer.Write(record);
    TBaseBuffer changed = Overwritten(record, at, value);
    TTimer read;
    read.Read(changed);
    EXPECT_LE(std::abs(read.GetDuration()), 1e6f);
}

class SavedNumbersTest : public GraphicsTest {};

TEST_F(SavedNumbersTest, NumbersBeyondWhatAPieceHoldsAreHeldAndItPlaysOn) {
    const TSavedNumberCase cases[] = {
        {"strip frame past its strip", RestoreStrip, 5, INT32_MAX, "frame strip: saved frame 2147483647 held at 4"},
        {"strip frame below it", RestoreStrip, 5, INT32_MIN, "frame strip: saved frame -2147483648 held at 0"},
        {"strip time before its frame", RestoreStrip, 1, INT32_MIN,
         "frame strip: saved elapsed -2.14748e+06 held at 0"},
        {"strip time beyond any scene", RestoreStrip, 1, INT32_MAX,
         "frame strip: saved elapsed 2.14748e+06 held at 1e+06"},
        {"strip passes done at int's end", RestoreStrip, 9, INT32_MAX,
         "frame strip: saved loops done 2147483647 held at 2147483646"},
        {"strip passes to play at int's lowest", RestoreStrip, 13, INT32_MIN,
         "frame strip: saved loop count -2147483648 held at -1000000"},
        {"timed strip frame counter", RestoreTimedStrip, 17, INT32_MAX,
         "frame strip: saved frame counter 2147483647 held at 4"},
        {"timed strip passes left", RestoreTimedStrip, 21, INT32_MIN,
         "frame strip: saved loops left -2147483648 held at -1"},
        {"timed strip time cursor", RestoreTimedStrip, 26, INT32_MAX,
         "frame strip: saved time cursor 2147483647 held at 2"},
        {"tween duration", RestoreTween, 12, INT32_MAX, "tween: saved duration 2.14748e+06 held at 1e+06"},
        {"tween time before its start", RestoreTween, 16, INT32_MIN, "tween: saved elapsed -2.14748e+06 held at 0"},
        {"key track passes", RestoreKeyTrack, 29, INT32_MIN, "key track: saved repeats -2147483648 held at -1000000"},
        {"key track segment", RestoreKeyTrack, 25, INT32_MAX, "key track: saved segment 2147483647 held at 2"},
        {"cycler state", RestoreCycler, 24, INT32_MAX, "value cycler: saved state 2147483647 held at 3"},
        {"cycler cycles done", RestoreCycler, 4, INT32_MAX,
         "value cycler: saved cycles done 2147483647 held at 1000000"},
        {"cycler limit", RestoreCycler, 8, INT32_MIN, "value cycler: saved cycle limit -2147483648 held at -1000000"},
        {"cycler pause", RestoreCycler, 28, INT32_MIN, "value cycler: saved pause elapsed -2.14748e+06 held at 0"},
        {"timer duration", RestoreTimer, 0, INT32_MIN, "timer: saved duration -2.14748e+06 held at -1e+06"},
    };
    for (const TSavedNumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.play(c.at, c.value);
        EXPECT_TRUE(harness::LogContains(c.line)) << c.line;
    }
}

} // namespace savednumbers
