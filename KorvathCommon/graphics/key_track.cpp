/*
 * Plays a TKeyTrack one segment at a time, with a tween between neighbouring keys. Each time the
 * tween finishes, the track steps to the next segment and counts passes in repeats. An idle tween
 * makes Update report the track done, so StartSegment must have set it running. The file also
 * saves and restores tracks and advances TTimeCounter clocks.
 */
#include "graphics/key_track.h"

#include <algorithm>

#include "app/data_bounds.h"
#include "app/log.h"
#include "graphics/saved_flags.h"

IncValue TKeyTrack::HoldingTween() {
    IncValue tween;
    tween.finishAtOnce = false;
    return tween;
}

// Keys usable as segment ends: both lists must have them.
int32_t TKeyTrack::KeyCount() const {
    return static_cast<int32_t>(std::min(values.size(), times.size()));
}

void TKeyTrack::StartSegment(uint32_t i) {
    // Widened to 64 bits so that i + 1 cannot wrap to 0 when i is the largest uint32_t.
    if (static_cast<int64_t>(i) + 1 >= KeyCount()) {
        return;
    }
    tween.Set(values[i], values[i + 1], times[i + 1] - times[i], true);
}

bool TKeyTrack::Update(float dt) {
    if (!tween.running) {
        return true;
    }
    if (!tween.Update(dt)) {
        return finished;
    }
    ++segment;
    // With n keys the last segment is n - 2. For example, four keys have segments 0, 1 and 2, and
    // reaching 3 ends a pass.
    if (segment > KeyCount() - 2) {
        if (repeats > 0) {
            --repeats;
        }
        // With repeats 2, the first pass leaves 1 and starts again at segment 0, and the second
        // leaves 0 and finishes. kEndless is never decremented, so it loops for good; any other
        // negative count finishes.
        if (repeats <= 0 && repeats != kEndless) {
            finished = true;
            return true;
        }
        segment = 0;
    }
    StartSegment(static_cast<uint32_t>(segment));
    return finished;
}

void TKeyTrack::Clear() {
    values.clear();
    times.clear();
    finished = true;
    tween.SetValue(tween.current);
}

namespace {

void WriteList(TBaseBuffer& buffer, const std::vector<float>& list) {
    buffer.WriteInt32(static_cast<int32_t>(list.size()));
    for (float value : list) {
        WriteFixed1000(buffer, value);
    }
}

// A negative count reads no entries; one beyond the bytes left fails the buffer.
bool ReadList(TBaseBuffer& buffer, std::vector<float>& list) {
    list.clear();
    const int32_t count = buffer.ReadInt32();
    if (count <= 0) {
        return true;
    }
    if (!buffer.CanRead(count, 4)) {
        TLogFile::Get()->Printf("key track state damaged: %d keys, skipped", count);
        return false;
    }
    list.resize(static_cast<size_t>(count));
    for (float& value : list) {
        value = ReadFixed1000(buffer);
    }
    return true;
}

} // namespace

void TKeyTrack::Write(TBaseBuffer& buffer) const {
    WriteList(buffer, values);
    WriteList(buffer, times);
    WriteFlag(buffer, finished);
    buffer.WriteInt32(segment);
    buffer.WriteInt32(repeats);
    tween.Write(buffer);
}

void TKeyTrack::Read(TBaseBuffer& buffer) {
    // Read into a copy, and assigned back only once the lists were read.
    TKeyTrack read = *this;
    if (!ReadList(buffer, read.values) || !ReadList(buffer, read.times)) {
        buffer.SetFailed();
        return;
    }
    read.finished = ReadFlag(buffer);
    read.segment = buffer.ReadInt32();
    read.repeats = ReadInt32Within(buffer, -kMostCounts, kMostCounts, "key track", "saved repeats");
    read.tween.Read(buffer);
    // Reset because the saved flag could otherwise let a segment between equal keys finish at
    // once.
    read.tween.finishAtOnce = false;
    const size_t keys = static_cast<size_t>(read.KeyCount());
    read.values.resize(keys);
    read.times.resize(keys);
    // The update adds one to the segment: a saved one past the keys (at int's end, say) is the last pass's
    // end.
    read.segment = HoldInt(read.segment, 0, read.KeyCount(), "key track", "saved segment");
    *this = read;
}

void TTimeCounter::Update(float dt) {
    if (stopped) {
        return;
    }
    seconds += countingDown ? -dt : dt;
    if (listener != nullptr && !listener->OnTimeChanged(*this)) {
        listener = nullptr;
    }
}

int TTimeCounter::GetSeconds() const {
    // For example, 125.7 s gives 5 seconds and 2 minutes. A negative count gives negative parts.
    return static_cast<int>(seconds) % 60;
}

int TTimeCounter::GetMinutes() const {
    return (static_cast<int>(seconds) / 60) % 60;
}
