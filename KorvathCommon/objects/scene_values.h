#pragma once
// The numbers scene objects read from their elements, held where they enter (data_bounds.h logs what it
// holds): places and sizes within 2^29 pixels, so that sums of a few stay inside int; times, speeds,
// angles and alphas within a million (eleven days, or pixels or degrees a second), so that their sums and
// products stay finite; counts, indexes and loop counts within a million.

#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "app/data_bounds.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

// The second name is read when the first is missing or empty, and then named in the log line.
inline float ReadSceneValue(const TiXmlElement* element, const char* name, float def, const std::string& owner,
                            const char* second = nullptr) {
    const char* given = second != nullptr && ReadXmlAttribute(element, name).empty() ? second : name;
    return HoldFloat(ReadXmlFloat(element, name, def, second), -kLargestFactor, kLargestFactor, owner, given);
}

inline int ReadSceneCount(const TiXmlElement* element, const char* name, int def, int low, const std::string& owner) {
    return HoldInt(ReadXmlInt(element, name, def), low, kMostCounts, owner, name);
}

// An integer at the start of a piece of a list, as atoi reads it but without its overflow: what does not
// read as a number is 0, and a number beyond long long stops at its end.
inline long long ParseListInt(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}
