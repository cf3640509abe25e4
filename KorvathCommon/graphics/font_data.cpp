/*
 * Reads a font descriptor one statement at a time. HandleCommand upper-cases the first word, finds
 * it in kCommands and checks the item count. It then calls the matching handler, or SetLayerInt
 * with a member pointer for plain integer layer fields. Handlers read their parameters through the
 * *Param helpers, which log an error and return false on bad input, and pixel values pass through
 * Held. Glyphs are kept per layer in pages indexed by the code's high bits, and kerning in
 * per-glyph pages. Layers, images, glyph pages and kerning pages are capped: the first cap hit
 * logs once and sets mRefused, which LoadFile then counts as loaded.
 */
#include "graphics/font_data.h"

#include <algorithm>
#include <cmath>

#include "app/log.h"
#include "app/string_utils.h"

namespace {
const wchar_t* const kInvalidParameter = L"Invalid Paramater Type";
const wchar_t* const kListSizeMismatch = L"List Size Mismatch";

// Characters beyond the glyph codes (only a statement given as a wide string can hold one) have no glyph.
bool IsGlyphCode(wchar_t c) {
    return static_cast<unsigned int>(c) < kGlyphPageCount * kGlyphPageSize;
}

const std::wstring& TextOf(const DataElement& element) {
    return static_cast<const SingleDataElementW&>(element).GetText();
}

// A component x 255, truncated, modulo 256 (1.5 gives 126); reckoned in double so that no value, however
// large, overflows on its way to the byte.
int ColorByte(float component) {
    const double value = std::fmod(std::trunc(static_cast<double>(component) * 255.0), 256.0);
    // fmod keeps the sign of its input, so a negative remainder is shifted up by 256: -1.0 gives
    // -255, then 1. An infinite or NaN component makes fmod return NaN, which becomes 0.
    return std::isfinite(value) ? static_cast<int>(value < 0 ? value + 256.0 : value) : 0;
}
} // namespace

int CharData::GetKerning(unsigned int next) const {
    // Kerning is paged by the following character's high bits. A missing page, or a page past the
    // vector's end, reads as 0.
    unsigned int page = next >> 8;
    if (page >= kerningPages.size() || !kerningPages[page]) {
        return 0;
    }
    return (*kerningPages[page])[next & 0xFFu];
}

bool CharData::NeedsKerningPage(unsigned int next) const {
    unsigned int page = next >> 8;
    // True only when SetKerning would have to create a page: the page is in range but not yet
    // allocated. This lets the caller count a new page before it is made.
    return page < kGlyphPageCount && (page >= kerningPages.size() || !kerningPages[page]);
}

void CharData::SetKerning(unsigned int next, int8_t value) {
    unsigned int page = next >> 8;
    if (page >= kGlyphPageCount) {
        return;
    }
    // The pointer vector grows only to the page needed. A new page is zero-filled, so pairs never
    // set read as no kerning.
    if (kerningPages.size() <= page) {
        kerningPages.resize(page + 1);
    }
    if (!kerningPages[page]) {
        kerningPages[page] = std::make_unique<KerningPage>();
        kerningPages[page]->fill(0);
    }
    (*kerningPages[page])[next & 0xFFu] = value;
}

// Every setting is copied except the glyph pages, so a layer made from another starts with no
// glyphs.
void FontLayer::CopySettings(const FontLayer& source) {
    requiredTags = source.requiredTags;
    excludedTags = source.excludedTags;
    colorMult = source.colorMult;
    colorAdd = source.colorAdd;
    image = source.image;
    drawMode = source.drawMode;
    offsetX = source.offsetX;
    offsetY = source.offsetY;
    spacing = source.spacing;
    minPointSize = source.minPointSize;
    maxPointSize = source.maxPointSize;
    pointSize = source.pointSize;
    ascent = source.ascent;
    ascentPadding = source.ascentPadding;
    lineSpacingOffset = source.lineSpacingOffset;
    maxGlyphBottom = source.maxGlyphBottom;
    baseOrder = source.baseOrder;
}

bool FontLayer::HasGlyphPage(unsigned int code) const {
    // The range test comes first, so pages is never indexed past its end.
    return code < kGlyphPageCount * kGlyphPageSize && pages[code >> 8] != nullptr;
}

const CharData* FontLayer::FindGlyph(unsigned int code) const {
    return HasGlyphPage(code) ? &(*pages[code >> 8])[code & 0xFFu] : nullptr;
}

CharData* FontLayer::MakeGlyph(unsigned int code) {
    if (code >= kGlyphPageCount * kGlyphPageSize) {
        return nullptr;
    }
    auto& page = pages[code >> 8];
    if (!page) {
        page = std::make_unique<GlyphPage>();
    }
    // The page is marked changed even when the glyph already existed, so the next
    // RecomputeMaxGlyphBottom rescans it.
    pageChanged[code >> 8] = true;
    return &(*page)[code & 0xFFu];
}

// The result is the largest image.h + offsetY over every entry of every existing page, including
// entries never set. Example: glyphs at h 20 / offsetY -3 and h 12 / offsetY 4 give 17. Only
// changed pages are rescanned; pageBottoms keeps the others. With no pages the result stays 0.
void FontLayer::RecomputeMaxGlyphBottom() {
    maxGlyphBottom = 0;
    bool any = false;
    for (size_t p = 0; p < kGlyphPageCount; ++p) {
        if (!pages[p]) {
            continue;
        }
        if (pageChanged[p]) {
            const auto bottom = [](const CharData& glyph) { return glyph.image.h + glyph.offsetY; };
            const auto lowest =
                std::max_element(pages[p]->begin(), pages[p]->end(),
                                 [&](const CharData& a, const CharData& b) { return bottom(a) < bottom(b); });
            pageBottoms[p] = bottom(*lowest);
            pageChanged[p] = false;
        }
        // The first existing page sets the value outright, so a layer whose bottoms are all
        // negative does not keep the starting 0.
        maxGlyphBottom = any ? std::max(maxGlyphBottom, pageBottoms[p]) : pageBottoms[p];
        any = true;
    }
}

// Each entry holds the upper-case command word and the exact item count, which includes the word
// itself. It also holds either a handler or, when that is null, an int field of FontLayer that
// SetLayerInt fills.
struct FontData::TCommand {
    const wchar_t* word;
    size_t items;
    bool (FontData::*handler)(const ListDataElement&);
    int FontLayer::*field;
};

const FontData::TCommand FontData::kCommands[] = {
    {L"DEFINE", 3, &FontData::CmdDefine, nullptr},
    {L"CREATEHORZSPANRECTLIST", 4, &FontData::CmdCreateHorzSpanRectList, nullptr},
    {L"SETDEFAULTPOINTSIZE", 2, &FontData::CmdSetDefaultPointSize, nullptr},
    {L"SETCHARMAP", 3, &FontData::CmdSetCharMap, nullptr},
    {L"CREATELAYER", 2, &FontData::CmdCreateLayer, nullptr},
    {L"CREATELAYERFROM", 3, &FontData::CmdCreateLayerFrom, nullptr},
    {L"LAYERREQUIRETAGS", 3, &FontData::CmdLayerRequireTags, nullptr},
    {L"LAYEREXCLUDETAGS", 3, &FontData::CmdLayerExcludeTags, nullptr},
    {L"LAYERPOINTRANGE", 4, &FontData::CmdLayerPointRange, nullptr},
    {L"LAYERSETPOINTSIZE", 3, nullptr, &FontLayer::pointSize},
    {L"LAYERSETIMAGE", 3, &FontData::CmdLayerSetImage, nullptr},
    {L"LAYERSETDRAWMODE", 3, &FontData::CmdLayerSetDrawMode, nullptr},
    {L"LAYERSETCOLORMULT", 3, &FontData::CmdLayerSetColorMult, nullptr},
    {L"LAYERSETCOLORADD", 3, &FontData::CmdLayerSetColorAdd, nullptr},
    {L"LAYERSETASCENT", 3, nullptr, &FontLayer::ascent},
    {L"LAYERSETASCENTPADDING", 3, nullptr, &FontLayer::ascentPadding},
    {L"LAYERSETLINESPACINGOFFSET", 3, nullptr, &FontLayer::lineSpacingOffset},
    {L"LAYERSETOFFSET", 3, &FontData::CmdLayerSetOffset, nullptr},
    {L"LAYERSETCHARWIDTHS", 4, &FontData::CmdLayerSetCharWidths, nullptr},
    {L"LAYERSETSPACING", 3, nullptr, &FontLayer::spacing},
    {L"LAYERSETIMAGEMAP", 4, &FontData::CmdLayerSetImageMap, nullptr},
    {L"LAYERSETCHAROFFSETS", 4, &FontData::CmdLayerSetCharOffsets, nullptr},
    {L"LAYERSETKERNINGPAIRS", 4, &FontData::CmdLayerSetKerningPairs, nullptr},
    {L"LAYERSETBASEORDER", 3, nullptr, &FontLayer::baseOrder},
    {L"LAYERSETCHARORDERS", 4, &FontData::CmdLayerSetCharOrders, nullptr},
};

// The char map starts as the identity: each byte maps to itself until SETCHARMAP changes entries.
FontData::FontData() : DescParserW(kSemicolonEndsStatement) {
    for (size_t i = 0; i < mCharMap.size(); ++i) {
        mCharMap[i] = static_cast<uint8_t>(i);
    }
}

FontData::~FontData() {
    ClearDefines();
    mLayerImages.clear();
    mLayers.clear();
}

bool FontData::LoadFile(const std::string& path) {
    // A second load on the same object is rejected with false. Otherwise the result is true
    // whether or not the read succeeded; success is recorded in mLoaded.
    if (mLoaded) {
        return false;
    }
    mDescriptorPath = path;
    // A file stopped at a bound keeps what it made before.
    mLoaded = ReadFile(path) || mRefused;
    return true;
}

bool FontData::LoadBytes(const std::string& path, const std::string& bytes) {
    if (mLoaded) {
        return false;
    }
    mDescriptorPath = path;
    mLoaded = ReadBytes(bytes) || mRefused;
    return true;
}

bool FontData::Refuse(const char* what, size_t bound) {
    // Only the first refusal is logged. Returning false lets handlers return the call directly and
    // end the statement.
    if (!mRefused) {
        TLogFile::Get()->Printf("Font Descriptor Error in %s: more than %zu %s, the rest refused",
                                mDescriptorPath.c_str(), bound, what);
        mRefused = true;
    }
    return false;
}

CharData* FontData::MakeCountedGlyph(FontLayer& layer, unsigned int code) {
    // A page is counted only when MakeGlyph would create it. The counter belongs to FontData, so
    // the cap spans all layers together.
    if (!layer.HasGlyphPage(code)) {
        if (mGlyphPages >= kMostGlyphPages) {
            Refuse("glyph pages", kMostGlyphPages);
            return nullptr;
        }
        ++mGlyphPages;
    }
    return layer.MakeGlyph(code);
}

bool FontData::Error(const std::wstring& message) {
    TLogFile::Get()->Printf("Font Descriptor Error in %s: %s", mDescriptorPath.c_str(), ToUtf8(message).c_str());
    return false;
}

bool FontData::FindLayer(const DataElement& param, FontLayer*& layer) {
    layer = nullptr;
    if (param.IsList()) {
        return false;
    }
    // Names are stored and looked up upper-cased, so layer names are case-insensitive. A list
    // parameter fails here without a log; LayerParam then logs Invalid Parameter. An unknown name
    // logs Undefined Layer, and LayerParam logs a second error.
    auto found = mLayersByName.find(ToUpperWide(TextOf(param)));
    if (found == mLayersByName.end()) {
        return Error(L"Undefined Layer");
    }
    layer = found->second;
    return true;
}

bool FontData::HandleCommand(const ListDataElement& statement) {
    mCommandWord = ToUtf8(TextOf(statement.At(0)));
    // The command word is kept in a member, and its text is passed to the holds emplaced for this
    // statement. Held consults these holds for every pixel value the handler reads.
    mHolds.emplace(mDescriptorPath, mCommandWord.c_str());
    std::wstring word = ToUpperWide(TextOf(statement.At(0)));
    for (const TCommand& command : kCommands) {
        if (word != command.word) {
            continue;
        }
        // The count includes the command word: DEFINE's 3 items are the word, a name and a value.
        if (statement.Size() != command.items) {
            return Error(L"Invalid Number of Parameters");
        }
        return command.handler != nullptr ? (this->*command.handler)(statement) : SetLayerInt(statement, command.field);
    }
    return Error(L"Unknown Command");
}

bool FontData::NameParam(const DataElement& param, std::wstring& name) {
    if (param.IsList()) {
        return Error(kInvalidParameter);
    }
    name = ToUpperWide(TextOf(param));
    return true;
}

bool FontData::LayerParam(const DataElement& param, FontLayer*& layer) {
    return FindLayer(param, layer) || Error(kInvalidParameter);
}

// Without holds, values pass through unchanged.
int FontData::Held(int value) {
    return mHolds ? mHolds->Pixels(value) : value;
}

bool FontData::IntParam(const DataElement& param, int& value) {
    if (param.IsList() || !ParseWideInt(TextOf(param), value)) {
        return Error(kInvalidParameter);
    }
    value = Held(value);
    return true;
}

bool FontData::CharsParam(const DataElement& param, CharList& chars) {
    std::vector<std::wstring> strings;
    if (!GetStringListParam(param, strings)) {
        return Error(kInvalidParameter);
    }
    chars.clear();
    for (const std::wstring& text : strings) {
        // An entry becomes a code only if it is exactly one character within the glyph codes.
        // Anything else, such as "AB" or an empty string, becomes nullopt, which ApplyPerChar
        // treats as malformed.
        bool single = text.size() == 1 && IsGlyphCode(text[0]);
        chars.push_back(single ? std::optional<unsigned int>(static_cast<unsigned int>(text[0])) : std::nullopt);
    }
    return true;
}

bool FontData::ColorParam(const DataElement& param, TColorArgb& color) {
    std::vector<float> values;
    if (!GetFloatListParam(param, values) || values.size() != 4) {
        return Error(kInvalidParameter);
    }
    color = TColorArgb(ColorByte(values[0]), ColorByte(values[1]), ColorByte(values[2]), ColorByte(values[3]));
    return true;
}

bool FontData::IntValuesParam(const DataElement& param, std::vector<std::optional<int>>& out) {
    std::vector<int> values;
    if (!GetIntListParam(param, values)) {
        return Error(kInvalidParameter);
    }
    // Every value is set: a bad integer list fails the whole parameter, and no entry here is ever
    // nullopt.
    out.assign(values.begin(), values.end());
    return true;
}

template <size_t N>
bool FontData::IntTuplesParam(const DataElement& param, std::vector<std::optional<std::array<int, N>>>& out) {
    // Each element must be a list of exactly N integers. A wrong one becomes nullopt instead of
    // failing the parse, so ApplyPerChar can still apply the others. Every number passes through
    // Held.
    ListDataElement list;
    if (!GetListParam(param, list)) {
        return Error(kInvalidParameter);
    }
    out.clear();
    for (size_t i = 0; i < list.Size(); ++i) {
        std::vector<int> values;
        if (GetIntListParam(list.At(i), values) && values.size() == N) {
            std::array<int, N> tuple{};
            std::transform(values.begin(), values.end(), tuple.begin(), [this](int value) { return Held(value); });
            out.emplace_back(tuple);
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return true;
}

// Lists of different lengths set nothing; a malformed entry is skipped and fails the command after the
// others are applied. apply returns false when it has already failed the command.
template <typename K, typename T, typename Apply>
bool FontData::ApplyPerChar(const std::vector<std::optional<K>>& chars, const std::vector<std::optional<T>>& values,
                            Apply apply) {
    // Example: chars {a, bad, c} with three values sets a and c, then fails with Invalid
    // Parameter. Three chars with two values set nothing and log List Size Mismatch, or Invalid
    // Parameter if any entry is malformed.
    bool malformed = std::any_of(chars.begin(), chars.end(), [](const auto& c) { return !c; }) ||
                     std::any_of(values.begin(), values.end(), [](const auto& v) { return !v; });
    if (chars.size() != values.size()) {
        return Error(malformed ? kInvalidParameter : kListSizeMismatch);
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] && values[i] && !apply(*chars[i], *values[i])) {
            return false;
        }
    }
    return malformed ? Error(kInvalidParameter) : true;
}

bool FontData::SetLayerInt(const ListDataElement& s, int FontLayer::*field) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!LayerParam(s.At(1), layer) || !IntParam(s.At(2), value)) {
        return false;
    }
    layer->*field = value;
    return true;
}

bool FontData::CmdDefine(const ListDataElement& s) {
    std::wstring name;
    if (!NameParam(s.At(1), name)) {
        return false;
    }
    if (IsImmediate(name)) {
        return Error(kInvalidParameter);
    }
    // Any old definition is cleared before the new value is resolved. If Resolve or ChargeCopy
    // fails, the name is left undefined rather than keeping its old value.
    SetDefine(name, nullptr);
    const DataElement& value = s.At(2);
    if (value.IsList()) {
        auto list = std::make_unique<ListDataElement>();
        if (!Resolve(static_cast<const ListDataElement&>(value), *list) || !ChargeCopy(*list)) {
            return false;
        }
        SetDefine(name, std::move(list));
    } else if (const DataElement* named = GetDefine(TextOf(value))) {
        if (!ChargeCopy(*named)) {
            return false;
        }
        SetDefine(name, named->Clone());
    } else {
        SetDefine(name, value.Clone());
    }
    return true;
}

bool FontData::CmdCreateHorzSpanRectList(const ListDataElement& s) {
    std::wstring name;
    std::vector<int> start;
    std::vector<int> widths;
    if (!NameParam(s.At(1), name)) {
        return false;
    }
    // Of the four start numbers, [0] is the first x, [1] the y and [3] the height; [2] is not
    // used. Example: start {10, 5, 0, 20} with widths {8, 6} gives rects {10,5,8,20} and
    // {18,5,6,20}. Held is applied before the sums.
    if (!GetIntListParam(s.At(2), start) || start.size() != 4 || !GetIntListParam(s.At(3), widths)) {
        return Error(kInvalidParameter);
    }
    for (std::vector<int>* list : {&start, &widths}) {
        std::transform(list->begin(), list->end(), list->begin(), [this](int value) { return Held(value); });
    }
    auto rects = std::make_unique<ListDataElement>();
    // Summed wide: a sum past the int range is stored as its text, and a rectangle read from it later
    // fails to parse instead of wrapping.
    long long x = start[0];
    for (int width : widths) {
        auto rect = std::make_unique<ListDataElement>();
        for (long long value :
             {x, static_cast<long long>(start[1]), static_cast<long long>(width), static_cast<long long>(start[3])}) {
            rect->Append(std::make_unique<SingleDataElementW>(std::to_wstring(value)));
        }
        rects->Append(std::move(rect));
        x += width;
    }
    if (!ChargeCopy(*rects)) {
        return false;
    }
    SetDefine(name, std::move(rects));
    return true;
}

bool FontData::CmdSetDefaultPointSize(const ListDataElement& s) {
    return IntParam(s.At(1), mDefaultPointSize);
}

bool FontData::CmdSetCharMap(const ListDataElement& s) {
    CharList from;
    CharList to;
    if (!CharsParam(s.At(1), from) || !CharsParam(s.At(2), to)) {
        return false;
    }
    return ApplyPerChar(from, to, [&](unsigned int code, unsigned int target) {
        // Both codes are cut to their low byte, so the map only covers 0-255: code 0x141 changes
        // entry 0x41.
        mCharMap[code & 0xFFu] = static_cast<uint8_t>(target & 0xFFu);
        return true;
    });
}

FontLayer& FontData::AddLayer(const std::wstring& name) {
    FontLayer& added = mLayers.emplace_back(this);
    if (!mLayersByName.emplace(name, &added).second) {
        // Reported, yet the statement goes on: the second layer stays in the list under no name.
        Error(L"Layer Already Exists");
    }
    return added;
}

bool FontData::CmdCreateLayer(const ListDataElement& s) {
    std::wstring name;
    if (!NameParam(s.At(1), name)) {
        return false;
    }
    // The cap is checked after the name parses, so a list given as the name logs Invalid Parameter
    // rather than a refusal.
    if (mLayers.size() >= kMostFontLayers) {
        return Refuse("layers", kMostFontLayers);
    }
    AddLayer(name);
    return true;
}

bool FontData::CmdCreateLayerFrom(const ListDataElement& s) {
    std::wstring name;
    FontLayer* source = nullptr;
    if (!NameParam(s.At(1), name) || !LayerParam(s.At(2), source)) {
        return false;
    }
    if (mLayers.size() >= kMostFontLayers) {
        return Refuse("layers", kMostFontLayers);
    }
    AddLayer(name).CopySettings(*source);
    return true;
}

bool FontData::AddLayerTags(const ListDataElement& s, std::vector<std::wstring> FontLayer::*tags) {
    FontLayer* layer = nullptr;
    std::vector<std::wstring> names;
    if (!LayerParam(s.At(1), layer)) {
        return false;
    }
    if (!GetStringListParam(s.At(2), names)) {
        return Error(kInvalidParameter);
    }
    // The min keeps the unsigned subtraction from wrapping if a list already exceeds the cap. A
    // layer with room for two more tags refuses a list of three and adds none of them.
    if (names.size() > kMostLayerTags - std::min((layer->*tags).size(), kMostLayerTags)) {
        return Refuse("tags of a layer", kMostLayerTags);
    }
    for (const std::wstring& name : names) {
        (layer->*tags).push_back(ToUpperWide(name));
    }
    return true;
}

bool FontData::CmdLayerRequireTags(const ListDataElement& s) {
    return AddLayerTags(s, &FontLayer::requiredTags);
}

bool FontData::CmdLayerExcludeTags(const ListDataElement& s) {
    return AddLayerTags(s, &FontLayer::excludedTags);
}

bool FontData::CmdLayerPointRange(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    int minimum = 0;
    int maximum = 0;
    if (!LayerParam(s.At(1), layer) || !IntParam(s.At(2), minimum) || !IntParam(s.At(3), maximum)) {
        return false;
    }
    layer->minPointSize = minimum;
    layer->maxPointSize = maximum;
    return true;
}

bool FontData::LoadLayerImage(FontLayer& layer, const std::wstring& name) {
    // The path is resolved against the descriptor's directory and cached under the full result.
    // Layers naming the same file share one handle and count once against kMostFontImages.
    std::string path = CombinePath(ToMultiByte(name), GetDirectory(mDescriptorPath, false));
    auto known = mLayerImages.find(path);
    if (known != mLayerImages.end()) {
        layer.image = known->second;
        return true;
    }
    if (mLayerImages.size() >= kMostFontImages) {
        return Refuse("layer images", kMostFontImages);
    }
    TTextureHandle image = LoadFontLayerImage(path);
    if (!image) {
        return Error(L"Failed to Load Image");
    }
    layer.image = image;
    mLayerImages[path] = image;
    return true;
}

bool FontData::CmdLayerSetImage(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    std::wstring name;
    if (!LayerParam(s.At(1), layer)) {
        return false;
    }
    return (GetStringParam(s.At(2), name) || Error(kInvalidParameter)) && LoadLayerImage(*layer, name);
}

bool FontData::CmdLayerSetDrawMode(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!LayerParam(s.At(1), layer) || !IntParam(s.At(2), mode)) {
        return false;
    }
    // Only modes 0 and 1 are accepted.
    if (mode != 0 && mode != 1) {
        return Error(kInvalidParameter);
    }
    layer->drawMode = mode;
    return true;
}

bool FontData::CmdLayerSetColorMult(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    return LayerParam(s.At(1), layer) && ColorParam(s.At(2), layer->colorMult);
}

bool FontData::CmdLayerSetColorAdd(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    return LayerParam(s.At(1), layer) && ColorParam(s.At(2), layer->colorAdd);
}

bool FontData::CmdLayerSetOffset(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (!LayerParam(s.At(1), layer)) {
        return false;
    }
    if (!GetIntListParam(s.At(2), offset) || offset.size() != 2) {
        return Error(kInvalidParameter);
    }
    layer->offsetX = Held(offset[0]);
    layer->offsetY = Held(offset[1]);
    return true;
}

bool FontData::SetCharInts(const ListDataElement& s, int CharData::*field) {
    FontLayer* layer = nullptr;
    CharList chars;
    std::vector<std::optional<int>> values;
    if (!LayerParam(s.At(1), layer) || !CharsParam(s.At(2), chars) || !IntValuesParam(s.At(3), values)) {
        return false;
    }
    return ApplyPerChar(chars, values, [&](unsigned int code, int value) {
        // A missing glyph is created for each value, and the value passes through Held. A refused
        // glyph page makes apply return false, ending the command with the earlier entries kept.
        CharData* glyph = MakeCountedGlyph(*layer, code);
        if (glyph != nullptr) {
            glyph->*field = Held(value);
        }
        return glyph != nullptr;
    });
}

bool FontData::CmdLayerSetCharWidths(const ListDataElement& s) {
    return SetCharInts(s, &CharData::advance);
}

bool FontData::CmdLayerSetImageMap(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    CharList chars;
    std::vector<std::optional<std::array<int, 4>>> rects;
    if (!LayerParam(s.At(1), layer)) {
        return false;
    }
    // The image is required first because every rectangle is checked against its size.
    if (!layer->image) {
        return Error(L"Layer image not set");
    }
    if (!CharsParam(s.At(2), chars) || !IntTuplesParam(s.At(3), rects)) {
        return false;
    }
    const int width = layer->image->GetWidth();
    const int height = layer->image->GetHeight();
    bool outOfBounds = false;
    bool result = ApplyPerChar(chars, rects, [&](unsigned int code, const std::array<int, 4>& r) {
        // A rectangle must lie wholly inside the image: on a 256-wide image, x 250 with width 8
        // fails. Error returns false, so ApplyPerChar stops here, and glyphs set earlier in the
        // list keep their rectangles.
        if (r[0] < 0 || r[1] < 0 || r[0] + r[2] > width || r[1] + r[3] > height) {
            outOfBounds = true;
            return Error(L"Image rectangle out of bounds");
        }
        CharData* glyph = MakeCountedGlyph(*layer, code);
        if (glyph != nullptr) {
            glyph->image = TFontRect{r[0], r[1], r[2], r[3]};
        }
        return glyph != nullptr;
    });
    // Lists of different lengths set nothing, and a rectangle out of bounds stops the command: in both the
    // layer's bottom is not worked out again.
    if (chars.size() == rects.size() && !outOfBounds) {
        layer->RecomputeMaxGlyphBottom();
    }
    return result;
}

bool FontData::CmdLayerSetCharOffsets(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    CharList chars;
    std::vector<std::optional<std::array<int, 2>>> offsets;
    if (!LayerParam(s.At(1), layer) || !CharsParam(s.At(2), chars) || !IntTuplesParam(s.At(3), offsets)) {
        return false;
    }
    // The layer's bottom is worked out by the image map alone: offsets set after it do not move it.
    return ApplyPerChar(chars, offsets, [&](unsigned int code, const std::array<int, 2>& offset) {
        CharData* glyph = MakeCountedGlyph(*layer, code);
        if (glyph != nullptr) {
            glyph->offsetX = offset[0];
            glyph->offsetY = offset[1];
        }
        return glyph != nullptr;
    });
}

bool FontData::CmdLayerSetKerningPairs(const ListDataElement& s) {
    FontLayer* layer = nullptr;
    std::vector<std::wstring> pairs;
    std::vector<std::optional<int>> values;
    if (!LayerParam(s.At(1), layer)) {
        return false;
    }
    if (!GetStringListParam(s.At(2), pairs)) {
        return Error(kInvalidParameter);
    }
    if (!IntValuesParam(s.At(3), values)) {
        return false;
    }
    std::vector<std::optional<std::pair<unsigned int, unsigned int>>> keys;
    for (const std::wstring& pair : pairs) {
        // A key is exactly two characters: the glyph, then the character that follows it.
        if (pair.size() == 2 && IsGlyphCode(pair[0]) && IsGlyphCode(pair[1])) {
            keys.emplace_back(std::make_pair(static_cast<unsigned int>(pair[0]), static_cast<unsigned int>(pair[1])));
        } else {
            keys.emplace_back(std::nullopt);
        }
    }
    if (keys.size() != values.size()) {
        // When the lengths differ, ApplyPerChar is given a no-op only to log the mismatch, or
        // Invalid Parameter if an entry is malformed.
        return ApplyPerChar(keys, values, [](const auto&, int) { return true; });
    }
    bool malformed = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i] || !values[i]) {
            malformed = true;
            continue;
        }
        // A pair whose first character has no glyph page yet ends the command, successfully: the pairs after
        // it are not read.
        if (!layer->HasGlyphPage(keys[i]->first)) {
            return true;
        }
        // The page already exists, so MakeGlyph creates no page and needs no counting. It does
        // mark the page changed.
        CharData* glyph = layer->MakeGlyph(keys[i]->first);
        if (glyph->NeedsKerningPage(keys[i]->second)) {
            if (mKerningPages >= kMostKerningPages) {
                return Refuse("kerning pages", kMostKerningPages);
            }
            ++mKerningPages;
        }
        // Only the value's low eight bits are kept as a signed byte: 300 gives 44, and -3 stays
        // -3.
        glyph->SetKerning(keys[i]->second, static_cast<int8_t>(*values[i] & 0xFF));
    }
    // Malformed entries were skipped, and the command fails only after all the well-formed pairs
    // are applied.
    return !malformed || Error(kInvalidParameter);
}

bool FontData::CmdLayerSetCharOrders(const ListDataElement& s) {
    return SetCharInts(s, &CharData::order);
}
