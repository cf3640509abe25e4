/*
 * Holds numbers from XML attributes and saved records inside given bounds, logging each value that
 * had to move. Integers are clamped in 64 bits before narrowing, and NaN floats fall back toward
 * 0. Index and list-size helpers build on the same clamp.
 */
#include "app/data_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/buffer.h"
#include "app/log.h"
#include "app/xml_reader.h"

// Clamping in long long keeps out-of-int values such as 5000000000 from wrapping. For example,
// value 300 with bounds 0..255 returns 255 and logs "owner: attr 300 held at 255".
int HoldInt(long long value, int low, int high, const std::string& owner, const char* attribute) {
    const long long held = std::clamp<long long>(value, low, high);
    if (held != value) {
        TLogFile::Get()->Printf("%s: %s %lld held at %lld", owner.c_str(), attribute, value, held);
    }
    return static_cast<int>(held);
}

float HoldFloat(double value, float low, float high, const std::string& owner, const char* attribute) {
    // NaN is replaced by 0 held in range, so bounds 1..10 turn NaN into 1. NaN never equals
    // itself, so that case is always logged.
    double held =
        std::isnan(value) ? std::clamp(0.0, double(low), double(high)) : std::clamp(value, double(low), double(high));
    if (!(held == value)) {
        TLogFile::Get()->Printf("%s: %s %g held at %g", owner.c_str(), attribute, value, held);
    }
    return static_cast<float>(held);
}

int ReadXmlIntWithin(const TiXmlElement* element, const char* name, int def, int low, int high,
                     const std::string& owner) {
    // A missing attribute or element returns def without clamping, so def need not lie inside the
    // bounds.
    if (element == nullptr || element->Attribute(name) == nullptr) {
        return def;
    }
    return HoldInt(ReadXmlInt(element, name, def), low, high, owner, name);
}

float ReadXmlFloatWithin(const TiXmlElement* element, const char* name, float def, float low, float high,
                         const std::string& owner) {
    if (element == nullptr || element->Attribute(name) == nullptr) {
        return def;
    }
    return HoldFloat(ReadXmlFloat(element, name, def), low, high, owner, name);
}

int HoldIndex(long long value, size_t count, const std::string& owner, const char* attribute) {
    // count 5 gives bounds 0..4. count 0 gives 0..0, so the result is 0 even though no entry
    // exists. Very large counts stop at INT32_MAX - 1.
    const long long last = count == 0 ? 0 : static_cast<long long>(std::min<size_t>(count - 1, INT32_MAX));
    return HoldInt(value, 0, static_cast<int>(last), owner, attribute);
}

int ReadInt32Within(TBaseBuffer& buffer, int low, int high, const std::string& owner, const char* attribute) {
    return HoldInt(buffer.ReadInt32(), low, high, owner, attribute);
}

int ReadIndex(TBaseBuffer& buffer, size_t count, const std::string& owner, const char* attribute) {
    return HoldIndex(buffer.ReadInt32(), count, owner, attribute);
}

float ReadFixed1000Within(TBaseBuffer& buffer, float low, float high, const std::string& owner, const char* attribute) {
    return HoldFloat(ReadFixed1000(buffer), low, high, owner, attribute);
}

bool EntryFits(long long index, int bound, const std::string& owner, const char* entries) {
    // Called with rising indices, only the first index equal to the bound logs; later ones are
    // refused silently, so a list logs at most one line.
    if (index < bound) {
        return true;
    }
    if (index == bound) {
        TLogFile::Get()->Printf("%s: %s beyond %d refused", owner.c_str(), entries, bound);
    }
    return false;
}
