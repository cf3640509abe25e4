#include "app/xml_markup.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Where the parser would stop: at an error, or at the end of what it reads.
constexpr size_t kStop = std::string::npos;

bool IsWhite(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The parser takes every byte from 127 up as a letter.
bool IsLetter(unsigned char c) {
    return c >= 127 || IsAsciiLetter(c);
}

bool IsNameByte(unsigned char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The bytes the parser steps over at a lead byte of text or of a quoted value, whatever they hold.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC2) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return lead < 0xF5 ? 4 : 1;
}

class TMarkupScan {
public:
    TMarkupScan(const std::string& text, const TXmlMarkupBounds& bounds, TXmlMarkupCounts& counts)
        : mText(text), mBounds(bounds), mCounts(counts) {}

    bool Run() {
        mCounts = TXmlMarkupCounts{};
        size_t p = SkipWhite(0);
        // The document holds nodes up to its first byte that does not start markup.
        while (p != kStop && At(p) == '<') {
            p = Node(p);
            if (Passed()) {
                return false;
            }
            p = SkipWhite(p);
        }
        return !Passed();
    }

private:
    // Past the end, the zero bytes the reader appends.
    char At(size_t i) const { return i < mText.size() ? mText[i] : '\0'; }
    unsigned char Byte(size_t i) const { return static_cast<unsigned char>(At(i)); }

    bool Passed() const {
        return mCounts.mDepth > mBounds.mDepth || mCounts.mAttributes > mBounds.mAttributes ||
               mCounts.mNodes > mBounds.mNodes;
    }

    bool Starts(size_t p, const char* tag, bool anyCase = false) const {
        if (At(p) == '\0') {
            return false;
        }
        for (size_t k = 0; tag[k] != '\0'; ++k) {
            const char c = At(p + k);
            if (c == '\0' || (anyCase ? Lower(c) != Lower(tag[k]) : c != tag[k])) {
                return false;
            }
        }
        return true;
    }

    // White space and byte-order marks; none at the end.
    size_t SkipWhite(size_t p) const {
        if (p == kStop || At(p) == '\0') {
            return kStop;
        }
        while (At(p) != '\0') {
            if (Byte(p) == 0xEF && ((Byte(p + 1) == 0xBB && Byte(p + 2) == 0xBF) ||
                                    (Byte(p + 1) == 0xBF && (Byte(p + 2) == 0xBE || Byte(p + 2) == 0xBF)))) {
                p += 3;
            } else if (IsWhite(Byte(p))) {
                ++p;
            } else {
                break;
            }
        }
        return p;
    }

    // A character reference: a numeric one runs to the first ";" and stops the parser unless the digits
    // before it (back to its "#" or last "x") are all digits.
    size_t Reference(size_t p) const {
        if (At(p + 1) == '#' && At(p + 2) != '\0') {
            const bool hex = At(p + 2) == 'x';
            if (hex && At(p + 3) == '\0') {
                return kStop;
            }
            size_t end = hex ? p + 3 : p + 2;
            while (At(end) != '\0' && At(end) != ';') {
                ++end;
            }
            if (At(end) == '\0') {
                return kStop;
            }
            for (size_t q = end - 1; At(q) != (hex ? 'x' : '#'); --q) {
                if (hex ? !IsHexDigit(At(q)) : !(At(q) >= '0' && At(q) <= '9')) {
                    return kStop;
                }
            }
            return end + 1;
        }
        for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (Starts(p, name)) {
                return p + std::strlen(name);
            }
        }
        return p + 1;
    }

    size_t StepCharacter(size_t p) const {
        const size_t length = SequenceLength(Byte(p));
        if (length == 1 && At(p) == '&') {
            return Reference(p);
        }
        return p + length;
    }

    // Characters up to the end mark and past it; the parser stops when nothing follows.
    size_t ReadTo(size_t p, const char* end) const {
        while (p != kStop && At(p) != '\0' && !Starts(p, end)) {
            p = StepCharacter(p);
        }
        if (p == kStop) {
            return kStop;
        }
        if (At(p) != '\0') {
            p += std::strlen(end);
        }
        return At(p) != '\0' ? p : kStop;
    }

    size_t Attribute(size_t p) const {
        p = SkipWhite(p);
        if (p == kStop || !(IsLetter(Byte(p)) || At(p) == '_')) {
            return kStop;
        }
        while (At(p) != '\0' && IsNameByte(Byte(p))) {
            ++p;
        }
        if (At(p) == '\0') {
            return kStop;
        }
        p = SkipWhite(p);
        if (p == kStop || At(p) != '=') {
            return kStop;
        }
        p = SkipWhite(p + 1);
        if (p == kStop || At(p) == '\0') {
            return kStop;
        }
        if (At(p) == '"') {
            return ReadTo(p + 1, "\"");
        }
        if (At(p) == '\'') {
            return ReadTo(p + 1, "'");
        }
        // Unquoted: up to white space or the tag's end; a quote inside stops the parser.
        while (At(p) != '\0' && !IsWhite(Byte(p)) && At(p) != '/' && At(p) != '>') {
            if (At(p) == '"' || At(p) == '\'') {
                return kStop;
            }
            ++p;
        }
        return p;
    }

    // "<?xml": quotes count only in the attributes the parser reads; anything else ends at white space or ">".
    size_t Declaration(size_t p) const {
        p += 5;
        while (p != kStop && At(p) != '\0') {
            if (At(p) == '>') {
                return p + 1;
            }
            p = SkipWhite(p);
            if (Starts(p, "version", true) || Starts(p, "encoding", true) || Starts(p, "standalone", true)) {
                p = Attribute(p);
            } else {
                while (At(p) != '\0' && At(p) != '>' && !IsWhite(Byte(p))) {
                    ++p;
                }
            }
        }
        return kStop;
    }

    size_t Comment(size_t p) const {
        p += 4;
        while (At(p) != '\0' && !Starts(p, "-->")) {
            ++p;
        }
        return At(p) != '\0' ? p + 3 : p;
    }

    size_t CharacterData(size_t p) const {
        p += 9;
        while (At(p) != '\0' && !Starts(p, "]]>")) {
            ++p;
        }
        return ReadTo(p, "]]>");
    }

    // Any other "<?" or "<!", and a "<" the parser does not take for an element: up to the first ">".
    size_t Unknown(size_t p) const {
        ++p;
        while (At(p) != '\0' && At(p) != '>') {
            ++p;
        }
        return At(p) == '>' ? p + 1 : p;
    }

    // Text of an element, up to the next "<"; the parser stops when nothing follows it.
    size_t Text(size_t p) const {
        while (p != kStop && At(p) != '\0' && At(p) != '<') {
            p = StepCharacter(p);
        }
        return p != kStop && At(p) != '\0' && At(p + 1) != '\0' ? p : kStop;
    }

    bool IsElementStart(size_t p) const { return IsLetter(Byte(p + 1)) || At(p + 1) == '_'; }

    // Markup other than an element, at its "<".
    size_t Other(size_t p) {
        ++mCounts.mNodes;
        if (Starts(p, "<?xml", true)) {
            return Declaration(p);
        }
        if (Starts(p, "<!--")) {
            return Comment(p);
        }
        if (Starts(p, "<![CDATA[")) {
            return CharacterData(p);
        }
        return Unknown(p);
    }

    // An element's start tag, its name and attributes. An element left open joins the open ones.
    size_t StartTag(size_t p) {
        ++mCounts.mElements;
        ++mCounts.mNodes;
        // The open ones are never more than the depth bound: counting stops once it is passed.
        mCounts.mDepth = std::max(mCounts.mDepth, static_cast<int>(mOpen.size()) + 1);
        // The parser skips white space and byte-order marks after the "<" (a mark's first byte is a letter to it).
        const size_t name = SkipWhite(p + 1);
        if (name == kStop || !(IsLetter(Byte(name)) || At(name) == '_')) {
            return kStop;
        }
        p = name;
        while (At(p) != '\0' && IsNameByte(Byte(p))) {
            ++p;
        }
        const size_t nameLength = p - name;
        int attributes = 0;
        while (At(p) != '\0' && !Passed()) {
            p = SkipWhite(p);
            if (p == kStop) {
                return kStop;
            }
            if (At(p) == '/') {
                return At(p + 1) == '>' ? p + 2 : kStop;
            }
            if (At(p) == '>') {
                mOpen.emplace_back(name, nameLength);
                return p + 1;
            }
            ++mCounts.mNodes;
            mCounts.mAttributes = std::max(mCounts.mAttributes, ++attributes);
            p = Attribute(p);
            if (p == kStop) {
                return kStop;
            }
        }
        return kStop;
    }

    // The end tag of the innermost open element: "</", its name as a prefix, white space, ">".
    size_t EndTag(size_t p) {
        const auto [name, length] = mOpen.back();
        for (size_t k = 0; k < length; ++k) {
            if (At(p + 2 + k) != mText[name + k]) {
                return kStop;
            }
        }
        p = SkipWhite(p + 2 + length);
        if (p == kStop || At(p) != '>') {
            return kStop;
        }
        mOpen.pop_back();
        return p + 1;
    }

    // One node of the document: other markup, or an element with everything inside it, read without
    // recursion.
    size_t Node(size_t p) {
        if (!IsElementStart(p)) {
            return Other(p);
        }
        mOpen.clear();
        p = StartTag(p);
        while (p != kStop && !mOpen.empty() && !Passed()) {
            p = SkipWhite(p);
            if (p == kStop || At(p) == '\0') {
                return kStop;
            }
            if (At(p) != '<') {
                ++mCounts.mNodes;
                p = Text(p);
            } else if (Starts(p, "</")) {
                p = EndTag(p);
            } else if (IsElementStart(p)) {
                p = StartTag(p);
            } else {
                p = Other(p);
            }
        }
        return p;
    }

    const std::string& mText;
    const TXmlMarkupBounds& mBounds;
    TXmlMarkupCounts& mCounts;
    // The open elements' names (place and length in the text), innermost last: at most the depth bound.
    std::vector<std::pair<size_t, size_t>> mOpen;
};

} // namespace

bool CountXmlMarkup(const std::string& text, const TXmlMarkupBounds& bounds, TXmlMarkupCounts& counts) {
    return TMarkupScan(text, bounds, counts).Run();
}
