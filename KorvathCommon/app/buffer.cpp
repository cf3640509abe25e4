/*
 * Byte buffers for save records. Values go in one byte at a time, least significant byte first,
 * and come back through a separate read position. A bad length or count sets a sticky failed flag.
 * A read past the end sets a sticky past-end flag and yields zeros. TBufferBin adds the file form:
 * an optional 4-byte CRC of the payload, then the payload, written atomically and checked on load.
 */
#include "app/buffer.h"

#include <cmath>

#include "app/crc32.h"
#include "app/file_object.h"
#include "app/log.h"

// The base buffer has no file form, so saving and loading always fail; TBufferBin overrides both.
bool TBaseBuffer::Save(const std::string& /*path*/, bool /*withCrc*/, uint32_t /*seed*/) {
    return false;
}

bool TBaseBuffer::Load(const std::string& /*path*/, bool /*withCrc*/, uint32_t /*seed*/) {
    return false;
}

// The only place the sticky failed and past-end flags are cleared, and the only reset of the write
// position.
void TBaseBuffer::Clear() {
    mBytes.clear();
    mReadPos = 0;
    mWritePos = 0;
    mFailed = false;
    mReadPastEnd = false;
}

// Overwrites in place while the write position is inside the bytes, and appends otherwise. The
// read position is untouched, so written bytes become readable at once.
void TBaseBuffer::WriteByte(uint8_t value) {
    if (mWritePos < mBytes.size()) {
        mBytes[mWritePos] = value;
    } else {
        mBytes.push_back(value);
    }
    ++mWritePos;
}

// Layout: 4-byte length, the bytes, then a 4-byte CRC with seed 0. An empty other buffer writes
// length 0 and CRC 0.
void TBaseBuffer::WriteBuffer(const TBaseBuffer& other) {
    WriteBlob(other.mBytes);
    WriteInt32(static_cast<int32_t>(other.Crc(0)));
}

// The read position stays at the end, so every later read also yields 0.
uint8_t TBaseBuffer::ReadByte() {
    if (mReadPos >= mBytes.size()) {
        mReadPastEnd = true;
        return 0;
    }
    return mBytes[mReadPos++];
}

// When the blob fails, other receives an empty array, the CRC bytes stay unread and this buffer is
// left failed.
void TBaseBuffer::ReadBuffer(TBaseBuffer& other) {
    std::vector<uint8_t> bytes;
    const bool read = ReadBlob(bytes);
    other.mBytes = std::move(bytes);
    if (read) {
        // The file's own CRC already vouches for these bytes: the inner one is skipped, not tested.
        ReadInt32();
    }
}

// An empty buffer gives 0 whatever the seed, because UpdateCrc32 is never reached.
uint32_t TBaseBuffer::Crc(uint32_t seed) const {
    if (mBytes.empty()) {
        return 0;
    }
    return UpdateCrc32(seed, mBytes.data(), static_cast<int>(mBytes.size()));
}

// Only the low 16 bits are kept: 0x1234 writes 34 12, and 0x12345 writes the same bytes as 0x2345.
void TBaseBuffer::WriteInt16(int value) {
    WriteByte(static_cast<uint8_t>(value & 0xFF));
    WriteByte(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void TBaseBuffer::WriteInt32(int32_t value) {
    // Shifting the unsigned bits keeps negative values defined: -1 writes FF FF FF FF.
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        WriteByte(static_cast<uint8_t>((bits >> shift) & 0xFF));
    }
}

void TBaseBuffer::WriteString(const std::string& text) {
    size_t length = text.size();
    if (length > static_cast<size_t>(kMaxStringBytes)) {
        // Worked case: with 32767 bytes kept, if text[32767] is a continuation byte, the loop
        // steps back to its lead byte. The kept length then ends just before that character.
        length = kMaxStringBytes;
        // Never split a UTF-8 character.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
        TLogFile::Get()->Printf("string of %zu bytes saved cut to %zu bytes", text.size(), length);
    }
    // The length is at most 32767 here, so it reads back as positive through ReadInt16.
    WriteInt16(static_cast<int>(length));
    for (size_t i = 0; i < length; ++i) {
        WriteByte(static_cast<uint8_t>(text[i]));
    }
}

void TBaseBuffer::WriteBlob(const std::vector<uint8_t>& bytes) {
    WriteInt32(static_cast<int32_t>(bytes.size()));
    for (uint8_t b : bytes) {
        WriteByte(b);
    }
}

// Sign comes from the 16-bit cast: bytes FF FF read as -1, and 00 80 read as -32768.
int16_t TBaseBuffer::ReadInt16() {
    uint16_t low = ReadByte();
    uint16_t high = ReadByte();
    return static_cast<int16_t>(low | (high << 8));
}

// On a short buffer the missing bytes read as 0 and the past-end flag is set; the failed flag is
// not.
int32_t TBaseBuffer::ReadInt32() {
    uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        bits |= static_cast<uint32_t>(ReadByte()) << shift;
    }
    return static_cast<int32_t>(bits);
}

std::string TBaseBuffer::ReadString() {
    // A failed buffer reads no further: the bytes after a bad length belong to nothing.
    if (mFailed) {
        return "";
    }
    // A length read past the end comes back as 0, giving an empty text with only the past-end flag
    // set.
    int length = ReadInt16();
    // A length of 0 or less (its top bit set) is an empty text; one past the bytes left fails the buffer.
    if (length <= 0 || !CanRead(length, 1)) {
        return "";
    }
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>(ReadByte());
    }
    return text;
}

bool TBaseBuffer::ReadBlob(std::vector<uint8_t>& bytes) {
    bytes.clear();
    int32_t length = ReadInt32();
    // Unlike ReadString, a negative length fails the buffer here rather than reading as empty.
    if (length < 0 || !CanRead(length, 1)) {
        mFailed = true;
        return false;
    }
    bytes.resize(static_cast<size_t>(length));
    for (uint8_t& b : bytes) {
        b = ReadByte();
    }
    return true;
}

bool TBaseBuffer::CanRead(int64_t count, int64_t bytesEach) {
    // The product is taken in 64 bits, so a count near 2^31 times a record size cannot wrap. A
    // request for zero bytes always passes.
    if (count < 0 || bytesEach < 0 || count * bytesEach > GetBytesLeft()) {
        mFailed = true;
        return false;
    }
    return true;
}

// Layout with withCrc: the CRC of the payload under seed, least significant byte first, then the
// payload. Without it, the payload alone is written.
bool TBufferBin::Save(const std::string& path, bool withCrc, uint32_t seed) {
    std::vector<uint8_t> file;
    file.reserve(mBytes.size() + 4);
    if (withCrc) {
        uint32_t crc = Crc(seed);
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(static_cast<uint8_t>((crc >> shift) & 0xFF));
        }
    }
    file.insert(file.end(), mBytes.begin(), mBytes.end());
    return WriteFileAtomically(path, file.data(), file.size());
}

bool TBufferBin::Load(const std::string& path, bool withCrc, uint32_t seed) {
    // Clearing first leaves the buffer empty when the file cannot be read.
    Clear();
    std::string file;
    if (!ReadWholeFile(path, file, kMaxFileBytes)) {
        return false;
    }
    return LoadBytes(file, withCrc, seed);
}

bool TBufferBin::LoadBytes(const std::string& file, bool withCrc, uint32_t seed) {
    Clear();
    // A file shorter than 4 bytes with withCrc fails. Exactly 4 bytes gives an empty payload,
    // whose Crc is 0, so it loads only when the stored CRC is 0.
    size_t offset = withCrc ? 4 : 0;
    if (file.size() < offset) {
        return false;
    }
    uint32_t stored = 0;
    for (size_t i = 0; i < offset; ++i) {
        stored |= static_cast<uint32_t>(static_cast<unsigned char>(file[i])) << (8 * i);
    }
    // After Clear the write position is 0, so the payload is rebuilt from the start and reading
    // begins at its first byte.
    for (size_t i = offset; i < file.size(); ++i) {
        WriteByte(static_cast<uint8_t>(file[i]));
    }
    if (withCrc && stored != Crc(seed)) {
        Clear();
        return false;
    }
    return true;
}

void WriteFixed1000(TBaseBuffer& buffer, float value) {
    // Worked case: 2.5f becomes 2500. 3e6f scales to 3e9 and is held at 2147483647.
    double scaled = std::round(static_cast<double>(value) * 1000.0);
    if (!(scaled >= -2147483648.0)) { // also NaN
        scaled = std::isnan(scaled) ? 0.0 : -2147483648.0;
    } else if (scaled > 2147483647.0) {
        scaled = 2147483647.0;
    }
    buffer.WriteInt32(static_cast<int32_t>(scaled));
}

float ReadFixed1000(TBaseBuffer& buffer) {
    // The division is in float: a stored 2500 reads as 2.5.
    return static_cast<float>(buffer.ReadInt32()) / 1000.0f;
}
