#pragma once
// The numbers of graphics and interface descriptions, held where they are read: positions, sizes and
// offsets in pixels within 2^29 (so sums of a few stay inside int), other numbers (seconds, scales,
// angles, alphas, speeds) finite within the same bound, so their products stay finite. A value beyond is
// held at the bound with one log line: "<owner>: <attribute> <value> held at <bound>".

#include <cstddef>
#include <initializer_list>
#include <string>

#include <tinyxml.h>

#include "app/whole_numbers.h"

constexpr float kFarBeyondAnyUseF = static_cast<float>(kFarBeyondAnyUse);

// Counts of what the graphics files make. Beyond a bound the rest is refused with one log line naming the
// file; the shipped data stays far inside each.
// What one font description may make. The shipped fonts have one layer and four glyph pages; these leave room
// for every page of one layer and its shadow, and keep a hostile description within a few megabytes. A
// statement that would pass one is refused with the rest of the file, and the font keeps what it had.
constexpr size_t kMostFontLayers = 64;
// 16 KB each; over all the layers of a description.
constexpr size_t kMostGlyphPages = 512;
// 256 bytes each, and a glyph's page list up to 2 KB; over all the glyphs of a description.
constexpr size_t kMostKerningPages = 4096;
// Required and excluded tags of one layer.
constexpr size_t kMostLayerTags = 256;
// Distinct images the layers of a description load.
constexpr size_t kMostFontImages = kMostFontLayers;
// Fonts of the font list, each loading its description.
constexpr size_t kMostFonts = 64;
// Images of the preload list, each kept loaded.
constexpr size_t kMostPreloadImages = 4096;
// Rows of the terms sheet.
constexpr size_t kMostTerms = 65536;

// A place made of several places and offsets (each an int), summed wide and held within 2^29: whatever
// is put there lies beyond any screen from 2^29 on, and the caller may add a few more such values.
inline int PixelSum(std::initializer_list<long long> terms) {
    long long sum = 0;
    for (long long term : terms) {
        sum += term;
    }
    return WholeNumber(static_cast<double>(sum));
}

// Pixels within +-2^29.
int HoldPixels(long long value, const std::string& owner, const char* attribute);
// A finite number within +-2^29; not a number is held at 0.
float HoldFinite(double value, const std::string& owner, const char* attribute);

// The attribute, when present, read as ReadXmlInt or ReadXmlFloat does and held as above; the default
// otherwise.
int ReadXmlPixels(const TiXmlElement* element, const char* name, int def, const std::string& owner);
float ReadXmlFinite(const TiXmlElement* element, const char* name, float def, const std::string& owner);
// Four integers joined by the separator, as ReadXmlFourInts reads them, each read one held as pixels.
bool ReadXmlFourPixels(const TiXmlElement* element, const char* name, const char* separator, int values[4],
                       const std::string& owner);

// Holds the values of one list (a key's pieces, a path's points) and logs the first value it holds only,
// so a long list beyond its bounds writes one line.
class TListHolds {
public:
    TListHolds(std::string owner, const char* attribute) : mOwner(std::move(owner)), mAttribute(attribute) {}

    int Pixels(long long value);
    float Finite(double value);

private:
    std::string mOwner;
    const char* mAttribute;
    bool mLogged = false;
};
