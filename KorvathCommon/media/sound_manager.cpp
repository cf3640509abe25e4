/*
 * Holds the game's named sound lists and music lists read from one XML file, and routes sound and
 * music ids to them. One manager is kept globally; it registers for profile volume changes and may
 * own the audio thread that feeds the OpenAL system. Setup and teardown follow a fixed order: the
 * OpenAL system before the manager, the thread's end before the lists close their streams, and the
 * system's destruction last. Volumes are stored as given and clamped to 0..1 only when handed to a
 * list.
 */
#include "media/sound_manager.h"

#include <algorithm>

#include "app/log.h"
#include "app/missing_names.h"
#include "app/xml_reader.h"

namespace {

TSoundManager* gManager = nullptr;

float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// Unlike GetInstance, this never creates the manager.
TSoundManager* TSoundManager::FindInstance() {
    return gManager;
}

TSoundManager* TSoundManager::GetInstance() {
    if (gManager == nullptr) {
        CreateInstance(true);
    }
    return gManager;
}

// Deleting a previous manager first ends its thread and closes its lists.
TSoundManager* TSoundManager::CreateInstance(bool withAudioThread) {
    delete gManager;
    gManager = nullptr;
    // The OpenAL system exists before the manager and its audio thread.
    TOpenAlSystem::GetInstance();
    gManager = new TSoundManager(withAudioThread);
    SetProfileVolumeListener(gManager);
    return gManager;
}

void TSoundManager::DestroyInstance() {
    delete gManager;
    gManager = nullptr;
    // The system goes last; it is made first when nothing made it yet.
    TOpenAlSystem::GetInstance();
    TOpenAlSystem::DestroyInstance();
}

TSoundManager::TSoundManager(bool withAudioThread) {
    if (withAudioThread) {
        mAudioThread = std::make_unique<TAudioThread>();
    }
}

// Unregisters only while this manager is still the profile volume listener, leaving any other
// listener in place.
TSoundManager::~TSoundManager() {
    if (GetProfileVolumeListener() == this) {
        SetProfileVolumeListener(nullptr);
    }
    // The thread ends before any stream it feeds is closed.
    mAudioThread.reset();
    mMusicLists.clear();
    mSoundLists.clear();
}

// Sound effects are group 0 and voices group 1, the groups Load gives the two sound lists.
void TSoundManager::OnProfileVolumes(float music, float sounds, float voices) {
    SetMusicVolume(music);
    SetGroupVolume(sounds, 0);
    SetGroupVolume(voices, 1);
}

void TSoundManager::Load(const std::string& file) {
    Load(ReadXmlSource(file));
}

// An unparsable source loads nothing. The walk object is scoped so that it ends before
// ReleaseXmlRoot runs. Both sound lists load their streams at once.
void TSoundManager::Load(const TXmlSource& source) {
    const TiXmlElement* root = ParseXmlRoot(source);
    if (root == nullptr) {
        return;
    }
    {
        TXmlRootWalk walk;
        AddMusicList("music", root, "music");
        AddMusicList("music1", root, "music1");
        AddSoundList("sound", root, "sound", true, 0);
        AddSoundList("voice", root, "voice", true, 1);
    }
    ReleaseXmlRoot();
}

// A list already stored under the same name is replaced. Any nonzero group takes the voice volume
// here.
void TSoundManager::AddSoundList(const std::string& name, const TiXmlElement* element, const char* tag, bool loadNow,
                                 TSoundGroup group) {
    if (name.empty()) {
        return;
    }
    TSoundListPtr list(new TSoundPlayList(element, tag, loadNow, group));
    list->SetVolume(ClampVolume(group != 0 ? mVoiceVolume : mSoundVolume));
    mSoundLists[name] = list;
}

void TSoundManager::AddMusicList(const std::string& name, const TiXmlElement* element, const char* tag) {
    if (name.empty()) {
        return;
    }
    TMusicListPtr list(new TMusicPlayList(element, tag));
    list->SetVolume(ClampVolume(mMusicVolume));
    mMusicLists[name] = list;
}

TSoundPlayList* TSoundManager::FindSoundList(const std::string& name) const {
    auto found = mSoundLists.find(name);
    return found != mSoundLists.end() ? found->second.Get() : nullptr;
}

void TSoundManager::RemoveSoundList(const std::string& name) {
    mSoundLists.erase(name);
}

TMusicPlayList* TSoundManager::FindMusicList(const std::string& name) const {
    auto found = mMusicLists.find(name);
    return found != mMusicLists.end() ? found->second.Get() : nullptr;
}

bool TSoundManager::HasSoundEntry(const std::string& id) const {
    return std::any_of(mSoundLists.begin(), mSoundLists.end(),
                       [&id](const auto& named) { return bool(named.second->FindById(id)); });
}

// Plays the id from the first loaded list that has it, in the map's iteration order. Only an id
// found in no list at all is reported as missing.
void TSoundManager::PlaySound(const std::string& id) {
    if (id.empty()) {
        return;
    }
    for (auto& [name, list] : mSoundLists) {
        if (list->IsLoaded() && list->Play(id)) {
            return;
        }
    }
    // An entry of a list that is not loaded yet is silent, not missing.
    if (!HasSoundEntry(id)) {
        ReportMissingName("sound", id);
    }
}

// Stops only the first entry found with this id, whether its list is loaded or not.
void TSoundManager::StopSound(const std::string& id) {
    for (auto& [name, list] : mSoundLists) {
        if (TSoundInfoPtr entry = list->FindById(id)) {
            entry->Stop();
            return;
        }
    }
}

bool TSoundManager::IsSoundPlaying(const std::string& id) const {
    return std::any_of(mSoundLists.begin(), mSoundLists.end(),
                       [&id](const auto& named) { return named.second->IsPlaying(id); });
}

// An empty id plays nothing and is not reported.
void TSoundManager::PlayMusic(const std::string& id) {
    for (auto& [name, list] : mMusicLists) {
        if (list->IsLoaded() && list->Play(id)) {
            return;
        }
    }
    if (!id.empty()) {
        ReportMissingName("sound", id);
    }
}

void TSoundManager::StartMusicList(const std::string& name, bool random) {
    TMusicPlayList* list = FindMusicList(name);
    if (list != nullptr && list->IsLoaded()) {
        list->PlayFirstOrRandom(random);
    }
}

void TSoundManager::StopMusic() {
    for (auto& [name, list] : mMusicLists) {
        list->Stop();
    }
}

bool TSoundManager::IsMusicPlaying(const std::string& id) const {
    return std::any_of(mMusicLists.begin(), mMusicLists.end(),
                       [&id](const auto& named) { return named.second->IsPlaying(id); });
}

bool TSoundManager::IsAnyMusicPlaying() const {
    return std::any_of(mMusicLists.begin(), mMusicLists.end(), [](const auto& named) {
        const TSoundInfoPtr& current = named.second->GetCurrent();
        return current && current->IsPlaying();
    });
}

// Example: volume 1.5 for group 0 gives every sound-effect list 1.0 but stores 1.5, so a sound
// list added later is also set to 1.0.
void TSoundManager::SetGroupVolume(float volume, TSoundGroup group) {
    for (auto& [name, list] : mSoundLists) {
        if (list->GetGroup() == group) {
            list->SetVolume(ClampVolume(volume));
        }
    }
    (group == 0 ? mSoundVolume : mVoiceVolume) = volume;
}

void TSoundManager::SetMusicVolume(float volume) {
    for (auto& [name, list] : mMusicLists) {
        list->SetVolume(ClampVolume(volume));
    }
    mMusicVolume = volume;
}

void TSoundManager::PauseAll(bool pause) {
    for (auto& [name, list] : mSoundLists) {
        list->Pause(pause);
    }
    for (auto& [name, list] : mMusicLists) {
        list->Pause(pause);
    }
}

void TSoundManager::Update(float dt) {
    for (auto& [name, list] : mSoundLists) {
        list->Update(dt);
    }
    for (auto& [name, list] : mMusicLists) {
        list->Update(dt);
    }
}

// Creates the manager, with its audio thread, when none exists yet.
void PlaySoundByName(const std::string& name) {
    TSoundManager::GetInstance()->PlaySound(name);
}

// The empty name is skipped before GetInstance, so the manager is never created just to ignore it.
void PlaySoundIfNamed(const std::string& name) {
    if (!name.empty()) {
        PlaySoundByName(name);
    }
}
