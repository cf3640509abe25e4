/*
 * Tests the string helpers against tables of inputs and expected outputs: splitting and trimming,
 * bytewise equality, case conversion, printf-style formatting with a growing buffer, UTF-8
 * conversion both ways, path splitting and joining, and parsing wide text as an int or a float.
 * Each table test loops over its rows and streams the input into the failure message, so a failing
 * row names itself. Outputs are first set to a sentinel such as "stale" or 99, so a call that
 * should clear or overwrite them but does not is caught.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/string_utils.h"

namespace {

// Only spaces are trimmed, so tabs stay in "\tx" and "y\t". Runs of delimiters, and pieces that
// are all spaces, leave empty pieces, and these are dropped; null and empty text give no pieces.
TEST(Strings, SplitTrimsSpacesAndDropsEmptyPieces) {
    const struct {
        const char* text;
        char delimiter;
        std::vector<std::string> pieces;
    } cases[] = {
        {" a , b,,c ", ',', {"a", "b", "c"}},
        {"a", ',', {"a"}},
        {"a;b", ',', {"a;b"}},
        {"  ,   , ", ',', {}},
        {"", ',', {}},
        {nullptr, ',', {}},
        {"\tx ; y\t", ';', {"\tx", "y\t"}},
        {"one two  three", ' ', {"one", "two", "three"}},
    };
    for (const auto& c : cases) {
        // The leftover "stale" entry checks that SplitString clears its output before filling it,
        // and the return value must equal the number of pieces.
        std::vector<std::string> pieces{"stale"};
        EXPECT_EQ(SplitString(c.text, c.delimiter, pieces), static_cast<int>(c.pieces.size()))
            << (c.text ? c.text : "null");
        EXPECT_EQ(pieces, c.pieces) << (c.text ? c.text : "null");
    }
}

// TrimSpaces returns a pointer into the same buffer, past the leading spaces, and cuts trailing
// spaces by writing a zero into that buffer. Tabs count as text, and null gives null.
TEST(Strings, TrimSpacesWorksInPlace) {
    const struct {
        const char* text;
        size_t offset;
        const char* result;
    } cases[] = {{"  x  ", 2, "x"}, {"x", 0, "x"},       {"   ", 0, ""},
                 {"", 0, ""},       {" a b ", 1, "a b"}, {"\tx\t", 0, "\tx\t"}};
    for (const auto& c : cases) {
        // Copies the terminating zero too, into writable memory, because the trim writes into the
        // buffer.
        std::vector<char> buffer(c.text, c.text + std::strlen(c.text) + 1);
        char* trimmed = TrimSpaces(buffer.data());
        EXPECT_EQ(trimmed, buffer.data() + c.offset) << '"' << c.text << '"';
        EXPECT_STREQ(trimmed, c.result);
    }
    EXPECT_EQ(TrimSpaces(nullptr), nullptr);
}

TEST(Strings, EqualityIsBytewise) {
    EXPECT_TRUE(StringsEqual("abc", "abc"));
    EXPECT_FALSE(StringsEqual("abc", "abC"));
    EXPECT_FALSE(StringsEqual("abc", "ab"));
    EXPECT_TRUE(StringsEqual("", ""));
    const char withZero[] = {'a', 'b', '\0', 'x', '\0'};
    EXPECT_TRUE(StringsEqual(withZero, "ab")) << "compared up to the first zero byte";
}

TEST(Strings, CaseConversionLeavesOtherBytesAlone) {
    // Only ASCII letters change; every byte above 0x7F passes through unchanged.
    EXPECT_EQ(ToLower("ABC xyz 09 \xC3\x80\xD0\x98\xFF Z"), "abc xyz 09 \xC3\x80\xD0\x98\xFF z");
    // The wide upper-casing touches only a to z: ß, the Cyrillic, accented and Greek letters and
    // the euro sign stay as they are.
    EXPECT_EQ(ToUpperWide(L"abc xyz straße ёж äÿ σς 1_€"), L"ABC XYZ STRAßE ёж äÿ σς 1_€");
}

TEST(Strings, FormatReturnsTheWholeResultAroundTheBufferSize) {
    // The lengths bracket 160 and 320, and a long case is added. The final 'z' shows the tail is
    // never lost when the result outgrows a buffer.
    for (size_t length : {0u, 1u, 159u, 160u, 161u, 200u, 320u, 5000u}) {
        std::string text(length, 'q');
        if (length > 0) {
            text.back() = 'z';
        }
        EXPECT_EQ(FormatString("%s", text.c_str()), text) << length;
        // Three added characters and a number move the total length, so the buffer boundary is
        // crossed at a different input length.
        EXPECT_EQ(FormatString("<%s>%d", text.c_str(), 42), "<" + text + ">42") << length;
    }
    // Precision, width and hex conversions follow printf's rules.
    EXPECT_EQ(FormatString("%.2f|%5s|%x", 2.5, "ab", 255u), "2.50|   ab|ff");
}

// The buffer stops growing at 1,310,720 bytes: a longer result keeps its first 1,310,719.
TEST(Strings, FormatCutsOnlyResultsBeyondTheLastBuffer) {
    for (size_t length : {1310719u, 1310720u, 2000000u}) {
        std::string text(length, 'q');
        // Index 1,310,718 is the last byte kept, so the 'z' must end every result, whether the
        // input is exactly that long or longer.
        text[1310718] = 'z';
        const std::string result = FormatString("%s", text.c_str());
        ASSERT_EQ(result.size(), 1310719u) << length;
        EXPECT_EQ(result.back(), 'z') << length;
    }
    // 655,361 bytes is half the last buffer plus one, and it still comes back whole.
    const std::string whole(655361, 'w');
    EXPECT_EQ(FormatString("%s", whole.c_str()), whole);
    // A wide text the C locale cannot convert makes the formatter fail: no buffer would help.
    EXPECT_EQ(FormatString("a%lsb", L"\xE9"), "");
}

TEST(Strings, Utf8RoundTripsNonAsciiText) {
    const std::wstring wide = L"Привет, мир — ñ €, 😀 日本";
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80 \xE2\x80\x94 "
                             "\xC3\xB1 \xE2\x82\xAC, \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC";
    // ToMultiByte gives the same bytes as ToUtf8 here, and the empty string survives the round
    // trip.
    EXPECT_EQ(ToUtf8(wide), utf8);
    EXPECT_EQ(FromUtf8(utf8), wide);
    EXPECT_EQ(ToMultiByte(wide), utf8);
    EXPECT_EQ(FromUtf8(ToUtf8(L"")), L"");
}

// ToUtf8 holds 15,999 bytes and cuts only between characters; ToMultiByte keeps every character.
TEST(Strings, Utf8OfALongTextStopsAtWholeCharacters) {
    // Worked case: 15,998 'a' plus one three-byte euro sign would need 16,001 bytes, more than
    // 15,999, so the sign is dropped whole and 15,998 bytes remain.
    const struct {
        std::wstring text;
        size_t bytes;
    } cases[] = {
        {std::wstring(15999, L'a'), 15999},
        {std::wstring(16000, L'a'), 15999},
        // 7999 two-byte letters are 15,998 bytes; the next one would reach 16,000.
        {std::wstring(7999, L'\x416') + L"\x416x", 15998},
        {std::wstring(15998, L'a') + L"\x20AC", 15998},
    };
    for (const auto& c : cases) {
        const std::string cut = ToUtf8(c.text);
        EXPECT_EQ(cut.size(), c.bytes) << c.text.size();
        const std::string whole = ToMultiByte(c.text);
        // The cut text is always a prefix of the full conversion, and the full conversion decodes
        // back to the input.
        EXPECT_EQ(whole.substr(0, cut.size()), cut) << c.text.size();
        EXPECT_EQ(FromUtf8(whole), c.text) << c.text.size();
    }
}

// As the rows show, an overlong, surrogate or above-U+10FFFF sequence of full length becomes one
// U+FFFD. A byte that can never start or continue a sequence, and each byte of a sequence cut
// short, becomes its own U+FFFD, and the byte after a broken lead is decoded afresh.
TEST(Strings, BrokenUtf8DecodesToReplacementCharacters) {
    const struct {
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {"a\xFF"
         "b",
         L"a\xFFFD"
         L"b"},
        {"\xC3", L"\xFFFD"},
        {"a\xE2\x82", L"a\xFFFD\xFFFD"},
        {"\xC0\xAF", L"\xFFFD\xFFFD"},
        {"\xE0\x80\xAF", L"\xFFFD"},
        {"\xED\xA0\x80x", L"\xFFFDx"},
        {"\xF4\x90\x80\x80", L"\xFFFD"},
        {"\xC3(", L"\xFFFD("},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.wide) << testing::PrintToString(c.bytes);
    }
    // A lone surrogate and a value past U+10FFFF each encode as EF BF BD, the UTF-8 form of
    // U+FFFD.
    EXPECT_EQ(ToUtf8(std::wstring{static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'x'}),
              "\xEF\xBF\xBD\xEF\xBF\xBDx");
}

TEST(Strings, WidenBytesZeroExtendsEachByte) {
    // 0xFF becomes the wide value 0xFF and is not sign-extended, and an embedded zero is kept
    // because the length comes from the std::string.
    EXPECT_EQ(WidenBytes("A\xC3\xA9\xFF"), (std::wstring{L'A', wchar_t(0xC3), wchar_t(0xA9), wchar_t(0xFF)}));
    EXPECT_EQ(WidenBytes(std::string("a\0b", 3)), (std::wstring{L'a', L'\0', L'b'}));
}

// Both slash kinds separate. The base name loses only its last extension, and dots in the
// directory are ignored. "/x.png" gives an empty directory, or "/" when the separator is kept.
TEST(Strings, PathPieces) {
    const struct {
        const char* path;
        const char* directory;
        const char* directoryWithSeparator;
        const char* baseName;
    } cases[] = {
        {"levels/l1.xml", "levels", "levels/", "l1"},
        {"l1.xml", "", "", "l1"},
        {"a\\b", "a", "a\\", "b"},
        {"file", "", "", "file"},
        {"a/b\\c.png", "a/b", "a/b\\", "c"},
        {"dir.v2/file", "dir.v2", "dir.v2/", "file"},
        {"a/b.c.d", "a", "a/", "b.c"},
        {"/x.png", "", "/", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDirectory(c.path, false), c.directory) << c.path;
        EXPECT_EQ(GetDirectory(c.path, true), c.directoryWithSeparator) << c.path;
        EXPECT_EQ(GetBaseName(c.path), c.baseName) << c.path;
    }
}

// ".." removes one base component, and past the base's start it stays, so "../x" against "../"
// gives "../../x". Drive or root paths come back unchanged. A missing separator after the base is
// added, and if either side has a backslash, every separator in the result is a backslash.
TEST(Strings, CombinePathResolvesAgainstTheBase) {
    const struct {
        const char* relative;
        const char* base;
        const char* result;
    } cases[] = {
        {"../img/x.png", "fonts/", "img/x.png"},
        {"./x.png", "fonts", "fonts/x.png"},
        {"C:/x.png", "fonts/", "C:/x.png"},
        {"x.png", "", "x.png"},
        {"sub/./x.png", "f/", "f/sub/x.png"},
        {"../../x", "a/b/c/", "a/x"},
        {"../../x", "a/b/", "x"},
        {"../x", "../", "../../x"},
        {"/abs/x", "fonts/", "/abs/x"},
        {"x", "D:\\data", "D:\\data\\x"},
        {"sub/x.png", "fonts\\", "fonts\\sub\\x.png"},
        {"a\\b.png", "fonts/ui", "fonts\\ui\\a\\b.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CombinePath(c.relative, c.base), c.result) << c.relative << " against " << c.base;
    }
}

TEST(Strings, WideIntegers) {
    const struct {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"0x1F", true, 31},
        {L"0XfF", true, 255},
        {L"-12", true, -12},
        {L"007", true, 7},
        {L"1x2", false, 0},
        {L"-0x10", false, 0},
        {L"", false, 0},
        // Nothing but a sign or a prefix holds no other character: 0.
        {L"-", true, 0},
        {L"0x", true, 0},
        {L"0X", true, 0},
        {L"12 ", false, 0},
        {L"0x1G", false, 0},
        {L"+3", false, 0},
        // A decimal number stops at int's ends; hexadecimal digits give a 32-bit pattern (a colour).
        {L"-2147483648", true, INT_MIN},
        {L"2147483648", true, INT_MAX},
        {L"99999999999", true, INT_MAX},
        {L"-99999999999", true, INT_MIN},
        {L"0xFF000000", true, -16777216},
        {L"0x1FFFFFFFF", true, -1},
    };
    for (const auto& c : cases) {
        // Starting at 99 shows that the output is written on every call, with 0 on failure.
        int value = 99;
        // Only decimal takes a minus sign ("-0x10" fails), '+' and trailing spaces are rejected,
        // and hex keeps the low 32 bits: 0x1FFFFFFFF becomes all ones, that is -1.
        EXPECT_EQ(ParseWideInt(c.text, value), c.ok) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(Strings, WideFloats) {
    // One after 400 zeros is far below float's smallest value, so it parses as 0 and still
    // succeeds.
    const std::wstring longFraction = L"0." + std::wstring(400, L'0') + L"1";
    const struct {
        std::wstring text;
        bool ok;
        float value;
    } cases[] = {
        {L"2.25", true, 2.25f},
        {L"-0.5", true, -0.5f},
        {L".5", true, 0.5f},
        {L"3.", true, 3.0f},
        {L"10", true, 10.0f},
        {longFraction, true, 0.0f},
        {L"1e3", false, 0.0f},
        {L"", false, 0.0f},
        // Nothing but a sign or a point holds no other character: 0.
        {L"-", true, 0.0f},
        {L".", true, 0.0f},
        {L"-.", true, 0.0f},
        {L"-x", false, 0.0f},
        {L"1.2.3", false, 0.0f},
        {L"1,5", false, 0.0f},
        // Beyond float's range: an infinity of its sign.
        {L"1" + std::wstring(39, L'0'), true, HUGE_VALF},
        {L"-1" + std::wstring(39, L'0'), true, -HUGE_VALF},
    };
    for (const auto& c : cases) {
        // The preset 99 catches a failed parse that does not reset the output to 0. There is no
        // exponent or comma form.
        float value = 99.0f;
        EXPECT_EQ(ParseWideFloat(c.text, value), c.ok) << testing::PrintToString(c.text.substr(0, 12));
        EXPECT_FLOAT_EQ(value, c.value) << testing::PrintToString(c.text.substr(0, 12));
    }
}

} // namespace
