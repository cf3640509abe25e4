/*
 * Text helpers for the rest of the program: splitting and trimming byte strings, ASCII-only case
 * changes, printf-style formatting into a std::string, conversion between UTF-8 and wide strings,
 * path splitting and joining, and parsing numbers from wide text. The UTF-8 encoder and decoder in
 * the anonymous namespace back FromUtf8, ToUtf8 and ToMultiByte. In both directions, malformed
 * input and invalid code points become U+FFFD rather than failing. The path helpers take both '/'
 * and '\\' as separators.
 */
#include "app/string_utils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// Doubling from 160 stops at the first buffer of 1,000,000 bytes or more.
constexpr size_t kMaxFormatBuffer = 1000000;
// ToUtf8's output buffer holds 16,000 bytes with the zero byte.
constexpr size_t kMaxUtf8Bytes = 15999;

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

size_t FindLastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

// Code points beyond 0x10FFFF and UTF-16 surrogates are written as U+FFFD. For example, 0xE9 gives
// 0xC3 0xA9, six bits per trailing byte.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos]; advances pos past it (one byte for a bad sequence).
uint32_t DecodeUtf8(const std::string& text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int extra = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // All trailing bytes must lie inside the text; a sequence cut off at the end gives U+FFFD for
    // its lead alone, and the bytes after it are then read on their own.
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        // On a bad continuation byte only the lead is skipped, so that byte is read again as the
        // start of the next character.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // A complete but overlong or out-of-range sequence is still consumed whole. For example, E0 80
    // 80 builds 0, below the three-byte minimum 0x800, so it gives U+FFFD.
    pos += extra + 1;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0xFFFD;
    }
    return cp;
}

// -1 marks a non-hex character, on which ParseWideInt refuses the whole text.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    return -1;
}
} // namespace

// Pieces lose leading and trailing spaces (not tabs), and empty pieces are dropped: "a, ,b" split
// on ',' gives "a" and "b" and returns 2.
int SplitString(const char* text, char delimiter, std::vector<std::string>& pieces) {
    pieces.clear();
    if (text == nullptr) {
        return 0;
    }
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == delimiter || *p == '\0') {
            size_t begin = 0;
            size_t end = static_cast<size_t>(p - start);
            while (begin < end && start[begin] == ' ') {
                ++begin;
            }
            while (end > begin && start[end - 1] == ' ') {
                --end;
            }
            if (end > begin) {
                pieces.emplace_back(start + begin, end - begin);
            }
            if (*p == '\0') {
                break;
            }
            start = p + 1;
        }
    }
    return static_cast<int>(pieces.size());
}

// Trailing spaces are overwritten with zero bytes in place, and the returned pointer points past
// the leading spaces inside the same buffer, so that buffer must be writable and outlive the
// result.
char* TrimSpaces(char* text) {
    if (text == nullptr || text[0] == '\0') {
        return text;
    }
    for (size_t end = std::strlen(text); end > 0 && text[end - 1] == ' '; --end) {
        text[end - 1] = '\0';
    }
    while (*text == ' ') {
        ++text;
    }
    return text;
}

// Only spaces and tabs are removed; an all-blank text gives an empty string.
std::string TrimBlanks(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return "";
    }
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Byte for byte up to the first zero byte.
bool StringsEqual(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// Only ASCII A to Z change; UTF-8 multi-byte sequences use bytes of 0x80 and above and pass
// through unchanged.
std::string ToLower(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return result;
}

// As the C runtime's toupper in the "C" locale: only a to z change.
std::wstring ToUpperWide(const std::wstring& text) {
    std::wstring result = text;
    for (wchar_t& c : result) {
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - 32);
        }
    }
    return result;
}

// printf-style; a result longer than 1,310,719 bytes is cut there, a format the formatter refuses gives "".
std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}

std::string FormatStringV(const char* format, va_list args) {
    char small[160];
    va_list copy;
    // The first vsnprintf consumes args, so a copy is kept for the second pass into the larger
    // buffer.
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof(small), format, args);
    // No buffer helps a format the formatter refuses.
    if (length < 0) {
        va_end(copy);
        return "";
    }
    // A result fits only with room left for its zero byte: one of 160 bytes would lose its last byte.
    if (static_cast<size_t>(length) < sizeof(small)) {
        va_end(copy);
        return std::string(small, static_cast<size_t>(length));
    }
    // Sizes double from 320 until the result and its zero byte fit: a 500-byte result stops at
    // 640.
    size_t size = sizeof(small) * 2;
    while (size <= static_cast<size_t>(length) && size < kMaxFormatBuffer) {
        size *= 2;
    }
    // The last buffer is 1,310,720 bytes: a longer result keeps what fits.
    std::string result(size, '\0');
    std::vsnprintf(result.data(), result.size(), format, copy);
    va_end(copy);
    // vsnprintf wrote either all length bytes or, in a buffer too small, size - 1 of them; the
    // string is cut to the shorter.
    result.resize(std::min(static_cast<size_t>(length), size - 1));
    return result;
}

// Each byte becomes the wide character of the same value, 0 to 255, with no UTF-8 decoding.
std::wstring WidenBytes(const std::string& bytes) {
    std::wstring result;
    result.reserve(bytes.size());
    for (char c : bytes) {
        result += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return result;
}

// One wide character per decoded code point; each bad byte becomes U+FFFD.
std::wstring FromUtf8(const std::string& text) {
    std::wstring result;
    result.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        result += static_cast<wchar_t>(DecodeUtf8(text, pos));
    }
    return result;
}

// At most 15,999 bytes: the characters that would reach past them are left out.
std::string ToUtf8(const std::wstring& text) {
    std::string result;
    result.reserve(std::min(text.size(), kMaxUtf8Bytes));
    for (wchar_t c : text) {
        const size_t before = result.size();
        AppendUtf8(result, static_cast<uint32_t>(c));
        // The result holds whole characters only.
        if (result.size() > kMaxUtf8Bytes) {
            result.resize(before);
            break;
        }
    }
    return result;
}

// UTF-8, whole at any length.
std::string ToMultiByte(const std::wstring& text) {
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text) {
        AppendUtf8(result, static_cast<uint32_t>(c));
    }
    return result;
}

// With keepSeparator, "a/b/c.txt" gives "a/b/"; without it, "a/b". A path with no separator gives
// "".
std::string GetDirectory(const std::string& path, bool keepSeparator) {
    size_t slash = FindLastSeparator(path);
    if (slash == std::string::npos) {
        return "";
    }
    return path.substr(0, keepSeparator ? slash + 1 : slash);
}

// The extension is cut at the last dot only when that dot follows the last separator:
// "dir/file.tar.gz" gives "file.tar", and "a.b/c" gives "c".
std::string GetBaseName(const std::string& path) {
    size_t slash = FindLastSeparator(path);
    size_t dot = path.find_last_of('.');
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        return path.substr(begin, dot - begin);
    }
    return path.substr(begin);
}

// Each component of the relative path is walked onto the base: "." is dropped, ".." removes the
// base's last component, and an empty one resets the base to the root. For example, "../b/c.txt"
// on "x/y" gives base "x/", then "x/b/", and the result "x/b/c.txt".
std::string CombinePath(const std::string& relativePath, const std::string& basePath) {
    // A relative path with a drive letter is returned untouched.
    if (relativePath.size() >= 2 && relativePath[1] == ':') {
        return relativePath;
    }
    std::string relative = relativePath;
    std::string base = basePath;
    char separator = '/';
    // A backslash in either input makes backslash the separator of the whole result.
    if (relative.find('\\') != std::string::npos || base.find('\\') != std::string::npos) {
        separator = '\\';
    }
    std::string drive;
    if (base.size() >= 2 && base[1] == ':') {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    if (!base.empty() && !IsSeparator(base.back())) {
        base += separator;
    }
    // With an empty base the loop does not run, so the relative path is kept as given apart from
    // its separators.
    for (size_t cut = relative.find_first_of("/\\"); !base.empty() && cut != std::string::npos;
         cut = relative.find_first_of("/\\")) {
        std::string part = relative.substr(0, cut);
        relative.erase(0, cut + 1);
        if (part == "..") {
            std::string body = base.substr(0, base.size() - 1);
            size_t previous = FindLastSeparator(body);
            std::string last = previous == std::string::npos ? body : body.substr(previous + 1);
            // A base already ending in ".." cannot be shortened, so another ".." is added.
            if (last == "..") {
                base += std::string("..") + separator;
            } else {
                base = previous == std::string::npos ? "" : base.substr(0, previous + 1);
            }
        } else if (part.empty()) {
            base = std::string(1, separator);
        } else if (part != ".") {
            base += part + separator;
        }
    }
    std::string result = drive + base + relative;
    char other = separator == '/' ? '\\' : '/';
    for (char& c : result) {
        if (c == other) {
            c = separator;
        }
    }
    return result;
}

bool ParseWideInt(const std::wstring& text, int& value) {
    value = 0;
    if (text.empty()) {
        return false;
    }
    unsigned int accumulated = 0;
    // A sign or a prefix with no digit after it has no other character: it reads as 0.
    if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        for (size_t i = 2; i < text.size(); ++i) {
            int digit = HexDigit(text[i]);
            if (digit < 0) {
                return false;
            }
            // For example, "0x1F" gives 1 * 16 + 15 = 31.
            accumulated = accumulated * 16u + static_cast<unsigned int>(digit);
        }
        value = static_cast<int>(accumulated);
        return true;
    }
    const bool negative = text[0] == L'-';
    size_t i = negative ? 1 : 0;
    // Counted up to just past int's end and no further.
    const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
    int64_t decimal = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return false;
        }
        // For example, "-2147483648" stops at 2147483648 and negates to INT32_MIN, while
        // "99999999999" stops at INT32_MAX.
        decimal = std::min<int64_t>(decimal * 10 + (text[i] - L'0'), limit);
    }
    value = static_cast<int>(negative ? -decimal : decimal);
    return true;
}

bool ParseWideFloat(const std::wstring& text, float& value) {
    value = 0.0f;
    size_t i = !text.empty() && text[0] == L'-' ? 1 : 0;
    double result = 0.0;
    double weight = 0.1;
    // A flag, not the weight: a long fraction drives the weight to 0.
    bool fraction = false;
    for (; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'.' && !fraction) {
            fraction = true;
        } else if (c >= L'0' && c <= L'9') {
            if (!fraction) {
                result = result * 10.0 + (c - L'0');
            } else {
                // Each fraction digit adds its value times a weight that shrinks tenfold, so
                // "2.75" is 2 + 0.7 + 0.05.
                result += (c - L'0') * weight;
                weight *= 0.1;
            }
        } else {
            return false;
        }
    }
    // Empty text is refused only here, since the loop never ran for it.
    if (text.empty()) {
        return false;
    }
    value = NarrowToFloat(text[0] == L'-' ? -result : result);
    return true;
}

// Finite values beyond float's range become infinity of the same sign rather than going through an
// out-of-range conversion; NaN passes through.
float NarrowToFloat(double value) {
    if (std::isnan(value) || std::fabs(value) <= double(FLT_MAX)) {
        return static_cast<float>(value);
    }
    return value > 0 ? HUGE_VALF : -HUGE_VALF;
}
