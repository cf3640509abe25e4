#pragma once
// Numbers from data files, bounded where they enter. A value outside its bounds is held at the nearer
// bound and logged once: "<owner>: <attribute> <value> held at <bound>", where the owner names the file
// or the object ("clouds sky", "mainmenu.xml"). The rest of the file loads as before.

#include <cstddef>
#include <string>

#include <tinyxml.h>

class TBaseBuffer;

// Seconds: over eleven days, beyond any scene, still whole as the milliseconds a saved timer keeps, and
// finite, so sums and products of times stay finite.
constexpr float kLongestSeconds = 1e6f;
// Activations, passes, parts, hint steps and loop counts, counted one at a time: beyond any play, far from
// int's ends.
constexpr int kMostCounts = 1000000;
// Turns, powers, speeds and other factors: finite, and far beyond any use.
constexpr float kLargestFactor = 1e6f;

// An integer within [low, high].
int HoldInt(long long value, int low, int high, const std::string& owner, const char* attribute);
// A float within [low, high]; not a number is held at the value in range nearest to 0.
float HoldFloat(double value, float low, float high, const std::string& owner, const char* attribute);

// ReadXmlInt and ReadXmlFloat, held within [low, high]. The default is returned as given.
int ReadXmlIntWithin(const TiXmlElement* element, const char* name, int def, int low, int high,
                     const std::string& owner);
float ReadXmlFloatWithin(const TiXmlElement* element, const char* name, float def, float low, float high,
                         const std::string& owner);

// An index within a list of count entries (0 for an empty list).
int HoldIndex(long long value, size_t count, const std::string& owner, const char* attribute);

// Numbers read back from a saved record, held as a data file's are: a damaged record, or another object's
// that happens to have the same length, still leaves the object a state it can play from.
int ReadInt32Within(TBaseBuffer& buffer, int low, int high, const std::string& owner, const char* attribute);
int ReadIndex(TBaseBuffer& buffer, size_t count, const std::string& owner, const char* attribute);
float ReadFixed1000Within(TBaseBuffer& buffer, float low, float high, const std::string& owner, const char* attribute);

// Whether the entry of that index still fits a list bounded by `bound`; the first that does not is logged:
// "<owner>: <entries> beyond <bound> refused". The reader stops there.
bool EntryFits(long long index, int bound, const std::string& owner, const char* entries);
