#include "app/xml_reader.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "app/file_object.h"
#include "app/log.h"
#include "app/string_utils.h"
#include "app/xml_markup.h"

namespace {
// Far above any data file of the game; the parser holds the whole file in memory several times over.
constexpr size_t kMaxXmlBytes = 64L * 1024 * 1024;

TiXmlDocument* gSharedDocument = nullptr;

// What each file has logged once since it was last parsed (FirstInXmlFile): kinds of refusal, a few a file.
std::mutex gLoggedMutex;
std::map<std::string, std::set<std::string>> gLoggedInFile;
int gRootWalkers = 0;

// The attribute's value when the element has it and it is not empty, else null.
const char* Present(const TiXmlElement* element, const char* name) {
    if (element == nullptr || name == nullptr) {
        return nullptr;
    }
    const char* value = element->Attribute(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

const char* PresentEither(const TiXmlElement* element, const char* name, const char* second) {
    const char* value = Present(element, name);
    return value != nullptr ? value : Present(element, second);
}

// A sum or a difference of two numbers: "+" first (the last one), else a "-" after position 0.
template <typename T, typename Parse> T ApplyNumberRule(const std::string& value, Parse parse) {
    size_t plus = value.rfind('+');
    if (plus != std::string::npos) {
        return parse(value.substr(0, plus)) + parse(value.substr(plus + 1));
    }
    size_t minus = value.rfind('-');
    if (minus != std::string::npos && minus != 0) {
        return parse(value.substr(0, minus)) - parse(value.substr(minus + 1));
    }
    return parse(value);
}

// atoi-like, kept within the int range so a sum or difference of two cannot overflow.
long long ParseLong(const std::string& text) {
    return std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT32_MIN, INT32_MAX);
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Steps over the separator as a scanf format would: a blank in it matches any run of white space, any
// other character itself. False when the text does not follow it.
bool SkipSeparator(const char*& at, const char* separator) {
    for (const char* c = separator; *c != '\0'; ++c) {
        if (std::isspace(static_cast<unsigned char>(*c)) != 0) {
            while (std::isspace(static_cast<unsigned char>(*at)) != 0) {
                ++at;
            }
        } else if (*at == *c) {
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

// One log line for a text beyond a bound of what the parser would make of it, naming the file and the bound.
bool XmlMarkupFits(const std::string& text, const std::string& file) {
    const TXmlMarkupBounds bounds;
    TXmlMarkupCounts counts;
    if (CountXmlMarkup(text, bounds, counts)) {
        return true;
    }
    if (counts.mDepth > bounds.mDepth) {
        TLogFile::Get()->Printf("xml nested deeper than %d elements %s", bounds.mDepth, file.c_str());
    } else if (counts.mAttributes > bounds.mAttributes) {
        TLogFile::Get()->Printf("xml element with more than %d attributes %s", bounds.mAttributes, file.c_str());
    } else {
        TLogFile::Get()->Printf("xml with more than %lld elements, attributes and other nodes %s", bounds.mNodes,
                                file.c_str());
    }
    return false;
}

// The parser's own loading, with two guards on top of the bounded read: what it would make is bounded, and
// the text ends in several zero bytes, because the parser steps up to three bytes past a UTF-8 sequence
// that the end of the text cuts short.
bool ParseXmlBytes(const TXmlSource& source, TiXmlDocument& document) {
    const std::string& text = source.mBytes;
    if (text.size() > kMaxXmlBytes) {
        return false;
    }
    // Line ends become "\n" as the parser's file loading makes them.
    std::string normalised;
    normalised.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            normalised += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            normalised += '\n';
        }
    }
    if (!XmlMarkupFits(normalised, ResolvePath(source.mName))) {
        return false;
    }
    normalised.append(4, '\0');
    // Our data is UTF-8 whether or not a file declares it, so character references decode to UTF-8.
    document.Parse(normalised.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

template <typename T, typename Parse>
int ReadPairs(const TiXmlElement* element, const char* name, std::vector<std::pair<T, T>>& pairs, Parse parse) {
    std::vector<std::string> pieces;
    SplitString(ReadXmlAttribute(element, name).c_str(), ';', pieces);
    int count = 0;
    for (const std::string& piece : pieces) {
        std::vector<std::string> numbers;
        if (SplitString(piece.c_str(), ',', numbers) < 2) {
            TLogFile::Get()->Printf("pair skipped \"%s\" in %s", piece.c_str(), name);
            continue;
        }
        pairs.emplace_back(parse(numbers[0]), parse(numbers[1]));
        ++count;
    }
    return count;
}
} // namespace

TXmlSource ReadXmlSource(const std::string& name) {
    TXmlSource source{name, "", nullptr};
    TFileObject file(name.c_str(), "rb");
    if (!file.IsOpen()) {
        source.mReadError = "Failed to open file";
        return source;
    }
    // Nothing to read when the size is 0 or unknown: the parser reports an empty document.
    const long size = file.GetSize();
    if (size > static_cast<long>(kMaxXmlBytes)) {
        // The read is bounded: the parser holds the whole file in memory several times over.
        TLogFile::Get()->Printf("file too large %s", file.GetPath().c_str());
        source.mReadError = "Failed to read file";
    } else if (size > 0 && !ReadOpenFile(file, source.mBytes, kMaxXmlBytes)) {
        // What the parser's own loading reports for a read that comes up short.
        source.mReadError = "Failed to open file";
    }
    return source;
}

TiXmlElement* ParseXmlDocument(const TXmlSource& source, TiXmlDocument*& slot) {
    // A document the slot held before stays its holder's to delete. The document carries the file's name, so
    // what its readers log once a file is logged again for each new reading.
    slot = new TiXmlDocument(source.mName.c_str());
    {
        const std::lock_guard<std::mutex> lock(gLoggedMutex);
        gLoggedInFile.erase(source.mName);
    }
    const char* error = source.mReadError;
    int line = 0;
    if (error == nullptr && !ParseXmlBytes(source, *slot)) {
        error = slot->Error() ? slot->ErrorDesc() : "Failed to read file";
        line = slot->Error() ? slot->ErrorRow() : 0;
    }
    if (error != nullptr) {
        const char* name = source.mName.c_str();
        TLogFile::Get()->Printf("File not found %s error=%s line = %d", name, error, line);
        delete slot;
        slot = nullptr;
        TLogFile::Get()->Printf("File not found %s ", name);
        return nullptr;
    }
    return slot->RootElement();
}

TiXmlElement* LoadXmlDocument(const std::string& name, TiXmlDocument*& slot) {
    return ParseXmlDocument(ReadXmlSource(name), slot);
}

TiXmlElement* ParseXmlRoot(const TXmlSource& source) {
    assert(gRootWalkers == 0 && "a shared root is replaced while it is still walked");
    ReleaseXmlRoot();
    return ParseXmlDocument(source, gSharedDocument);
}

TiXmlElement* LoadXmlRoot(const std::string& name) {
    return ParseXmlRoot(ReadXmlSource(name));
}

void ReleaseXmlRoot() {
    delete gSharedDocument;
    gSharedDocument = nullptr;
}

TXmlRootWalk::TXmlRootWalk() {
    ++gRootWalkers;
}

TXmlRootWalk::~TXmlRootWalk() {
    --gRootWalkers;
}

int GetXmlRootWalkers() {
    return gRootWalkers;
}

void CollectXmlChildrenUpTo(const TiXmlElement* element, const char* tag, size_t most, const std::string& owner,
                            std::vector<TiXmlElement*>& children) {
    if (element == nullptr || tag == nullptr) {
        return;
    }
    size_t taken = 0;
    for (const TiXmlElement* child = element->FirstChildElement(tag); child != nullptr;
         child = child->NextSiblingElement(tag)) {
        if (taken == most) {
            TLogFile::Get()->Printf("%s: more than %zu %s entries, the rest refused", owner.c_str(), most, tag);
            return;
        }
        children.push_back(const_cast<TiXmlElement*>(child));
        ++taken;
    }
}

void CollectXmlChildrenOf(const TiXmlElement* element, const char* tag, size_t most, const std::string& owner,
                          std::vector<TiXmlElement*>& children) {
    if (element == nullptr || tag == nullptr) {
        return;
    }
    size_t taken = 0;
    for (const TiXmlElement* child = element->FirstChildElement(tag); child != nullptr;
         child = child->NextSiblingElement(tag)) {
        if (taken == most) {
            if (FirstInXmlFile(element, std::string("more ") + tag)) {
                TLogFile::Get()->Printf("%s: %s has more than %zu %s entries, the rest refused",
                                        XmlFileOf(element).c_str(), owner.c_str(), most, tag);
            }
            return;
        }
        children.push_back(const_cast<TiXmlElement*>(child));
        ++taken;
    }
}

std::string XmlFileOf(const TiXmlElement* element) {
    const TiXmlDocument* document = element != nullptr ? element->GetDocument() : nullptr;
    return document != nullptr ? document->ValueStr() : std::string();
}

bool FirstInXmlFile(const TiXmlElement* element, const std::string& what) {
    const std::string file = XmlFileOf(element);
    // A document parsed from the program's own string is no file: each asks anew.
    if (file.empty()) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(gLoggedMutex);
    return gLoggedInFile[file].insert(what).second;
}

std::string ReadXmlText(const TiXmlElement* element) {
    if (element == nullptr) {
        return "";
    }
    const TiXmlNode* first = element->FirstChild();
    if (first == nullptr || first->ToText() == nullptr) {
        return "";
    }
    return first->Value();
}

std::string ReadXmlString(const TiXmlElement* element, const char* name, const std::string& def) {
    if (element == nullptr || name == nullptr) {
        return def;
    }
    const char* value = element->Attribute(name);
    return value != nullptr ? std::string(value) : def;
}

std::string ReadXmlAttribute(const TiXmlElement* element, const char* name, const std::string& def) {
    return ReadXmlString(element, name, def);
}

bool ReadXmlBool(const TiXmlElement* element, const char* name, bool def, const char* second) {
    const char* value = PresentEither(element, name, second);
    if (value == nullptr) {
        return def;
    }
    return std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0;
}

int ReadXmlInt(const TiXmlElement* element, const char* name, int def, const char* second) {
    const char* value = PresentEither(element, name, second);
    if (value == nullptr) {
        return def;
    }
    return ClampToInt(ApplyNumberRule<long long>(value, [](const std::string& s) { return ParseLong(s); }));
}

unsigned int ReadXmlUInt(const TiXmlElement* element, const char* name, unsigned int def, const char* second) {
    const char* value = PresentEither(element, name, second);
    if (value == nullptr) {
        return def;
    }
    return static_cast<unsigned int>(
        ClampToInt(ApplyNumberRule<long long>(value, [](const std::string& s) { return ParseLong(s); })));
}

float ReadXmlFloat(const TiXmlElement* element, const char* name, float def, const char* second) {
    const char* value = PresentEither(element, name, second);
    if (value == nullptr) {
        return def;
    }
    return NarrowToFloat(ApplyNumberRule<double>(value, [](const std::string& s) { return std::atof(s.c_str()); }));
}

TColor ReadXmlColor(const TiXmlElement* element, const char* name, const TColor& def) {
    const char* value = Present(element, name);
    if (value == nullptr) {
        return def;
    }
    int parts[4] = {0, 0, 0, 0};
    if (ReadXmlFourInts(element, name, ".", parts)) {
        const auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
        return TColor{channel(parts[0]), channel(parts[1]), channel(parts[2]), channel(parts[3])};
    }
    uint32_t v = static_cast<uint32_t>(std::strtoull(value, nullptr, 16));
    TColor color;
    color.b = static_cast<float>(v & 0xFF) / 255.0f;
    color.g = static_cast<float>((v >> 8) & 0xFF) / 255.0f;
    color.r = static_cast<float>((v >> 16) & 0xFF) / 255.0f;
    // Without an alpha byte above 0 the colour is opaque.
    color.a = v >= 0x1000000u ? static_cast<float>(v >> 24) / 255.0f : 1.0f;
    return color;
}

bool ReadXmlFourInts(const TiXmlElement* element, const char* name, const char* separator, int values[4]) {
    const char* value = Present(element, name);
    if (value == nullptr || separator == nullptr) {
        return false;
    }
    const char* at = value;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !SkipSeparator(at, separator)) {
            return false;
        }
        char* end = nullptr;
        const long long number = std::strtoll(at, &end, 10);
        if (end == at) {
            return false;
        }
        values[i] = ClampToInt(number);
        at = end;
    }
    return true;
}

int ReadXmlStringList(const TiXmlElement* element, const char* name, char separator, std::vector<std::string>& pieces) {
    return SplitString(ReadXmlAttribute(element, name).c_str(), separator, pieces);
}

int ReadXmlIntPairs(const TiXmlElement* element, const char* name, std::vector<std::pair<int, int>>& pairs) {
    return ReadPairs<int>(element, name, pairs, [](const std::string& s) { return ClampToInt(ParseLong(s)); });
}

int ReadXmlFloatPairs(const TiXmlElement* element, const char* name, std::vector<std::pair<float, float>>& pairs) {
    return ReadPairs<float>(element, name, pairs,
                            [](const std::string& s) { return NarrowToFloat(std::atof(s.c_str())); });
}
