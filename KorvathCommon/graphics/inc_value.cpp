/*
 * Runs IncValue tweens linearly over elapsed time, and saves and restores them. Set, SetInt and
 * Start arm a tween, and SetValue parks it. Update lets HoldForDelay use up any delay first, then
 * moves from `from` toward `to` and calls the listener in the update that reaches the end. Write
 * and Read must keep the same field order.
 */
#include "graphics/inc_value.h"

#include <cmath>

#include "app/data_bounds.h"
#include "graphics/saved_flags.h"

bool HoldForDelay(float& delay, float dt) {
    if (delay <= 0) {
        return false;
    }
    delay -= dt;
    if (delay > 0) {
        return true;
    }
    delay = 0;
    return false;
}

void IncValue::Set(float fromValue, float toValue, float seconds, bool start) {
    from = current = fromValue;
    to = toValue;
    duration = std::fabs(seconds);
    elapsed = 0;
    // With equal ends and finishAtOnce set, Set(5, 5, 2, true) leaves the tween finished, so
    // Update returns at once and the listener is never told.
    if (from == to && finishAtOnce) {
        finished = true;
        running = false;
    } else if (start) {
        finished = false;
        running = true;
        paused = false;
    }
}

void IncValue::SetInt(int fromValue, int toValue, float seconds, bool start) {
    Set(static_cast<float>(fromValue), static_cast<float>(toValue), seconds, start);
}

void IncValue::Start(float seconds) {
    from = current = 0;
    to = 1;
    duration = std::fabs(seconds);
    elapsed = 0;
    finished = false;
    running = true;
    paused = false;
}

void IncValue::SetValue(float v) {
    from = current = to = v;
    elapsed = 0;
    finished = true;
    running = false;
}

bool IncValue::Update(float dt) {
    if (paused || finished) {
        return finished;
    }
    if (HoldForDelay(delay, dt)) {
        return false;
    }
    elapsed += dt;
    // Clamped so a dt that crosses the end cannot push current past `to`.
    if (elapsed > duration) {
        elapsed = duration;
    }
    // A zero duration jumps straight to the end. For example, 2 to 6 over 4 s with 1 s elapsed
    // gives ratio 0.25 and current 3.
    const float ratio = duration == 0 ? 1.0f : elapsed / duration;
    current = (to - from) * ratio + from;
    finished = elapsed >= duration;
    if (finished) {
        running = false;
        paused = false;
        current = to;
        if (listener != nullptr) {
            listener->OnIncValueFinished(*this);
        }
    }
    return finished;
}

void IncValue::Write(TBaseBuffer& buffer) const {
    for (float value : {current, from, to, duration, elapsed}) {
        WriteFixed1000(buffer, value);
    }
    for (bool flag : {finished, running, paused, finishAtOnce}) {
        WriteFlag(buffer, flag);
    }
}

void IncValue::Read(TBaseBuffer& buffer) {
    // Read in the order Write puts them; delay and listener are not saved.
    current = ReadFixed1000(buffer);
    from = ReadFixed1000(buffer);
    to = ReadFixed1000(buffer);
    // A time from before the start would hold the tween still for as long.
    duration = ReadFixed1000Within(buffer, -kLongestSeconds, kLongestSeconds, "tween", "saved duration");
    elapsed = ReadFixed1000Within(buffer, 0, kLongestSeconds, "tween", "saved elapsed");
    finished = ReadFlag(buffer);
    running = ReadFlag(buffer);
    paused = ReadFlag(buffer);
    finishAtOnce = ReadFlag(buffer);
}
