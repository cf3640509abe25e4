/*
 * Checks the binary buffer used for save data: how each value is laid out in bytes, that values
 * read back in write order, and how fixed-point floats round and clamp. It also checks how reads
 * past the end or over-long lengths behave: over-long lengths set a sticky failed flag and leave
 * the read position in place. The file tests save and load through the buffer's file class in the
 * per-user folder the fixture creates. They check the CRC header and seed, that damaged, short,
 * oversized or non-regular files fail and empty the buffer, and that a save failing at any step
 * leaves the previous file in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/app_config.h"
#include "app/buffer.h"
#include "app/file_object.h"
#include "app/saved_file.h"
#include "harness/harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a buffer from raw bytes through single-byte writes, so a test can hand the readers any
// byte sequence, including damaged or malformed ones, read from the first byte.
TBaseBuffer BufferOf(const Bytes& bytes) {
    TBaseBuffer buffer;
    for (uint8_t b : bytes) {
        buffer.WriteByte(b);
    }
    return buffer;
}

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Takes the head by value so the caller's vector is untouched; used to put a length prefix before
// payload bytes.
Bytes Concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Integers are little-endian: 1000 is 0x3E8, stored E8 03 00 00, and -2 in two's complement is FE
// FF FF FF. Strings carry a two-byte length (300 = 0x012C gives 2C 01) and blobs a four-byte one.
// A nested buffer is a blob plus four CRC bytes, so an empty one takes eight zero bytes. Fixed1000
// stores value times 1000 as int32: 0.4 gives 400 = 0x190, -1.5 gives -1500, and 2.5 gives 2500 =
// 0x9C4.
TEST(Buffer, EveryValueHasItsByteLayout) {
    const std::string text300(300, 's');
    const struct {
        const char* what;
        std::function<void(TBaseBuffer&)> write;
        Bytes bytes;
    } cases[] = {
        {"byte", [](TBaseBuffer& b) { b.WriteByte(0xAB); }, {0xAB}},
        {"int32 1000", [](TBaseBuffer& b) { b.WriteInt32(1000); }, {0xE8, 0x03, 0x00, 0x00}},
        {"int32 -2", [](TBaseBuffer& b) { b.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int32 min", [](TBaseBuffer& b) { b.WriteInt32(INT32_MIN); }, {0x00, 0x00, 0x00, 0x80}},
        {"int16 0x1234", [](TBaseBuffer& b) { b.WriteInt16(0x1234); }, {0x34, 0x12}},
        {"string", [](TBaseBuffer& b) { b.WriteString("ab"); }, {0x02, 0x00, 'a', 'b'}},
        {"empty string", [](TBaseBuffer& b) { b.WriteString(""); }, {0x00, 0x00}},
        {"string 300", [&](TBaseBuffer& b) { b.WriteString(text300); }, Concat({0x2C, 0x01}, BytesOf(text300))},
        {"blob",
         [](TBaseBuffer& b) {
             b.WriteBlob({1, 2, 3});
         },
         {0x03, 0x00, 0x00, 0x00, 1, 2, 3}},
        {"buffer",
         [](TBaseBuffer& b) {
             b.WriteBuffer(BufferOf({1, 2, 3}));
         },
         {0x03, 0x00, 0x00, 0x00, 1, 2, 3, 0x51, 0x14, 0x69, 0xAC}},
        {"empty buffer", [](TBaseBuffer& b) { b.WriteBuffer(TBaseBuffer()); }, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"float 0.4", [](TBaseBuffer& b) { WriteFixed1000(b, 0.4f); }, {0x90, 0x01, 0x00, 0x00}},
        {"float -1.5", [](TBaseBuffer& b) { WriteFixed1000(b, -1.5f); }, {0x24, 0xFA, 0xFF, 0xFF}},
        {"float 2.5", [](TBaseBuffer& b) { WriteFixed1000(b, 2.5f); }, {0xC4, 0x09, 0x00, 0x00}},
    };
    // A fresh buffer for each case, so no case's bytes leak into the next; the description names
    // the failing case.
    for (const auto& c : cases) {
        TBaseBuffer buffer;
        c.write(buffer);
        EXPECT_EQ(buffer.GetBytes(), c.bytes) << c.what;
    }
}

// One value of each kind, read back with the matching reader in the same order. The string holds a
// two-byte UTF-8 character to show that its bytes pass through unchanged. At the end every byte
// has been consumed and no read failed.
TEST(Buffer, ValuesReadBackInWriteOrder) {
    TBaseBuffer buffer;
    buffer.WriteInt32(-123456);
    buffer.WriteString("name \xD0\x98");
    buffer.WriteBlob({9, 8});
    buffer.WriteBuffer(BufferOf({5, 6, 7}));
    WriteFixed1000(buffer, -0.25f);
    buffer.WriteInt16(-2);
    buffer.WriteByte(7);

    EXPECT_EQ(buffer.ReadInt32(), -123456);
    EXPECT_EQ(buffer.ReadString(), "name \xD0\x98");
    Bytes blob;
    EXPECT_TRUE(buffer.ReadBlob(blob));
    EXPECT_EQ(blob, (Bytes{9, 8}));
    TBaseBuffer inner;
    buffer.ReadBuffer(inner);
    EXPECT_EQ(inner.GetBytes(), (Bytes{5, 6, 7}));
    EXPECT_FLOAT_EQ(ReadFixed1000(buffer), -0.25f);
    EXPECT_EQ(buffer.ReadInt16(), -2);
    EXPECT_EQ(buffer.ReadByte(), 7);
    EXPECT_TRUE(buffer.IsReadComplete());
    EXPECT_FALSE(buffer.IsFailed());
}

// The CRC after an inner buffer is read past, never tested: what the blob holds is what comes back.
TEST(Buffer, InnerBufferCrcIsSkippedUnchecked) {
    // The outer bytes are: the length at offsets 0 to 3, the payload 5 6 7 at 4 to 6, the inner
    // CRC at 7 to 10, and the trailing 42 at 11. The case offsets index into this layout.
    TBaseBuffer outer;
    outer.WriteBuffer(BufferOf({5, 6, 7}));
    outer.WriteByte(42);
    const struct {
        const char* what;
        int flipped; // -1: none
        Bytes inner;
    } cases[] = {{"whole", -1, {5, 6, 7}},
                 {"a payload byte", 5, {5, 0xF9, 7}},
                 {"the first CRC byte", 7, {5, 6, 7}},
                 {"the last CRC byte", 10, {5, 6, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = outer.GetBytes();
        // Flipping offset 5 turns payload byte 6 into 6 ^ 0xFF = 0xF9, which comes back as is.
        // Flipping either end of the CRC changes nothing that is read.
        if (c.flipped >= 0) {
            bytes[static_cast<size_t>(c.flipped)] ^= 0xFF;
        }
        TBaseBuffer read = BufferOf(bytes);
        // The inner buffer starts non-empty, so the test shows that ReadBuffer replaces its
        // contents rather than appending to them.
        TBaseBuffer inner = BufferOf({1});
        read.ReadBuffer(inner);
        EXPECT_EQ(inner.GetBytes(), c.inner);
        EXPECT_FALSE(read.IsFailed());
        EXPECT_EQ(read.ReadByte(), 42) << "the values after the block are where they were";
    }
}

// Each value is written, its stored int is checked, and the read-back float is written again,
// fifty times over. Several of these floats lie just below their decimal (0.7f is a little under
// 0.7), so the stored 700 comes from rounding to nearest. That keeps the stored int fixed, so the
// value ends exactly where it started.
TEST(Buffer, FloatsRoundToNearestAndSurviveRepeatedCycles) {
    const struct {
        float value;
        int32_t stored;
    } cases[] = {{0.7f, 700},   {0.35f, 350},  {0.9f, 900},         {0.01f, 10},
                 {0.251f, 251}, {-0.7f, -700}, {1234.567f, 1234567}};
    for (const auto& c : cases) {
        float value = c.value;
        for (int cycle = 0; cycle < 50; ++cycle) {
            TBaseBuffer buffer;
            WriteFixed1000(buffer, value);
            // A copy made from the bytes is read, so the original buffer's read position stays at
            // zero for the ReadFixed1000 below.
            TBaseBuffer copy = BufferOf(buffer.GetBytes());
            EXPECT_EQ(copy.ReadInt32(), c.stored) << c.value << " cycle " << cycle;
            value = ReadFixed1000(buffer);
        }
        EXPECT_EQ(value, c.value);
    }
}

// What a load makes of any stored int: within +-16,384,000 (where float tells every thousandth apart) the
// same int is saved again; beyond it float keeps about seven digits, so only the last ones may move.
TEST(Buffer, StoredFloatsSaveAgainAsTheyWereWithinFloatPrecision) {
    const struct {
        int32_t stored;
        bool exact;
    } cases[] = {
        {400, true},        {-1500, true},      {700, true},        {1, true},
        {16383999, true},   {-16383999, true},  {16384001, false},  {-27871722, false},
        {123456789, false}, {INT32_MAX, false}, {INT32_MIN, false},
    };
    for (const auto& c : cases) {
        TBaseBuffer in;
        in.WriteInt32(c.stored);
        TBaseBuffer out;
        WriteFixed1000(out, ReadFixed1000(in));
        const int64_t stored = c.stored;
        const int64_t moved = std::abs(static_cast<int64_t>(out.ReadInt32()) - stored);
        // The allowed drift is |stored| >> 22: 3 for 16384001, 29 for 123456789 and 511 for
        // INT32_MAX. The exact cases allow none.
        EXPECT_LE(moved, c.exact ? 0 : std::abs(stored) >> 22) << c.stored;
    }
}

// Out-of-range values clamp to the int32 ends and NaN stores 0, where a plain float-to-int cast of
// such values would be undefined behaviour.
TEST(Buffer, FloatsOutsideTheIntRangeAreClamped) {
    const struct {
        float value;
        int32_t stored;
    } cases[] = {{1e10f, INT32_MAX}, {-1e10f, INT32_MIN}, {NAN, 0}, {INFINITY, INT32_MAX}};
    for (const auto& c : cases) {
        TBaseBuffer buffer;
        WriteFixed1000(buffer, c.value);
        EXPECT_EQ(buffer.ReadInt32(), c.stored) << c.value;
    }
}

// Missing bytes read as zero: of the four bytes ReadInt32 wants, only 11 22 exist, giving 0x2211,
// and the position stops at 2. Running out is not a failure; HasReadPastEnd records it instead.
TEST(Buffer, ReadingPastTheEndGivesZerosWithoutMoving) {
    TBaseBuffer buffer = BufferOf({0x11, 0x22});
    EXPECT_EQ(buffer.ReadInt32(), 0x2211);
    EXPECT_EQ(buffer.GetReadPosition(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buffer.ReadByte(), 0);
        EXPECT_EQ(buffer.GetReadPosition(), 2);
    }
    EXPECT_EQ(ReadFixed1000(buffer), 0.0f);
    EXPECT_FALSE(buffer.IsFailed());
    // A read that met the end is remembered until the buffer is cleared.
    EXPECT_TRUE(buffer.HasReadPastEnd());
    buffer.WriteByte(1);
    EXPECT_TRUE(buffer.HasReadPastEnd());
    buffer.Clear();
    EXPECT_FALSE(buffer.HasReadPastEnd());
    // A read that ends exactly at the end has not met it.
    TBaseBuffer exact = BufferOf({0x11, 0x22});
    EXPECT_EQ(exact.ReadInt16(), 0x2211);
    EXPECT_FALSE(exact.HasReadPastEnd());
}

// A declared length larger than what remains fails the buffer, reads nothing, and leaves the
// position just after the length field: 2 for a string, 4 for a blob or inner buffer. CanRead
// weighs count times size against the bytes left. Three records of two bytes need 6 of the 5
// bytes, and a negative count fails as well; neither moves the position.
TEST(Buffer, LengthsBeyondTheBytesLeftFailAndReadNothing) {
    const struct {
        const char* what;
        Bytes bytes;
        std::function<void(TBaseBuffer&)> read;
        int positionAfter;
    } cases[] = {
        {"string longer than data", {0x05, 0x00, 'a', 'b'}, [](TBaseBuffer& b) { EXPECT_EQ(b.ReadString(), ""); }, 2},
        {"huge blob",
         {0xFF, 0xFF, 0xFF, 0x7F, 1},
         [](TBaseBuffer& b) {
             // The output blob starts non-empty to show that a failed read clears it.
             Bytes blob{1};
             EXPECT_FALSE(b.ReadBlob(blob));
             EXPECT_TRUE(blob.empty());
         },
         4},
        {"negative blob",
         {0xFF, 0xFF, 0xFF, 0xFF, 1},
         [](TBaseBuffer& b) {
             // The bytes FF FF FF FF make a negative signed length, which is refused like a
             // too-large one.
             Bytes blob;
             EXPECT_FALSE(b.ReadBlob(blob));
         },
         4},
        {"blob one byte short",
         {0x02, 0x00, 0x00, 0x00, 1},
         [](TBaseBuffer& b) {
             // Two bytes declared and one present: a length short by a single byte still fails.
             Bytes blob;
             EXPECT_FALSE(b.ReadBlob(blob));
         },
         4},
        {"inner buffer too long",
         {0x09, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5},
         [](TBaseBuffer& b) {
             // A length of 9 against 5 bytes left; the inner buffer is emptied rather than left
             // holding 7.
             TBaseBuffer inner = BufferOf({7});
             b.ReadBuffer(inner);
             EXPECT_TRUE(inner.GetBytes().empty());
         },
         4},
        {"count of records", {1, 2, 3, 4, 5}, [](TBaseBuffer& b) { EXPECT_FALSE(b.CanRead(3, 2)); }, 0},
        {"negative count", {1, 2}, [](TBaseBuffer& b) { EXPECT_FALSE(b.CanRead(-1, 1)); }, 0},
    };
    for (const auto& c : cases) {
        TBaseBuffer buffer = BufferOf(c.bytes);
        c.read(buffer);
        EXPECT_TRUE(buffer.IsFailed()) << c.what;
        EXPECT_EQ(buffer.GetReadPosition(), c.positionAfter) << c.what;
    }
}

// CanRead(7, 1) fits the seven bytes exactly, so it does not fail. The blob length 5 then needs
// more than the three bytes left after it, which sets the flag at position 4.
TEST(Buffer, FailedFlagStaysUntilClear) {
    TBaseBuffer buffer = BufferOf({0x05, 0x00, 0x00, 0x00, 1, 'x', 'y'});
    EXPECT_TRUE(buffer.CanRead(7, 1));
    EXPECT_FALSE(buffer.IsFailed());
    Bytes blob;
    EXPECT_FALSE(buffer.ReadBlob(blob));
    // Later reads that fit do not clear it.
    EXPECT_EQ(buffer.ReadByte(), 1);
    EXPECT_TRUE(buffer.CanRead(2, 1));
    EXPECT_TRUE(buffer.IsFailed());
    // Clear drops both the flag and the data.
    buffer.Clear();
    EXPECT_FALSE(buffer.IsFailed());
    EXPECT_EQ(buffer.GetSize(), 0);
}

// A failed buffer gives no more texts: a string after the bad length is not read, and nothing moves.
TEST(Buffer, AFailedBufferReadsNoString) {
    // The blob length 0x50 = 80 exceeds the four bytes left, so the read stops at 4. The
    // well-formed string 02 00 'o' 'k' after it is refused only because the buffer has failed.
    TBaseBuffer buffer = BufferOf({0x50, 0x00, 0x00, 0x00, 0x02, 0x00, 'o', 'k'});
    Bytes blob;
    EXPECT_FALSE(buffer.ReadBlob(blob));
    ASSERT_EQ(buffer.GetReadPosition(), 4);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.GetReadPosition(), 4);
}

// A save file's record is exact only when every byte was read, none past the end and no length failed; a
// cleared buffer starts afresh.
TEST(Buffer, ASaveFileRecordIsExactOnlyWhenReadToItsLastByte) {
    // Two int16 values make four bytes: one read leaves two bytes unread, two reads end exactly,
    // and a third meets the end. After Clear and a fresh write-and-read pair the record is exact
    // again, so none of these states outlives Clear.
    const struct {
        const char* name;
        int reads;
        bool exact;
    } cases[] = {{"short of the end", 1, false}, {"to the end", 2, true}, {"past the end", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSaveFileBuffer buffer;
        buffer.WriteInt16(7);
        buffer.WriteInt16(8);
        for (int i = 0; i < c.reads; ++i) {
            buffer.ReadInt16();
        }
        EXPECT_EQ(buffer.IsReadExact(), c.exact);
        buffer.Clear();
        buffer.WriteInt16(9);
        EXPECT_EQ(buffer.ReadInt16(), 9);
        EXPECT_TRUE(buffer.IsReadExact());
    }
    // The four bytes holding 9 read as a blob length of 9 with nothing after it. The length fails,
    // so the record is not exact even though no read went past the end.
    TSaveFileBuffer failed;
    failed.WriteInt32(9);
    std::vector<uint8_t> blob;
    EXPECT_FALSE(failed.ReadBlob(blob));
    EXPECT_FALSE(failed.IsReadExact());
}

// A string length with its top bit set is read as 0 or less: an empty text that takes only its two bytes.
TEST(Buffer, NegativeStringLengthsReadAsEmptyTexts) {
    // Read little-endian as int16, 00 80 is -32768 and FF FF is -1. Both give an empty text, leave
    // the position at 2, and do not fail the buffer.
    for (const Bytes& length : {Bytes{0x00, 0x80}, Bytes{0xFF, 0xFF}}) {
        TBaseBuffer buffer = BufferOf(Concat(length, {'a'}));
        EXPECT_EQ(buffer.ReadString(), "");
        EXPECT_EQ(buffer.GetReadPosition(), 2);
        EXPECT_EQ(buffer.ReadByte(), 'a');
        EXPECT_FALSE(buffer.IsFailed());
    }
}

// A string length of 2 with two bytes left and a blob length of 1 with one byte left both end
// exactly at the end of the data, which is allowed.
TEST(Buffer, ExactLengthsAreNotFailures) {
    TBaseBuffer buffer = BufferOf({0x02, 0x00, 'o', 'k', 0x01, 0x00, 0x00, 0x00, 9});
    EXPECT_EQ(buffer.ReadString(), "ok");
    Bytes blob;
    EXPECT_TRUE(buffer.ReadBlob(blob));
    EXPECT_EQ(blob, Bytes{9});
    EXPECT_FALSE(buffer.IsFailed());
}

// Lengths are capped at 32767, the largest two-byte signed length. The fourth text is 32766 + 2 +
// 4 = 32772 bytes, and a cut at 32767 would split the two-byte character, so the cut falls at
// 32766. The cut string is stored with its cut length, so the int after it still reads back.
TEST(Buffer, OverlongStringsAreCutWithALogLine) {
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(32767, 'a'), 32767},
        {std::string(32768, 'b'), 32767},
        {std::string(70000, 'c'), 32767},
        // A two-byte character across the limit is dropped whole.
        {std::string(32766, 'd') + "\xD0\x98" + "tail", 32766},
    };
    for (const auto& c : cases) {
        TBaseBuffer buffer;
        buffer.WriteString(c.text);
        buffer.WriteInt32(77);
        EXPECT_EQ(buffer.ReadString(), c.text.substr(0, c.kept));
        EXPECT_EQ(buffer.ReadInt32(), 77) << "the next value keeps its place";
        EXPECT_FALSE(buffer.IsFailed());
    }
    EXPECT_TRUE(harness::LogContains("string of 32768 bytes saved cut to 32767 bytes"));
    EXPECT_TRUE(harness::LogContains("string of 32772 bytes saved cut to 32766 bytes"));
    // A text of exactly 32767 bytes fits and logs nothing.
    EXPECT_FALSE(harness::LogContains("string of 32767"));
}

// Whatever the seed, a buffer with no bytes has a CRC of 0. The second line pins the value for a
// nine-byte input with seed 0.
TEST(Buffer, CrcOfEmptyBufferIsZeroForAnySeed) {
    EXPECT_EQ(TBaseBuffer().Crc(0x12345678u), 0u);
    EXPECT_EQ(BufferOf(BytesOf("123456789")).Crc(0), 0x89A1897Fu);
}

// Save files in a fresh per-user folder; the write seam is switched off again afterwards.
class BufferFileTest : public testing::Test {
protected:
    // Creates the per-user folders before each test, so saves under "user:" have a folder to go
    // to.
    void SetUp() override { TAppConfig::Get()->CreateFolders(); }
    // Resets the injected write fault even when a test stops early, so one test's fault never
    // reaches the next.
    void TearDown() override { SetWriteFault(TWriteFault::None); }

    // Maps a "user:" save name to its path on disk, so tests can read, plant or replace the file
    // directly.
    static std::string PathOf(const std::string& name) {
        return harness::TestDataHome() + "/Korvath Games/Verdanel/" + name;
    }
    static std::string Raw(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

// The file is four CRC bytes followed by the payload E8 03 00 00. The loaded buffer holds only the
// payload and reads from 0, and writing continues at size 4.
TEST_F(BufferFileTest, SavesCrcThenPayloadAndLoadsItBack) {
    TBufferBin buffer;
    buffer.WriteInt32(1000);
    ASSERT_TRUE(buffer.Save("user:save.dat", true, 0));
    EXPECT_EQ(harness::ReadFile(PathOf("save.dat")), Raw({0x3A, 0x86, 0x9F, 0x66, 0xE8, 0x03, 0x00, 0x00}));

    TBufferBin loaded;
    ASSERT_TRUE(loaded.Load("user:save.dat", true, 0));
    EXPECT_EQ(loaded.GetBytes(), (Bytes{0xE8, 0x03, 0x00, 0x00}));
    EXPECT_EQ(loaded.GetReadPosition(), 0);
    EXPECT_EQ(loaded.ReadInt32(), 1000);
    loaded.WriteByte(5);
    EXPECT_EQ(loaded.GetSize(), 5) << "writes continue after the loaded bytes";
}

// With the flag off the file is the payload alone; with it on, the four checksum bytes come first.
// Each case round-trips with the same flag and seed.
TEST_F(BufferFileTest, FramingFollowsTheCrcFlagAndSeed) {
    const struct {
        bool withCrc;
        uint32_t seed;
        std::string file;
    } cases[] = {
        {false, 0, "abc"},
        {true, 0, Raw({0x8C, 0x39, 0x17, 0x2C}) + "abc"},
    };
    for (const auto& c : cases) {
        TBufferBin buffer;
        for (char ch : std::string("abc")) {
            buffer.WriteByte(static_cast<uint8_t>(ch));
        }
        ASSERT_TRUE(buffer.Save("user:f.dat", c.withCrc, c.seed));
        EXPECT_EQ(harness::ReadFile(PathOf("f.dat")), c.file);
        TBufferBin loaded;
        EXPECT_TRUE(loaded.Load("user:f.dat", c.withCrc, c.seed));
        EXPECT_EQ(loaded.GetBytes(), BytesOf("abc"));
    }
    // A different seed on load is a different checksum.
    TBufferBin seeded;
    seeded.WriteByte('a');
    ASSERT_TRUE(seeded.Save("user:s.dat", true, 0xFFFFFFFFu));
    EXPECT_EQ(harness::ReadFile(PathOf("s.dat")), Raw({0x94, 0x64, 0x6C, 0xE6, 'a'}));
    TBufferBin loaded;
    EXPECT_TRUE(loaded.Load("user:s.dat", true, 0xFFFFFFFFu));
    // Loading with seed 0 a file saved with seed 0xFFFFFFFF fails, so the seed must match on both
    // sides.
    EXPECT_FALSE(loaded.Load("user:s.dat", true, 0));
}

// An empty payload has a CRC of 0, so the file is four zero bytes. Loading it replaces the byte
// the buffer held before, leaving size 0.
TEST_F(BufferFileTest, EmptyBufferSavesFourZeroBytes) {
    TBufferBin buffer;
    ASSERT_TRUE(buffer.Save("user:empty.dat", true, 0));
    EXPECT_EQ(harness::ReadFile(PathOf("empty.dat")), std::string(4, '\0'));
    TBufferBin loaded;
    loaded.WriteByte(1);
    EXPECT_TRUE(loaded.Load("user:empty.dat", true, 0));
    EXPECT_EQ(loaded.GetSize(), 0);
}

// Damages made from a good file: a flipped payload bit, a flipped CRC bit, one byte cut, one byte
// added, fewer bytes than the CRC header, and an empty file. Each load fails, clears what the
// buffer held before, and later reads give zeros. A missing file behaves the same way.
TEST_F(BufferFileTest, DamagedFilesFailAndLeaveTheBufferEmpty) {
    const std::string good = Raw({0x3A, 0x86, 0x9F, 0x66, 0xE8, 0x03, 0x00, 0x00});
    std::string flipped = good;
    flipped[5] ^= 0x01;
    std::string badCrc = good;
    badCrc[0] = static_cast<char>(badCrc[0] ^ 0x40);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"flipped payload byte", flipped}, {"flipped crc byte", badCrc},       {"truncated", good.substr(0, 7)},
        {"extra byte", good + "x"},        {"three bytes", good.substr(0, 3)}, {"no bytes", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::WriteFile(PathOf("save.dat"), c.file));
        TBufferBin buffer;
        buffer.WriteInt32(99);
        EXPECT_FALSE(buffer.Load("user:save.dat", true, 0)) << c.what;
        EXPECT_EQ(buffer.GetSize(), 0) << c.what;
        EXPECT_EQ(buffer.ReadByte(), 0) << c.what;
    }
    TBufferBin missing;
    missing.WriteByte(1);
    EXPECT_FALSE(missing.Load("user:missing.dat", true, 0));
    EXPECT_EQ(missing.GetSize(), 0);
}

TEST_F(BufferFileTest, ShortReadFailsTheLoad) {
    // A file that gives fewer bytes than its size: the missing bytes are not loaded as zeros, which
    // without a checksum would load as values.
    const std::string shorter = harness::FileShorterThanItsSize();
    // The harness gives an empty path when no such file exists on this system, and the test then
    // skips.
    if (shorter.empty()) {
        GTEST_SKIP() << "no kernel file claims more bytes than it gives here";
    }
    // The link keeps the load going through the save's own path while the bytes come from that
    // file.
    ASSERT_EQ(symlink(shorter.c_str(), PathOf("save.dat").c_str()), 0);
    TBufferBin buffer;
    buffer.WriteByte(1);
    EXPECT_FALSE(buffer.Load("user:save.dat", false, 0));
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_TRUE(harness::LogContains("short read " + PathOf("save.dat")));
}

TEST_F(BufferFileTest, OversizedFileIsRefused) {
    const std::string path = PathOf("huge.dat");
    ASSERT_TRUE(harness::WriteFile(path, ""));
    // truncate extends the empty file to one byte past kMaxFileBytes without writing its contents,
    // and the load refuses it with a log line naming the path.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(TBufferBin::kMaxFileBytes) + 1), 0);
    TBufferBin buffer;
    EXPECT_FALSE(buffer.Load("user:huge.dat", false, 0));
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_TRUE(harness::LogContains("file too large " + path));
}

// A folder or a FIFO under a save's name is neither opened nor waited on.
TEST_F(BufferFileTest, SomethingOtherThanAFileIsNotRead) {
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;
    } cases[] = {
        {"folder.dat", [](const std::string& path) { return harness::WriteFile(path + "/inside", "x"); }},
        {"fifo.dat", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
    };
    // Each case makes a folder or a FIFO under the save name and expects the load to fail without
    // opening it; opening a FIFO for reading can block until a writer appears.
    for (const auto& c : cases) {
        const std::string path = PathOf(c.name);
        ASSERT_TRUE(c.make(path)) << c.name;
        TBufferBin buffer;
        buffer.WriteByte(1);
        EXPECT_FALSE(buffer.Load(std::string("user:") + c.name, false, 0)) << c.name;
        EXPECT_EQ(buffer.GetSize(), 0) << c.name;
        EXPECT_TRUE(harness::LogContains("not a regular file " + path + ", not opened")) << c.name;
    }
}

// A good save holding 1 is made first; then each step of the save is made to fail in turn. Each
// time the old file stays byte for byte, no .tmp file is left behind, and the buffer keeps its
// four bytes. At the end the old value still loads.
TEST_F(BufferFileTest, FailedSaveKeepsTheOldFile) {
    TBufferBin old;
    old.WriteInt32(1);
    ASSERT_TRUE(old.Save("user:save.dat", true, 0));
    const std::string before = harness::ReadFile(PathOf("save.dat"));
    for (TWriteFault fault : {TWriteFault::Open, TWriteFault::Write, TWriteFault::Flush, TWriteFault::Sync,
                              TWriteFault::Close, TWriteFault::Rename}) {
        TBufferBin buffer;
        buffer.WriteInt32(2);
        SetWriteFault(fault);
        EXPECT_FALSE(buffer.Save("user:save.dat", true, 0)) << static_cast<int>(fault);
        SetWriteFault(TWriteFault::None);
        EXPECT_EQ(harness::ReadFile(PathOf("save.dat")), before) << static_cast<int>(fault);
        EXPECT_FALSE(harness::PathExists(PathOf("save.dat.tmp"))) << static_cast<int>(fault);
        EXPECT_EQ(buffer.GetSize(), 4) << "a save leaves the buffer as it was";
    }
    TBufferBin loaded;
    ASSERT_TRUE(loaded.Load("user:save.dat", true, 0));
    EXPECT_EQ(loaded.ReadInt32(), 1);
}

// The folder "absent" does not exist under the user folder, and the save fails rather than writing
// there.
TEST_F(BufferFileTest, SaveIntoAMissingFolderFails) {
    TBufferBin buffer;
    buffer.WriteByte(1);
    EXPECT_FALSE(buffer.Save("user:absent/save.dat", true, 0));
}

} // namespace
