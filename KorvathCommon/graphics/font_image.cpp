/*
 * Lays out and draws text with an image font built from a shared FontData description. ImageFont
 * picks the description's layers that match its point size and tags (PrepareLayers) and turns each
 * into an ActiveFontLayer, whose glyph pages hold sizes scaled to the point size and scale. The
 * setters only mark the font unprepared, and measuring or laying out prepares it again first.
 * LayOut walks the text once, fills records from a fixed pool and chains them into 256 order
 * buckets; DrawBuckets then draws the chains from the lowest order to the highest and releases
 * their textures. Copies share one FontData through its reference count.
 */
#include "graphics/font_image.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/string_utils.h"
#include "graphics/data_numbers.h"
#include "graphics/static_image.h"

namespace {
// One glyph of one layer, laid out and waiting to be drawn.
struct GlyphDrawRecord {
    // Taken from the layer's image; DrawBuckets skips a record without a texture, but it is still
    // placed and reported in rects.
    TTextureHandle texture;
    int x = 0;
    int y = 0;
    // The source rectangle in the layer image and the size to draw it at, copied from the active
    // layer's page.
    TActiveGlyph glyph;
    int drawMode = 0;
    // ARGB after the layer's tint: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7, as
    // DrawRecord reads it.
    uint32_t color = 0;
    // Index of the next record in the same order bucket; -1 ends the chain.
    int next = -1;
};

// A chain of records with one draw order, held as first and last index (both -1 when empty);
// appending at the last index keeps records of equal order in layout order.
struct GlyphOrderBucket {
    int first = -1;
    int last = -1;
};

// Shared by every draw call on the main thread, so drawing text allocates nothing per glyph.
std::array<GlyphDrawRecord, kGlyphDrawRecordCount> gGlyphDrawRecords;
// One bucket per order from -128 to 127; LayOut empties them all at the start of each call.
std::array<GlyphOrderBucket, 256> gGlyphOrderBuckets;

// Measures and places are kept within 2^29, as the numbers of a description are, so the sums of a few that
// labels and buttons make of them stay inside int.
int ClampToInt(long long value) {
    // Values beyond plus or minus kFarBeyondAnyUse are pinned to that bound before narrowing.
    return static_cast<int>(std::clamp<long long>(value, -kFarBeyondAnyUse, kFarBeyondAnyUse));
}

// Per byte: min(255, multiplier x colour / 255 + adder).
uint32_t TintColor(uint32_t color, uint32_t multiplier, uint32_t adder) {
    uint32_t result = 0;
    // Example for one byte: colour 200, multiplier 128, adder 10 gives 128*200/255 = 100, plus 10
    // = 110. A multiplier of 255 with an adder of 0 leaves the byte unchanged. The largest
    // product, 255*255, fits easily in 32 bits.
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t c = (color >> shift) & 0xFFu;
        uint32_t m = (multiplier >> shift) & 0xFFu;
        uint32_t a = (adder >> shift) & 0xFFu;
        result |= std::min<uint32_t>(255u, m * c / 255u + a) << shift;
    }
    return result;
}

int BucketOf(int order) {
    // Orders outside a signed byte are pinned: -200 goes to bucket 0, 5 goes to bucket 133, 300
    // goes to bucket 255.
    return std::clamp(order, -128, 127) + 128;
}

// Appends the record to the end of the bucket's chain. The record's own next must already be -1,
// which LayOut sets before linking.
void LinkRecord(int index, int bucket) {
    GlyphOrderBucket& chain = gGlyphOrderBuckets[static_cast<size_t>(bucket)];
    if (chain.last < 0) {
        chain.first = index;
    } else {
        gGlyphDrawRecords[static_cast<size_t>(chain.last)].next = index;
    }
    chain.last = index;
}

// The smallest scale that stretches size to at least target: the renderer truncates the drawn size, so a
// product one rounding step short would lose a column of the glyph.
float ScaleTo(int size, int target) {
    // The size must be positive; DrawRecord calls this only with a source width and height above
    // 0.
    const auto from = static_cast<float>(size), to = static_cast<float>(target);
    float scale = to / from;
    // If, say, 3 times (10/3) comes out just below 10 in float, the scale is raised one
    // representable float at a time until the product reaches the target.
    while (from * scale < to) {
        scale = std::nextafter(scale, INFINITY);
    }
    return scale;
}

// A glyph goes to the screen like any image: a temporary image with the glyph's texture, source rectangle
// and colour, its top-left at the glyph's place.
void DrawRecord(const GlyphDrawRecord& record) {
    StaticImage image;
    image.mTexture = record.texture;
    TRenderState& state = image.mRenderState;
    const TFontRect& source = record.glyph.source;
    // Only the glyph's source rectangle of the texture is drawn, not the whole layer image.
    state.flags |= TRenderState::kSourceRect;
    state.srcX = static_cast<float>(source.x);
    state.srcY = static_cast<float>(source.y);
    state.srcW = static_cast<float>(source.w);
    state.srcH = static_cast<float>(source.h);
    const auto byte = [&record](int shift) { return static_cast<float>((record.color >> shift) & 0xFFu) / 255.0f; };
    state.color = {byte(16), byte(8), byte(0), byte(24)};
    // Alpha is given both to the render colour and to the image's own alpha.
    image.mAlpha = byte(24);
    image.SetPosition(static_cast<float>(record.x), static_cast<float>(record.y), false);
    // A glyph of a scaled layer is its layer image's rectangle stretched to the scaled size.
    if (source.w > 0 && source.h > 0 && (record.glyph.width != source.w || record.glyph.height != source.h)) {
        image.SetScaleXY(ScaleTo(source.w, record.glyph.width), ScaleTo(source.h, record.glyph.height));
    }
    if (image.IsVisible()) {
        image.Draw(1.0f);
    }
}

// used is the number of pool records this layout filled. With draw false nothing is drawn, but the
// textures are still released.
void DrawBuckets(int used, bool draw) {
    if (draw) {
        for (const GlyphOrderBucket& chain : gGlyphOrderBuckets) {
            // Buckets go from the lowest order to the highest, and each chain in the order LayOut
            // linked it, so a glyph with a higher order is drawn after one with a lower order.
            for (int i = chain.first; i >= 0; i = gGlyphDrawRecords[static_cast<size_t>(i)].next) {
                const GlyphDrawRecord& record = gGlyphDrawRecords[static_cast<size_t>(i)];
                if (record.texture) {
                    DrawRecord(record);
                }
            }
        }
    }
    // Records let go of their textures at once, so no texture outlives its renderer in the pool.
    for (int i = 0; i < used; ++i) {
        gGlyphDrawRecords[static_cast<size_t>(i)].texture.Reset();
    }
}
} // namespace

int TMyFont::GetAscent() {
    return mAscent;
}

int TMyFont::GetAscentPadding() {
    return mAscentPadding;
}

// Whatever of the font's height lies below the ascent.
int TMyFont::GetDescent() {
    return mHeight - mAscent;
}

int TMyFont::GetHeight() {
    return mHeight;
}

int TMyFont::GetLineSpacingOffset() {
    return mLineSpacingOffset;
}

int TMyFont::GetLineHeight() {
    return mHeight + mLineSpacingOffset;
}

// The base font measures every text as 0 wide.
int TMyFont::GetTextWidth(const std::wstring& /*text*/) {
    return 0;
}

int TMyFont::GetCharWidth(wchar_t c) {
    return GetTextWidth(std::wstring(1, c));
}

int TMyFont::GetCharAdvance(wchar_t c, wchar_t /*previous*/) {
    return GetCharWidth(c);
}

int TMyFont::GetTextWidthW(const std::wstring& /*text*/) {
    return 0;
}

int TMyFont::GetCharWidthW(wchar_t c) {
    return GetTextWidthW(c == 0 ? std::wstring() : std::wstring(1, c));
}

int TMyFont::GetCharAdvanceW(wchar_t c, wchar_t /*previous*/) {
    return GetCharWidth(c);
}

std::unique_ptr<TMyFont> TMyFont::Clone() const {
    return nullptr;
}

// Computed in float as value times numerator over denominator, then truncated toward zero.
// Example: a layer with point size 12 in an 18-point font at scale 1 has numerator 18 and
// denominator 12, so an advance of 7 becomes 10.5 and then 10.
int ActiveFontLayer::Scale(double value) const {
    float scaled = static_cast<float>(value) * numerator / denominator;
    if (std::isnan(scaled)) { // a size of 0 over 0
        return 0;
    }
    return static_cast<int>(std::clamp(scaled, -kFarBeyondAnyUseF, kFarBeyondAnyUseF));
}

// Each page is copied into a new allocation, so the two objects own separate glyph pages but point
// to the same FontLayer.
ActiveFontLayer& ActiveFontLayer::operator=(const ActiveFontLayer& other) {
    if (this == &other) {
        return *this;
    }
    layer = other.layer;
    texture = other.texture;
    numerator = other.numerator;
    denominator = other.denominator;
    for (size_t p = 0; p < kGlyphPageCount; ++p) {
        pages[p] = other.pages[p] ? std::make_unique<GlyphPage>(*other.pages[p]) : nullptr;
    }
    return *this;
}

const TActiveGlyph* ActiveFontLayer::FindGlyph(unsigned int code) const {
    // The high byte picks the page and the low byte the entry: code 0x1234 reads page 0x12, entry
    // 0x34. Codes of 65536 and above, and codes whose page is absent, give null.
    if (code >= kGlyphPageCount * kGlyphPageSize || !pages[code >> 8]) {
        return nullptr;
    }
    return &(*pages[code >> 8])[code & 0xFFu];
}

// When the description fails to load, PrepareLayers selects nothing and LayOut reports an advance
// of 0, so the font draws nothing.
ImageFont::ImageFont(const std::string& descriptorName, const std::string& /*text*/) : mData(new FontData()) {
    mData->mReferenceCount = 1;
    mData->LoadFile(descriptorName);
    Prepare();
}

// Takes ownership of data and is its only reference.
ImageFont::ImageFont(FontData* data) : mData(data) {
    mData->mReferenceCount = 1;
    Prepare();
}

std::unique_ptr<ImageFont> ImageFont::FromBytes(const std::string& descriptorName, const std::string& bytes) {
    auto* data = new FontData();
    data->LoadBytes(descriptorName, bytes);
    return std::unique_ptr<ImageFont>(new ImageFont(data));
}

// The copy shares the description, so it adds one reference; the destructor gives it back.
ImageFont::ImageFont(const ImageFont& other)
    : TMyFont(other), mData(other.mData), mPointSize(other.mPointSize), mTags(other.mTags), mPrepared(other.mPrepared),
      mActiveLayers(other.mActiveLayers), mScale(other.mScale) {
    ++mData->mReferenceCount;
}

ImageFont::~ImageFont() {
    if (--mData->mReferenceCount == 0) {
        delete mData;
    }
}

// Resets the point size to the description's default before building the layers.
void ImageFont::Prepare() {
    mPointSize = mData->GetDefaultPointSize();
    PrepareLayers();
    mPrepared = true;
}

std::unique_ptr<TMyFont> ImageFont::Clone() const {
    return std::unique_ptr<TMyFont>(new ImageFont(*this));
}

bool ImageFont::IsSelected(const FontLayer& layer) const {
    // The range test, e.g. a layer limited to 10..14 is chosen at 12 but not at 16. A maximum of
    // -1 has no upper limit, and a minimum of -1 lets in every size from -1 up.
    if (layer.minPointSize > mPointSize || (layer.maxPointSize != -1 && mPointSize > layer.maxPointSize)) {
        return false;
    }
    const auto has = [this](const std::wstring& tag) {
        return std::find(mTags.begin(), mTags.end(), tag) != mTags.end();
    };
    // A layer needs every required tag and none of the excluded ones; a layer that lists no tags
    // is chosen on its point range alone.
    return std::all_of(layer.requiredTags.begin(), layer.requiredTags.end(), has) &&
           std::none_of(layer.excludedTags.begin(), layer.excludedTags.end(), has);
}

ActiveFontLayer ImageFont::MakeActiveLayer(const FontLayer& layer) const {
    ActiveFontLayer active;
    active.layer = &layer;
    active.texture = layer.image;
    active.numerator = mScale;
    // Only a layer with its own point size follows the font's point size; any other layer is
    // scaled by mScale alone.
    if (layer.pointSize != 0) {
        active.numerator = static_cast<float>(mPointSize) * mScale;
        active.denominator = static_cast<float>(layer.pointSize);
    }
    // Glyphs keep their image size only when neither the scale nor the point size changes them.
    const bool scaled = mScale != 1.0f || (layer.pointSize != 0 && layer.pointSize != mPointSize);
    // A scaled layer draws each glyph from the layer image at its scaled size, so no strip texture is
    // needed and large fonts cannot outgrow the renderer's texture limit.
    for (size_t p = 0; p < kGlyphPageCount; ++p) {
        if (!layer.pages[p]) {
            continue;
        }
        auto page = std::make_unique<ActiveFontLayer::GlyphPage>();
        for (size_t i = 0; i < kGlyphPageSize; ++i) {
            const TFontRect& image = (*layer.pages[p])[i].image;
            (*page)[i] = scaled ? TActiveGlyph{image, active.Scale(image.w), active.Scale(image.h)}
                                : TActiveGlyph{image, image.w, image.h};
        }
        active.pages[p] = std::move(page);
    }
    return active;
}

// The font's ascent and height are the largest over the selected layers, and never below 0 because
// they start at 0. The padding is the smallest and the line spacing offset the largest; the first
// layer seeds both so that negative values survive. Example: paddings 4 and 6 give 4.
void ImageFont::AddLayerMetrics(const ActiveFontLayer& active, bool first) {
    const FontLayer& layer = *active.layer;
    mAscent = std::max(mAscent, active.Scale(layer.ascent));
    mHeight = std::max(mHeight, active.Scale(layer.maxGlyphBottom));
    int padding = active.Scale(layer.ascentPadding);
    int spacing = active.Scale(layer.lineSpacingOffset);
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
}

void ImageFont::PrepareLayers() {
    if (!mData->IsLoaded()) {
        return;
    }
    mActiveLayers.clear();
    // Rebuilt from nothing in the description's layer order, so the earlier selection leaves no
    // trace.
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    for (const FontLayer& layer : mData->GetLayers()) {
        if (IsSelected(layer)) {
            mActiveLayers.push_back(MakeActiveLayer(layer));
            AddLayerMetrics(mActiveLayers.back(), mActiveLayers.size() == 1);
        }
    }
}

// Point size, scale and tag changes take effect here, at the next measure or layout.
void ImageFont::EnsurePrepared() {
    if (!mPrepared) {
        PrepareLayers();
        mPrepared = true;
    }
}

void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    mPrepared = false;
}

void ImageFont::SetScale(float scale) {
    mScale = scale;
    mPrepared = false;
}

bool ImageFont::AddTag(const std::string& name) {
    if (HasTag(name)) {
        return false;
    }
    // Tags are stored upper-case and wide, so HasTag and RemoveTag ignore letter case; adding a
    // tag that is already there returns false and changes nothing.
    mTags.push_back(ToUpperWide(WidenBytes(name)));
    mPrepared = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& name) {
    auto found = std::find(mTags.begin(), mTags.end(), ToUpperWide(WidenBytes(name)));
    if (found == mTags.end()) {
        return false;
    }
    mTags.erase(found);
    mPrepared = false;
    return true;
}

bool ImageFont::HasTag(const std::string& name) const {
    return std::find(mTags.begin(), mTags.end(), ToUpperWide(WidenBytes(name))) != mTags.end();
}

std::wstring ImageFont::GetDefineText(const std::string& name) const {
    const DataElement* value = mData->GetDefine(WidenBytes(name));
    // The Define value as text; a name that was never defined gives an empty string.
    return value != nullptr ? DescParserW::ElementToString(*value) : std::wstring();
}

unsigned int ImageFont::MapWide(wchar_t c) const {
    auto code = static_cast<unsigned int>(c);
    // Codes below 256 go through the description's character map, and larger codes are used
    // directly as glyph codes; in both cases WithReplacement may swap in the question mark.
    return WithReplacement(code < 256 ? mData->MapChar(code) : code);
}

unsigned int ImageFont::Map8(wchar_t c) const {
    // Only the low byte counts, so 0x141 maps the same as 0x41.
    return WithReplacement(mData->MapChar(static_cast<unsigned int>(c)));
}

bool ImageFont::HasGlyph(unsigned int code) const {
    // A code on a page the layer has is a record, but only an advance or an image makes it a glyph.
    return std::any_of(mActiveLayers.begin(), mActiveLayers.end(), [code](const ActiveFontLayer& active) {
        const CharData* glyph = active.layer->FindGlyph(code);
        return glyph != nullptr && (glyph->advance != 0 || glyph->image.w > 0);
    });
}

unsigned int ImageFont::WithReplacement(unsigned int code) const {
    // A character the font cannot draw shows as a question mark rather than as nothing, so a name in a
    // script the font lacks is still seen to be there; control codes stay as they are.
    if (code < 0x20 || HasGlyph(code)) {
        return code;
    }
    // The question mark goes through the character map as well. If it has no glyph either, the
    // original code stays.
    const unsigned int mark = mData->MapChar(kReplacementChar);
    return HasGlyph(mark) ? mark : code;
}

// The widest of the selected layers that hold a record for the code, or 0 if none does. Each
// layer's value is its scaled advance plus the scaled spacing and kerning. Example at scale 1:
// layer A with advance 8, spacing 1 and kerning -2 gives 7, layer B with advance 6 gives 6, so the
// result is 7.
int ImageFont::AdvanceOf(unsigned int code, bool hasPrevious, unsigned int previous) const {
    bool any = false;
    int best = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const CharData* glyph = active.layer->FindGlyph(code);
        if (glyph == nullptr) {
            continue;
        }
        // A previous character the layer has no glyph for adds no spacing, as drawing adds none after it.
        const CharData* before = hasPrevious ? active.layer->FindGlyph(previous) : nullptr;
        int extra =
            before != nullptr ? active.Scale(static_cast<double>(active.layer->spacing) + before->GetKerning(code)) : 0;
        int value = ClampToInt(static_cast<long long>(active.Scale(glyph->advance)) + extra);
        best = any ? std::max(best, value) : value;
        any = true;
    }
    return best;
}

int ImageFont::GetCharAdvanceW(wchar_t c, wchar_t previous) {
    EnsurePrepared();
    // A previous character of 0 means none, so no spacing or kerning is added.
    const unsigned int before = previous != 0 ? MapWide(previous) : 0;
    return AdvanceOf(MapWide(c), before != 0, before);
}

int ImageFont::GetCharWidthW(wchar_t c) {
    return GetCharAdvanceW(c, 0);
}

int ImageFont::GetCharAdvance8(wchar_t c, wchar_t previous) {
    EnsurePrepared();
    // A previous character whose low byte is 0 counts as none, just as Map8 sees it.
    const unsigned int before = (static_cast<unsigned int>(previous) & 0xFFu) != 0 ? Map8(previous) : 0;
    return AdvanceOf(Map8(c), before != 0, before);
}

int ImageFont::GetCharWidth8(wchar_t c) {
    return GetCharAdvance8(c, 0);
}

int ImageFont::GetTextWidthW(const std::wstring& text) {
    long long width = 0;
    // Summed in 64 bits and then pinned. Each character passes its predecessor, so kerning and
    // spacing count as in AdvanceOf.
    for (size_t i = 0; i < text.size(); ++i) {
        width += GetCharAdvanceW(text[i], i > 0 ? text[i - 1] : 0);
    }
    return ClampToInt(width);
}

int ImageFont::GetTextWidth(const std::wstring& text) {
    long long width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += GetCharAdvance8(text[i], i > 0 ? text[i - 1] : 0);
    }
    return ClampToInt(width);
}

void ImageFont::DrawString(int x, int y, const std::wstring& text, uint32_t color, int /*unused*/,
                           std::vector<TFontRect>* rects, int* advance, bool draw) {
    LayOut(false, x, y, text, color, rects, advance, draw);
}

void ImageFont::DrawStringW(int x, int y, const std::wstring& text, uint32_t color, int /*unused*/,
                            std::vector<TFontRect>* rects, int* advance, bool draw) {
    LayOut(true, x, y, text, color, rects, advance, draw);
}

void ImageFont::DrawStringAt(int x, int y, const std::wstring& text, uint32_t color, int unused, bool draw) {
    DrawString(x, y, text, color, unused, nullptr, nullptr, draw);
}

void ImageFont::DrawStringAtW(int x, int y, const std::wstring& text, uint32_t color, int unused, bool draw) {
    DrawStringW(x, y, text, color, unused, nullptr, nullptr, draw);
}

void ImageFont::LayOut(bool wide, int x, int y, const std::wstring& text, uint32_t color, std::vector<TFontRect>* rects,
                       int* advance, bool draw) {
    // Emptied before the early return, so no chains are left over from an earlier call.
    gGlyphOrderBuckets.fill(GlyphOrderBucket());
    if (rects != nullptr) {
        rects->clear();
    }
    if (!mData->IsLoaded()) {
        if (advance != nullptr) {
            *advance = 0;
        }
        return;
    }
    EnsurePrepared();
    long long pen = x;
    int used = 0;
    bool full = false;
    // Once the record pool is full, the loop stops; the characters after it are neither placed nor
    // counted in the advance.
    for (size_t i = 0; i < text.size() && !full; ++i) {
        unsigned int code = wide ? MapWide(text[i]) : Map8(text[i]);
        const bool last = i + 1 == text.size();
        // The last character has no follower, so it gets no spacing or kerning.
        const unsigned int next = last ? 0 : (wide ? MapWide(text[i + 1]) : Map8(text[i + 1]));
        long long newPen = pen;
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& layer = *active.layer;
            const CharData* glyph = layer.FindGlyph(code);
            if (glyph == nullptr) {
                continue;
            }
            if (used == kGlyphDrawRecordCount) {
                full = true;
                break;
            }
            GlyphDrawRecord& record = gGlyphDrawRecords[static_cast<size_t>(used)];
            record.texture = active.texture;
            // Pen plus the glyph and layer x offsets, scaled together.
            record.x = ClampToInt(pen + active.Scale(static_cast<double>(glyph->offsetX) + layer.offsetX));
            // y is the baseline: top = y - scale(ascent - glyph offset y - layer offset y).
            // Example: ascent 20, glyph offset 3, layer offset 0, scale 1 and y 100 give 83.
            record.y = ClampToInt(y - static_cast<long long>(active.Scale(static_cast<double>(layer.ascent) -
                                                                          glyph->offsetY - layer.offsetY)));
            // The active page exists wherever the layer's page does, because MakeActiveLayer
            // copies every page the layer has. It holds the scaled size to draw at.
            record.glyph = *active.FindGlyph(code);
            record.drawMode = layer.drawMode;
            record.color = TintColor(color, layer.colorMult.value, layer.colorAdd.value);
            record.next = -1;
            // Draw order is the glyph's order plus the layer's base order, pinned to a bucket.
            LinkRecord(used, BucketOf(ClampToInt(static_cast<long long>(glyph->order) + layer.baseOrder)));
            ++used;
            if (rects != nullptr) {
                rects->push_back(TFontRect{record.x, record.y, record.glyph.width, record.glyph.height});
            }
            int extra = next != 0 ? active.Scale(static_cast<double>(layer.spacing) + glyph->GetKerning(next)) : 0;
            // The pen moves by the widest layer, so layers drawn over one another share one
            // advance.
            newPen = std::max(newPen, pen + active.Scale(glyph->advance) + extra);
        }
        pen = newPen;
    }
    if (advance != nullptr) {
        *advance = ClampToInt(pen - x);
    }
    DrawBuckets(used, draw);
}
