#pragma once
// Whole numbers from the floats a data file, a save file or an attribute gives: positions, sizes, counts,
// indexes and times, towards zero. A value a broken file stretches beyond any screen (or to infinity) is
// held within 2^29, so sums of a few stay inside int; one that is not a number counts as 0.

#include <algorithm>
#include <cmath>
#include <cstdint>

// 2^29: beyond any screen, and a few sums of such values still fit in int.
constexpr int kFarBeyondAnyUse = 536870912;

inline int WholeNumber(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, -double(kFarBeyondAnyUse), double(kFarBeyondAnyUse)));
}

inline int WholePixels(float value) {
    return WholeNumber(value);
}

// The same held within int32's own range, for a record that keeps a number of that width.
inline int32_t WholeInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
