/*
 * Plays a list of tracks one at a time, fading each in and out through one shared TMusicFade whose
 * current value scales the list volume. A request for another track while one plays queues it and
 * fades the current one out. When that fade reaches zero in Update, or the track reports it
 * finished while fading out, the queued track starts with a fresh fade in. A track that ends on
 * its own is followed by the next entry, the last wrapping to the first. While paused, Update
 * returns at once, so fades stop too.
 */
#include "media/music_play_list.h"

#include <cstdlib>

void TMusicFade::Start(float fromValue, float toValue, float seconds) {
    from = fromValue;
    current = fromValue;
    to = toValue;
    // A negative time counts as its size, so elapsed can always reach duration.
    duration = seconds < 0.0f ? -seconds : seconds;
    elapsed = 0.0f;
    running = true;
}

bool TMusicFade::Update(float dt) {
    if (!running) {
        return false;
    }
    elapsed += dt;
    if (elapsed > duration) {
        elapsed = duration;
    }
    // A zero duration jumps to the target. From 0.4 to 1 over 0.6 s, after 0.3 s: ratio 0.5,
    // current 0.7.
    float ratio = duration == 0.0f ? 1.0f : elapsed / duration;
    current = (to - from) * ratio + from;
    if (elapsed < duration) {
        return false;
    }
    // Set exactly, so that Update's test of current against 0.0f holds at the end of a fade out.
    current = to;
    running = false;
    return true;
}

void TMusicFade::Park(float v) {
    from = v;
    to = v;
    current = v;
    elapsed = 0.0f;
    running = false;
}

TMusicPlayList::TMusicPlayList(const TiXmlElement* element, const char* tag) {
    LoadFromXml(element, tag, true);
}

void TMusicPlayList::OnSoundFinished() {
    if (!mCurrent) {
        return;
    }
    // A current track not found in the list leaves index 0, so the second entry (or the only one)
    // follows.
    size_t index = 0;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].Get() == mCurrent.Get()) {
            index = i;
            break;
        }
    }
    bool fadingOut = IsFadingOut();
    mCurrent.Reset();
    if (fadingOut) {
        // A request was fading this track out: it, not the list order, decides what follows.
        mFade.Park(0.0f);
        if (mQueued) {
            TSoundInfoPtr next = mQueued;
            mQueued.Reset();
            StartTrack(next);
        }
        return;
    }
    // With 3 entries, entry 2 is followed by entry 0.
    size_t next = index + 1 < mEntries.size() ? index + 1 : 0;
    PlayTrack(mEntries[next]->GetId());
}

bool TMusicPlayList::Play(const std::string& id) {
    return PlayTrack(id);
}

void TMusicPlayList::Pause(bool pause) {
    if (!mCurrent) {
        return;
    }
    mPaused = pause;
    mCurrent->Pause(pause);
}

void TMusicPlayList::Stop() {
    if (!mCurrent) {
        return;
    }
    mQueued.Reset();
    FadeOut();
}

bool TMusicPlayList::IsPlaying(const std::string& id) {
    return mCurrent && mCurrent->GetId() == id && mCurrent->IsPlaying();
}

void TMusicPlayList::Update(float dt) {
    if (mPaused) {
        return;
    }
    if (mFade.Update(dt) && mFade.current == 0.0f) {
        if (mCurrent) {
            mCurrent->Stop();
            mCurrent.Reset();
        }
        if (mQueued) {
            TSoundInfoPtr next = mQueued;
            mQueued.Reset();
            StartTrack(next);
        }
    }
    if (mCurrent) {
        // The track may hand over to another one inside its own update.
        TSoundInfoPtr track = mCurrent;
        track->SetVolume(mVolume * mFade.current);
        track->Update(dt);
    }
}

void TMusicPlayList::SetVolume(float v) {
    mVolume = v;
    if (mCurrent) {
        mCurrent->SetVolume(mFade.current * v);
    }
}

bool TMusicPlayList::PlayFirstOrRandom(bool random) {
    if (mEntries.empty()) {
        return false;
    }
    size_t index = 0;
    if (random && mEntries.size() >= 2) {
        // One of the tracks before the last: the last is never the random pick.
        index = static_cast<size_t>(std::rand()) % (mEntries.size() - 1);
    }
    return PlayTrack(mEntries[index]->GetId());
}

bool TMusicPlayList::PlayTrack(const std::string& id) {
    TSoundInfoPtr entry = FindById(id);
    if (!entry) {
        return false;
    }
    if (entry.Get() == mCurrent.Get()) {
        mQueued.Reset();
        // The fade back up takes time in proportion to the volume still missing: at 0.25 it takes
        // 0.75 of kFadeSeconds. At full volume it still runs a 0.1 s fade.
        float rest = 1.0f - mFade.current;
        mFade.Start(mFade.current, 1.0f, rest != 0.0f ? rest * kFadeSeconds : 0.1f);
        return true;
    }
    if (mCurrent) {
        // Only the latest request stays queued; it starts once the fade out reaches zero.
        if (mQueued.Get() != entry.Get()) {
            mQueued = entry;
        }
        FadeOut();
        return true;
    }
    StartTrack(entry);
    return true;
}

void TMusicPlayList::StartTrack(const TSoundInfoPtr& entry) {
    mCurrent = entry;
    entry->Play();
    // Silent until the first Update applies mVolume times the fade.
    entry->SetVolume(0.0f);
    mFade.Start(0.0f, 1.0f, kFadeSeconds);
}

void TMusicPlayList::FadeOut() {
    float f = mFade.current;
    // From 0.5 the fade out takes half of kFadeSeconds. At 0 a 0.1 s fade still runs, so that
    // Update sees it end at zero and starts the queued track.
    mFade.Start(f, 0.0f, f != 0.0f ? f * kFadeSeconds : 0.1f);
}
