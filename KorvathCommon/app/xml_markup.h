#pragma once
// What the XML parser will make of a text, counted before it parses it. The parser recurses once per
// nesting level, compares each attribute with every earlier one of its element, and holds a few hundred
// bytes per element and attribute; a text is read here markup by markup exactly as the parser reads it,
// so a file that would take the stack, quadratic time or gigabytes is refused before it is parsed.

#include <string>

// Bounds of one document. Far beyond any file the game ships (a few hundred elements, a few dozen
// attributes, nesting of a few levels), and small enough that a file reaching all of them parses in under
// two seconds and about 200 MB in the sanitized build.
struct TXmlMarkupBounds {
    // Elements open at once.
    int mDepth = 256;
    // Attributes of one element.
    int mAttributes = 1024;
    // Elements, attributes, texts, comments, declarations and other markup of the whole document: a room at
    // its bound of 200,000 effector keys, each with its track's name, still fits.
    long long mNodes = 524288;
};

struct TXmlMarkupCounts {
    // The deepest nesting of elements.
    int mDepth = 0;
    // The most attributes of one element.
    int mAttributes = 0;
    long long mElements = 0;
    // Everything the parser allocates a node for: elements, attributes, texts, comments, declarations and
    // other markup.
    long long mNodes = 0;
};

// Counts the markup of the text, with the parser's rules: the text ends at the parser's end (a zero byte
// where the parser reads one, or an error it stops at), a UTF-8 sequence and a numeric character
// reference take the bytes the parser steps over, declarations honour quotes only in the attributes the
// parser reads, other "<?" and "<!" markup ends at its first ">", comments at "-->" and CDATA at "]]>".
// Counting stops as soon as a bound is passed; the counts are then above it. Every count is never below
// what the parser makes of the same text (with the zero bytes the reader appends).
// True when no bound was passed.
bool CountXmlMarkup(const std::string& text, const TXmlMarkupBounds& bounds, TXmlMarkupCounts& counts);
