/*
 * Thin wrappers over OpenAL and Ogg Vorbis, each OpenAL call followed by CheckAlError, which logs
 * the error's text. TAlDevice keeps a device and context only when the context can be made
 * current, and frees them otherwise. The buffer pair and source wrappers free their names, and
 * stopping a source also drains its queued buffers. TVorbisFile decodes from a path or from bytes
 * in memory into 16-bit signed little-endian samples. A process-wide flag set through
 * SetStreamDecodeFault makes every read report a read error.
 */
#include "media/openal_handles.h"

#include <atomic>
#include <cstdio>

#include "app/log.h"

namespace {

std::atomic<bool> gDecodeFault{false};

} // namespace

const char* GetAlErrorText(ALenum code) {
    switch (code) {
    case AL_INVALID_NAME:
        return "The specified source name is not valid";
    case AL_INVALID_ENUM:
        return "The specified parameter is not valid";
    case AL_INVALID_VALUE:
        return "The value given is out of range";
    case AL_INVALID_OPERATION:
        return "There is no current context";
    default:
        return "Unknown OpenAL error";
    }
}

void CheckAlError() {
    ALenum code = alGetError();
    if (code != AL_NO_ERROR) {
        TLogFile::Get()->Printf("OpenAL error: %s", GetAlErrorText(code));
    }
}

TAlDevice::TAlDevice(ALCdevice* device, ALCcontext* context) {
    if (device != nullptr && context != nullptr && alcMakeContextCurrent(context)) {
        mDevice = device;
        mContext = context;
        return;
    }
    // On failure the handles given are freed here rather than kept.
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    if (device != nullptr) {
        alcCloseDevice(device);
    }
}

TAlDevice::~TAlDevice() {
    if (mContext == nullptr) {
        return;
    }
    // The context is released from being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
}

ALCdevice* OpenAlDevice(const char* name) {
    // Named devices differ between platforms; the default device stands in for a missing one.
    ALCdevice* device = alcOpenDevice(name);
    return device != nullptr ? device : alcOpenDevice(nullptr);
}

TAlBufferPair::~TAlBufferPair() {
    // Names are deleted only when at least one was generated.
    if (mNames[0] != 0 || mNames[1] != 0) {
        alDeleteBuffers(2, mNames);
        CheckAlError();
    }
}

bool TAlBufferPair::Generate() {
    alGenBuffers(2, mNames);
    CheckAlError();
    // True only when both buffers got a name.
    return mNames[0] != 0 && mNames[1] != 0;
}

void TAlSource::Generate() {
    alGenSources(1, &mName);
    CheckAlError();
    alSource3f(mName, AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckAlError();
}

void StopAlSource(ALuint source) {
    if (!alIsSource(source)) {
        return;
    }
    alSourceStop(source);
    CheckAlError();
    // After a stop every queued buffer counts as processed, so the queue ends empty.
    for (ALint i = GetProcessedBuffers(source); i > 0; --i) {
        UnqueueBuffer(source);
    }
}

ALint GetProcessedBuffers(ALuint source) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    CheckAlError();
    return processed;
}

ALuint UnqueueBuffer(ALuint source) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    CheckAlError();
    return buffer;
}

void TAlSource::StopAndUnqueue() {
    StopAlSource(mName);
}

void TAlSource::Delete() {
    if (mName == 0) {
        return;
    }
    if (alIsSource(mName)) {
        StopAndUnqueue();
        alDeleteSources(1, &mName);
        CheckAlError();
    }
    mName = 0;
}

TVorbisFile::~TVorbisFile() {
    if (mOpen) {
        ov_clear(&mDecoder);
    }
}

TVorbisFile::TOpenResult TVorbisFile::Open(const std::string& path) {
    return OpenDecoder(std::fopen(path.c_str(), "rb"));
}

TVorbisFile::TOpenResult TVorbisFile::OpenBytes(std::string bytes) {
    // Kept in the member because the memory file reads from these bytes for as long as the decoder
    // owns it; they must not change while the file is open.
    mBytes = std::move(bytes);
    // An empty memory file cannot be opened; it is no Vorbis stream either.
    if (mBytes.empty()) {
        return TOpenResult::NotVorbis;
    }
    return OpenDecoder(fmemopen(mBytes.data(), mBytes.size(), "rb"));
}

TVorbisFile::TOpenResult TVorbisFile::OpenDecoder(FILE* file) {
    if (file == nullptr) {
        return TOpenResult::NoFile;
    }
    if (ov_open(file, &mDecoder, nullptr, 0) < 0) {
        // ov_open does not close the file when it fails, so it is closed here.
        std::fclose(file);
        return TOpenResult::NotVorbis;
    }
    // From here on the decoder owns the file and closes it.
    mOpen = true;
    mInfo = ov_info(&mDecoder, -1);
    // mOpen is set even without info, so the destructor still clears the decoder.
    return mInfo != nullptr ? TOpenResult::Opened : TOpenResult::NoInfo;
}

long TVorbisFile::Read(char* buffer, int length) {
    // Atomic, so the flag can be set from another thread than the one decoding.
    if (gDecodeFault.load()) {
        return OV_EREAD;
    }
    int section = 0;
    // The result is the number of bytes decoded, 0 at the end of the stream, negative on an error;
    // the section is not used.
    return ov_read(&mDecoder, buffer, length, 0, 2, 1, &section);
}

void SetStreamDecodeFault(bool fault) {
    gDecodeFault.store(fault);
}
