/*
 * Holds the numbers read from graphics descriptions within plus or minus kFarBeyondAnyUse, for
 * ints and floats alike. They are passed through HoldInt, HoldFloat or the bounded XML readers.
 * TListHolds does the same for a list, but only its first out-of-range value is logged and later
 * ones are held without a line.
 */
#include "graphics/data_numbers.h"

#include <algorithm>
#include <cmath>

#include "app/data_bounds.h"
#include "app/xml_reader.h"

int HoldPixels(long long value, const std::string& owner, const char* attribute) {
    return HoldInt(value, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, attribute);
}

float HoldFinite(double value, const std::string& owner, const char* attribute) {
    return HoldFloat(value, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner, attribute);
}

int ReadXmlPixels(const TiXmlElement* element, const char* name, int def, const std::string& owner) {
    return ReadXmlIntWithin(element, name, def, -kFarBeyondAnyUse, kFarBeyondAnyUse, owner);
}

float ReadXmlFinite(const TiXmlElement* element, const char* name, float def, const std::string& owner) {
    return ReadXmlFloatWithin(element, name, def, -kFarBeyondAnyUseF, kFarBeyondAnyUseF, owner);
}

bool ReadXmlFourPixels(const TiXmlElement* element, const char* name, const char* separator, int values[4],
                       const std::string& owner) {
    // Numbers that ReadXmlFourInts does not fill keep the caller's values, and these are held too.
    int read[4] = {values[0], values[1], values[2], values[3]};
    const bool complete = ReadXmlFourInts(element, name, separator, read);
    for (int i = 0; i < 4; ++i) {
        values[i] = HoldPixels(read[i], owner, name);
    }
    return complete;
}

int TListHolds::Pixels(long long value) {
    const long long held = std::clamp<long long>(value, -kFarBeyondAnyUse, kFarBeyondAnyUse);
    // The first value outside the bound goes through HoldPixels so that it writes the log line.
    // Later ones are clamped without a line; 2^30 is held at the bound either way.
    if (held != value && !mLogged) {
        mLogged = true;
        return HoldPixels(value, mOwner, mAttribute);
    }
    return static_cast<int>(held);
}

float TListHolds::Finite(double value) {
    const bool inside = std::fabs(value) <= kFarBeyondAnyUseF;
    if (!inside && !mLogged) {
        mLogged = true;
        return HoldFinite(value, mOwner, mAttribute);
    }
    if (inside) {
        return static_cast<float>(value);
    }
    // This is reached only after the first line has been logged. NaN becomes 0, while infinities
    // and large values keep their sign at the bound, so -1e12 becomes -kFarBeyondAnyUseF.
    return std::isnan(value) ? 0.0f : std::copysign(kFarBeyondAnyUseF, static_cast<float>(value));
}
