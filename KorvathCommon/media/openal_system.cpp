/*
 * Runs Ogg Vorbis streams through OpenAL and double-buffers their playback. One process-wide
 * system owns the device and keeps each opened stream keyed by its first buffer name. Play fills
 * and queues up to two buffers and starts the source. The audio thread's Update then refills the
 * buffers the source has finished, rewinds looping streams and restarts a source whose queue ran
 * dry. Every stream and playback method takes the one mutex, so the main thread's calls and the
 * audio thread's passes never touch a stream at the same time. Stop, Pause, IsPlaying and SetGain
 * take the source name that Play returns.
 */
#include "media/openal_system.h"

#include <SDL.h>

#include "app/log.h"

namespace {

// Made by the first GetInstance or replaced by CreateInstance; null again after DestroyInstance.
TOpenAlSystem* gInstance = nullptr;

// The device the game asks for first; where it does not exist the default device is used.
const char* const kDeviceName = "Generic Software";

// Callers compare the result with AL_PLAYING or AL_PAUSED; the starting value 0 matches neither.
ALint GetSourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    CheckAlError();
    return state;
}

void QueueBuffers(ALuint source, ALsizei count, const ALuint* buffers) {
    alSourceQueueBuffers(source, count, buffers);
    CheckAlError();
}

} // namespace

// When the device or context cannot be made, a system is still created without a device.
// GetInstance never returns null; every later OpenStream returns 0 instead.
TOpenAlSystem* TOpenAlSystem::GetInstance() {
    if (gInstance == nullptr) {
        ALCdevice* device = OpenAlDevice(kDeviceName);
        ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
        gInstance = new TOpenAlSystem(device, context);
    }
    return gInstance;
}

// Any existing system is destroyed first, and its streams go with it; the new system takes both
// handles.
TOpenAlSystem* TOpenAlSystem::CreateInstance(ALCdevice* device, ALCcontext* context) {
    DestroyInstance();
    gInstance = new TOpenAlSystem(device, context);
    return gInstance;
}

void TOpenAlSystem::DestroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

bool TOpenAlSystem::HasInstance() {
    return gInstance != nullptr;
}

// mDevice takes both handles before this body runs. When it holds nothing, the listener is left
// unset and the system only refuses streams.
TOpenAlSystem::TOpenAlSystem(ALCdevice* device, ALCcontext* context) : mDevice(device, context) {
    if (!mDevice.IsOpen()) {
        TLogFile::Get()->Printf("OpenAL: no audio device, the game runs without sound");
        return;
    }
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckAlError();
}

TOpenAlSystem::~TOpenAlSystem() = default;

// A linear search. Source 0 is never matched, because a stream that has no source would also
// report 0.
TAlStream* TOpenAlSystem::FindBySource(uint32_t source) {
    if (source == 0) {
        return nullptr;
    }
    for (auto& [handle, stream] : mStreams) {
        if (stream->source.Name() == source) {
            return stream.get();
        }
    }
    return nullptr;
}

// Returns the new stream's handle, or 0 when there is no device or AddStream rejects the file.
uint32_t TOpenAlSystem::OpenStream(const std::string& path) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevice.IsOpen()) {
        return 0;
    }
    auto stream = std::make_unique<TAlStream>();
    stream->path = path;
    const TVorbisFile::TOpenResult opened = stream->file.Open(path);
    return AddStream(std::move(stream), opened);
}

uint32_t TOpenAlSystem::OpenStreamBytes(const std::string& name, std::string bytes) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevice.IsOpen()) {
        return 0;
    }
    auto stream = std::make_unique<TAlStream>();
    stream->path = name;
    const TVorbisFile::TOpenResult opened = stream->file.OpenBytes(std::move(bytes));
    return AddStream(std::move(stream), opened);
}

// Turns a decoder open result into a registered stream. Any open failure, more than two channels
// or a failed buffer pair returns 0, and the stream is destroyed with its unique_ptr. Example: a
// stereo file whose buffers come back as 5 and 6 is stored under handle 5 with AL_FORMAT_STEREO16.
uint32_t TOpenAlSystem::AddStream(std::unique_ptr<TAlStream> stream, TVorbisFile::TOpenResult opened) {
    const std::string& path = stream->path;
    switch (opened) {
    case TVorbisFile::TOpenResult::NoFile:
        TLogFile::Get()->Printf("ERROR: Could not find file named \"%s\"", path.c_str());
        return 0;
    case TVorbisFile::TOpenResult::NotVorbis:
        TLogFile::Get()->Printf("Cannot open og file %s", path.c_str());
        return 0;
    case TVorbisFile::TOpenResult::NoInfo:
        TLogFile::Get()->Printf("ERROR: \"%s\" is not a valid Ogg Vorbis file.", path.c_str());
        return 0;
    case TVorbisFile::TOpenResult::Opened:
        break;
    }
    int channels = stream->file.Info()->channels;
    if (channels > 2) {
        // Only mono and stereo have an OpenAL format here; anything else would play garbled.
        TLogFile::Get()->Printf("ERROR: \"%s\" has %d channels, only mono and stereo play", path.c_str(), channels);
        return 0;
    }
    if (!stream->buffers.Generate()) {
        // The stream is closed again: a 0 or stale name must never pass for a handle.
        TLogFile::Get()->Printf("Buffers Error");
        return 0;
    }
    stream->format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    uint32_t handle = stream->buffers[0];
    mStreams[handle] = std::move(stream);
    return handle;
}

// Decodes up to kChunkSize bytes into mChunk and uploads them at the file's sample rate. A short
// read keeps reading into the rest of the chunk, and the end of the file stops early.
// kMaxDecodeErrors failed reads in a row give up, and any good read resets that count. Returns
// false only when no byte was decoded, so a partly filled chunk still plays.
bool TOpenAlSystem::FillBuffer(ALuint buffer, TAlStream& stream) {
    int total = 0;
    int errors = 0;
    while (total < kChunkSize) {
        long n = stream.file.Read(mChunk.data() + total, kChunkSize - total);
        if (n > 0) {
            total += static_cast<int>(n);
            errors = 0;
        } else if (n == 0) {
            break;
        } else {
            TLogFile::Get()->Printf("Error streaming audio");
            if (++errors >= kMaxDecodeErrors) {
                TLogFile::Get()->Printf("Stream \"%s\" keeps failing to decode, the rest is skipped",
                                        stream.path.c_str());
                break;
            }
        }
    }
    if (total == 0) {
        return false;
    }
    alBufferData(buffer, stream.format, mChunk.data(), total, static_cast<ALsizei>(stream.file.Info()->rate));
    CheckAlError();
    return true;
}

// Restarts the stream from its first byte, reusing a source it already holds or making a new one.
// If the first chunk decodes to nothing, the play ends and 0 is returned. A file shorter than one
// chunk queues only the first buffer. The returned source name identifies this play to Stop, Pause
// and the queries.
uint32_t TOpenAlSystem::Play(uint32_t handle, bool loop, float gain) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mStreams.find(handle);
    if (handle == 0 || found == mStreams.end()) {
        return 0;
    }
    TAlStream& stream = *found->second;
    ov_raw_seek(stream.file.Decoder(), 0);
    if (stream.source.Name() != 0) {
        stream.source.StopAndUnqueue();
    } else {
        stream.source.Generate();
    }
    if (!FillBuffer(stream.buffers[0], stream)) {
        EndPlay(stream);
        return 0;
    }
    ALsizei queued = FillBuffer(stream.buffers[1], stream) ? 2 : 1;
    stream.loop = loop;
    stream.gain = gain;
    stream.state = TStreamState::Playing;
    ALuint source = stream.source.Name();
    alSourcef(source, AL_GAIN, gain);
    CheckAlError();
    QueueBuffers(source, queued, stream.buffers.Names());
    alSourcePlay(source);
    CheckAlError();
    return source;
}

// The buffers and decoder stay with the stream, so a later Play can start it again.
void TOpenAlSystem::EndPlay(TAlStream& stream) {
    stream.source.Delete();
    stream.state = TStreamState::Stopped;
}

// Handles each buffer the source has finished. Normally the buffer is refilled from where decoding
// stopped and queued again. At the end of a looping stream, decoding rewinds and the buffer is
// refilled from the start. At the end of any other stream, the buffer stays off the queue: while
// the other buffer still plays the pass goes on, and once the source has stopped the play ends.
void TOpenAlSystem::RefillProcessed(TAlStream& stream) {
    ALuint source = stream.source.Name();
    for (ALint i = GetProcessedBuffers(source); i > 0; --i) {
        ALuint buffer = UnqueueBuffer(source);
        if (FillBuffer(buffer, stream)) {
            QueueBuffers(source, 1, &buffer);
            continue;
        }
        if (stream.loop) {
            ov_raw_seek(stream.file.Decoder(), 0);
            // A refill that fails even from the start must not queue the old contents again.
            if (FillBuffer(buffer, stream)) {
                QueueBuffers(source, 1, &buffer);
                continue;
            }
        }
        if (GetSourceState(source) == AL_PLAYING) {
            continue; // the other buffer plays out
        }
        EndPlay(stream);
        return;
    }
}

// One audio-thread pass over every stream with a live, unpaused source. Returns false once
// RequestStop has been called, which ends the thread loop.
bool TOpenAlSystem::Update() {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& [handle, streamPtr] : mStreams) {
        TAlStream& stream = *streamPtr;
        if (!stream.source.IsLive() || stream.state == TStreamState::Paused) {
            continue;
        }
        // A gain changed behind the system's back is given again on every pass.
        alSourcef(stream.source.Name(), AL_GAIN, stream.gain);
        CheckAlError();
        RefillProcessed(stream);
        // IsLive is checked again because RefillProcessed may just have ended the play.
        if (stream.source.IsLive() && stream.state == TStreamState::Playing &&
            GetSourceState(stream.source.Name()) != AL_PLAYING) {
            // A source whose queue ran dry starts again.
            alSourcePlay(stream.source.Name());
            CheckAlError();
        }
    }
    return !mStopRequested;
}

// Stops any live source. When the source belongs to a stream, the play also ends, so Update never
// sees a Playing stream with a stopped source and starts it again.
void TOpenAlSystem::Stop(uint32_t source) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!alIsSource(source)) {
        return;
    }
    alSourceStop(source);
    CheckAlError();
    if (TAlStream* stream = FindBySource(source)) {
        EndPlay(*stream);
    }
}

// Pausing marks the stream Paused, which keeps Update from refilling or restarting it. Resuming
// sets Playing only on a Paused stream, so a Stopped stream stays stopped.
void TOpenAlSystem::Pause(uint32_t source, bool pause) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!alIsSource(source)) {
        return;
    }
    TAlStream* stream = FindBySource(source);
    if (pause) {
        alSourcePause(source);
        CheckAlError();
        if (stream != nullptr) {
            stream->state = TStreamState::Paused;
        }
        return;
    }
    // Only a paused source resumes: playing one that was not paused would start its queue over.
    if (GetSourceState(source) == AL_PAUSED) {
        alSourcePlay(source);
        CheckAlError();
    }
    if (stream != nullptr && stream->state == TStreamState::Paused) {
        stream->state = TStreamState::Playing;
    }
}

bool TOpenAlSystem::IsPlaying(uint32_t source) {
    return IsInState(source, TStreamState::Playing, AL_PLAYING);
}

bool TOpenAlSystem::IsPaused(uint32_t source) {
    return IsInState(source, TStreamState::Paused, AL_PAUSED);
}

// Source 0 and names that are not live sources give false.
bool TOpenAlSystem::IsInState(uint32_t source, TStreamState state, ALint alState) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!alIsSource(source)) {
        return false;
    }
    // A stream's own state decides; a source outside every stream is asked directly.
    const TAlStream* stream = FindBySource(source);
    return stream != nullptr ? stream->state == state : GetSourceState(source) == alState;
}

// The stored gain is what Update gives the source on every pass, so it changes together with the
// source's gain.
void TOpenAlSystem::SetGain(uint32_t source, float gain) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!alIsSource(source)) {
        return;
    }
    if (TAlStream* stream = FindBySource(source)) {
        stream->gain = gain;
    }
    alSourcef(source, AL_GAIN, gain);
    CheckAlError();
}

// Erasing destroys the stream with its source, buffers and decoder; an unknown handle does
// nothing.
void TOpenAlSystem::CloseStream(uint32_t handle) {
    std::lock_guard<std::mutex> lock(mMutex);
    mStreams.erase(handle);
}

// Returns 0 both for an unknown handle and for a stream that has no source.
uint32_t TOpenAlSystem::GetSource(uint32_t handle) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mStreams.find(handle);
    return found != mStreams.end() ? found->second->source.Name() : 0;
}

void TOpenAlSystem::RequestStop() {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopRequested = true;
}

// Runs one Update pass about every 100 ms until Update returns false.
int RunAudioThread(void* /*data*/) {
    while (TOpenAlSystem::GetInstance()->Update()) {
        SDL_Delay(100);
    }
    return 0;
}

TAudioThread::TAudioThread() {
    mThread = SDL_CreateThread(RunAudioThread, "audio", nullptr);
}

// The stop is requested before the wait, so the thread finishes at most its current pass and one
// sleep.
TAudioThread::~TAudioThread() {
    TOpenAlSystem::GetInstance()->RequestStop();
    SDL_WaitThread(mThread, nullptr);
}
