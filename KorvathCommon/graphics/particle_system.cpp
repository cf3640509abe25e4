/*
 * Emits and moves a pool of particles described by the "Default" section of an ini description.
 * Random numbers come from a table filled once at start-up and read through one cursor shared by
 * every system, so a given cursor position always yields the same draws. Update ages the emitter
 * and its particles, drops dead ones and emits new ones at the emission rate. Emit draws each
 * particle's life, place, motion, size, spin, colour and source rectangle. MoveParticles applies
 * accelerations and moves the particles, and Draw renders each one from the system's texture. The
 * emit area is a point, rectangle, ellipse, alpha mask or polygon.
 */
#include "graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "app/count_bounds.h"
#include "app/data_bounds.h"
#include "app/ini_file.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"
#include "graphics/random15.h"
#include "graphics/texture_cache.h"

namespace {

// The largest value a 15-bit draw gives, so a draw divided by it lies in [0, 1].
constexpr float kRandomMax = 32767.0f;
// A real ellipse misses 64 times running with a chance below 1e-40; the bound only stops an endless search
// in an ellipse too small for a draw to step inside it (sizes such as 3e-45 put every pair on a corner of
// its box).
constexpr int kEllipseTries = 64;
// Draws tried for an opaque mask pixel; after the last one the draw is kept anyway.
constexpr int kMaskTries = 31;
// Draws tried inside the polygon; the last one is kept without the test.
constexpr int kPolygonTries = 20;

std::array<int32_t, ParticleSystem::kRandomTableSize> gRandomTable{};

// The runtime's first 65,536 numbers (kept to 15 bits): filled while the program initialises, before
// anything else draws from the generator, so every run gets the same table.
[[maybe_unused]] const bool gRandomTableFilled = (ParticleSystem::FillRandomTable(), true);

// 16 bits, so reading past the table's last entry wraps back to the first.
uint16_t gRandomCursor = 0;
// Shared by every system: the next texture rectangle for systems that take them in turn.
size_t gRectCounter = 0;

} // namespace

void ParticleSystem::FillRandomTable() {
    for (int32_t& value : gRandomTable) {
        value = Rand15();
    }
}

int32_t ParticleSystem::RandomAt(int index) {
    // The mask keeps any index inside the table, which relies on a power-of-two size; -1 gives the
    // last entry.
    return gRandomTable[static_cast<size_t>(index) & (kRandomTableSize - 1)];
}

void ParticleSystem::SetRandomCursor(uint16_t cursor) {
    gRandomCursor = cursor;
}

int32_t ParticleSystem::NextRandom() {
    // Reads and advances the shared cursor, so the draws of all systems interleave in call order.
    return gRandomTable[gRandomCursor++];
}

float ParticleSystem::Uniform(float lo, float hi) {
    // Maps a draw of 0..32767 onto [lo, hi]: lo 2, hi 4 and a draw of 16383 give about 3. With lo
    // above hi the range runs backwards.
    return lo + (hi - lo) / kRandomMax * static_cast<float>(NextRandom());
}

ParticleSystem::ParticleSystem(const std::string& iniFile, const TTextureHandle& mask)
    : ParticleSystem(ReadIniFile(iniFile), mask, iniFile) {}

ParticleSystem::ParticleSystem(const IniFile_t& ini, const TTextureHandle& mask, const std::string& name)
    : mDescriptionName(name), mMask(mask) {
    // Defaults come first, so any key the section lacks keeps its default; a missing "Default"
    // section leaves only defaults.
    SetDefaults();
    ReadSection(ini, "Default");
}

void ParticleSystem::SetDefaults() {
    mInfo = TParticleInfo();
    mImageFile = "textures/fx/particles";
    // A new system emits nothing until mStopped is cleared.
    mStopped = true;
    mAge = 0;
    mResidue = 0;
    mPreviousX = mPreviousY = mX = mY = 0;
    mParticleCount = 0;
    mAreaType = kAreaPoint;
    mAreaWidth = mAreaHeight = 0;
    // ReadSection maps the ini's draw mode onto 1 or 2.
    mBlend = 1;
    mUseRandomRect = true;
}

namespace {

// Every number a description gives is finite and within 2^29, so what the particles reckon from them
// (positions, velocities, sizes, colours) stays finite however long they live.
float ReadHeldParticleFloat(const IniSection_t& section, const char* key, float current, const std::string& owner) {
    return section.HasKey(key) ? HoldFinite(section.GetFloat(key, current), owner, key) : current;
}

// The number keys of a description, in the order of the fields they give (ReadParticleNumbers).
const char* const kParticleFloatKeys[] = {"fLifetime",
                                          "fParticleLifeMin",
                                          "fParticleLifeMax",
                                          "fDirection",
                                          "fSpread",
                                          "fSpeedMin",
                                          "fSpeedMax",
                                          "fGravityMin",
                                          "fGravityMax",
                                          "fRadialAccelMin",
                                          "fRadialAccelMax",
                                          "fTangentialAccelMin",
                                          "fTangentialAccelMax",
                                          "fSizeStart",
                                          "fSizeEnd",
                                          "fSizeVar",
                                          "fSpinStart",
                                          "fSpinEnd",
                                          "fSpinVar",
                                          "colColorStartR",
                                          "colColorStartG",
                                          "colColorStartB",
                                          "colColorStartA",
                                          "colColorEndR",
                                          "colColorEndG",
                                          "colColorEndB",
                                          "colColorEndA",
                                          "fColorVar",
                                          "fAlphaVar"};
// The other keys a system reads; "TextureRect%d" are counted apart.
const char* const kParticleOtherKeys[] = {"nEmission",      "bRelative",    "iDrawMode",    "ImageFile",
                                          "bUseRandomRect", "SrcAreaSizeX", "SrcAreaSizeY", "SrcAreaType"};

// The emission, the lives and the ranges the particles draw their motion, size, spin and colour from.
void ReadParticleNumbers(const IniSection_t& section, const std::string& owner, TParticleInfo& d) {
    if (section.HasKey("nEmission")) {
        // HoldInt holds the count within 0 and kMaxEmission, and gets the owner and key for its
        // report.
        d.emission =
            HoldInt(section.GetInt("nEmission", d.emission), 0, ParticleSystem::kMaxEmission, owner, "nEmission");
    }
    // Only the value 1 turns relative on; any other number turns it off.
    d.relative = section.GetInt("bRelative", d.relative ? 1 : 0) == 1;
    float* const values[] = {&d.lifetime,
                             &d.particleLifeMin,
                             &d.particleLifeMax,
                             &d.direction,
                             &d.spread,
                             &d.speedMin,
                             &d.speedMax,
                             &d.gravityMin,
                             &d.gravityMax,
                             &d.radialAccelMin,
                             &d.radialAccelMax,
                             &d.tangentialAccelMin,
                             &d.tangentialAccelMax,
                             &d.sizeStart,
                             &d.sizeEnd,
                             &d.sizeVar,
                             &d.spinStart,
                             &d.spinEnd,
                             &d.spinVar,
                             &d.colorStart[0],
                             &d.colorStart[1],
                             &d.colorStart[2],
                             &d.colorStart[3],
                             &d.colorEnd[0],
                             &d.colorEnd[1],
                             &d.colorEnd[2],
                             &d.colorEnd[3],
                             &d.colorVar,
                             &d.alphaVar};
    // The assert checks only the counts; the two lists must match in order by hand.
    static_assert(std::size(values) == std::size(kParticleFloatKeys));
    // Each value keeps its current one when its key is absent.
    for (size_t i = 0; i < std::size(values); ++i) {
        *values[i] = ReadHeldParticleFloat(section, kParticleFloatKeys[i], *values[i], owner);
    }
}

// Only the keys of "Default" a system reads, the texture rects up to one past their bound (for its line):
// a file of the largest size keeps a few kilobytes.
IniFile_t KeepParticleKeys(const IniFile_t& whole) {
    IniFile_t kept;
    const IniSection_t* section = whole.FindSection("Default");
    if (section == nullptr) {
        return kept;
    }
    IniSection_t& target = kept.GetSection("Default");
    // Values are copied as text, so each is parsed later exactly as the file wrote it.
    const auto copy = [&](const std::string& key) {
        if (section->HasKey(key)) {
            target.SetString(key, section->GetString(key, ""));
        }
    };
    for (const char* key : kParticleFloatKeys) {
        copy(key);
    }
    for (const char* key : kParticleOtherKeys) {
        copy(key);
    }
    // Runs to kMostTextureRects inclusive, so one rect past the bound is kept for ReadTextureRects
    // to report; numbering stops at the first gap.
    for (int i = 0; i <= kMostTextureRects; ++i) {
        const std::string key = "TextureRect" + std::to_string(i);
        if (!section->HasKey(key)) {
            break;
        }
        copy(key);
    }
    return kept;
}

} // namespace

std::shared_ptr<const IniFile_t> ShareParticleDescription(const std::string& file) {
    // Weak slots let a description be freed once no system holds it; the next request then reads
    // the file again. Entries are keyed by file name and stay in the map.
    static std::unordered_map<std::string, std::weak_ptr<const IniFile_t>> shared;
    std::weak_ptr<const IniFile_t>& slot = shared[file];
    std::shared_ptr<const IniFile_t> description = slot.lock();
    if (!description) {
        // Only the kept keys are stored, not the whole file.
        description = std::make_shared<const IniFile_t>(KeepParticleKeys(ReadIniFile(file)));
        slot = description;
    }
    return description;
}

bool ParticleSystem::ReadSection(const IniFile_t& ini, const std::string& name) {
    const IniSection_t* section = ini.FindSection(name);
    if (section == nullptr) {
        return false;
    }
    // Log label for every held value.
    const std::string owner = mDescriptionName.empty() ? "particles" : "particles " + mDescriptionName;
    ReadParticleNumbers(*section, owner, mInfo);
    // Any non-zero draw mode gives blend 2 and zero gives 1. The default is built from the current
    // blend, so an absent key keeps it: blend 2 yields default 1, which is non-zero, hence 2
    // again.
    mBlend = section->GetInt("iDrawMode", mBlend == 2 ? 1 : 0) != 0 ? 2 : 1;
    mImageFile = section->GetString("ImageFile", mImageFile);
    // The texture is loaded before the rectangles, which are checked against its size.
    mTexture = GetTexture(mImageFile);
    ReadTextureRects(*section, owner);
    mAreaWidth = ReadHeldParticleFloat(*section, "SrcAreaSizeX", mAreaWidth, owner);
    mAreaHeight = ReadHeldParticleFloat(*section, "SrcAreaSizeY", mAreaHeight, owner);
    // Read as is; a value that names no area leaves particles at the emit point.
    mAreaType = section->GetInt("SrcAreaType", mAreaType);
    return true;
}

void ParticleSystem::ReadTextureRects(const IniSection_t& section, const std::string& owner) {
    // As with bRelative, only 1 picks rectangles at random.
    mUseRandomRect = section.GetInt("bUseRandomRect", mUseRandomRect ? 1 : 0) == 1;
    for (int i = 0;; ++i) {
        const std::string key = "TextureRect" + std::to_string(i);
        if (!section.HasKey(key)) {
            break;
        }
        // The rect one past the bound is logged once and reading stops.
        if (i == kMostTextureRects) {
            TLogFile::Get()->Printf("%s: texture rects beyond %d refused", owner.c_str(), kMostTextureRects);
            break;
        }
        const std::string text = section.GetString(key, "");
        // An empty value ends the list like a missing key.
        if (text.empty()) {
            break;
        }
        // A rectangle that does not parse is skipped, and the next key is still read.
        ParseTextureRect(text, mTextureRects);
    }
}

bool ParticleSystem::ParseTextureRect(const std::string& text, std::vector<TFrameRect>& list) const {
    // The texture is needed for the bounds check, and three characters cannot hold four numbers.
    if (!mTexture || text.size() < 3) {
        return false;
    }
    int commas = 0;
    // Counts commas that follow a digit, leaving out the first and last character; a fourth such
    // comma stops the scan. "1,2,3,4" has three.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ',' && text[i - 1] >= '0' && text[i - 1] <= '9' && ++commas > 3) {
            return false;
        }
    }
    // Read wide, so a number beyond int is a rectangle outside the texture rather than a wrapped one.
    long long x = 0, y = 0, w = 0, h = 0;
    // Needs exactly three such commas and four numbers that parse.
    if (commas != 3 || std::sscanf(text.c_str(), "%lld,%lld,%lld,%lld", &x, &y, &w, &h) != 4) {
        return false;
    }
    // An empty or inside-out rectangle is kept: it draws nothing.
    const auto inInt = [](long long value) { return value >= INT32_MIN && value <= INT32_MAX; };
    // Each part is checked to fit an int before the sums, so adding two int-sized values cannot
    // overflow 64 bits. A negative width or height passes.
    if (x < 0 || y < 0 || !inInt(x) || !inInt(y) || !inInt(w) || !inInt(h) || x + w > mTexture->GetWidth() ||
        y + h > mTexture->GetHeight()) {
        return false;
    }
    list.push_back({static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)});
    return true;
}

// The box is reckoned in 64 bits and the stored points are held within 2^29 of its corner, so the crossing
// test's products of two differences stay inside 64 bits whatever points the owner hands over.
void ParticleSystem::SetEmitPolygon(const std::vector<TPoint>& points) {
    // Setting the area type makes the next emissions use the polygon.
    mAreaType = kAreaPolygon;
    // Because of these starting values, the box's left and top edges are never beyond 10000 and
    // its right and bottom edges never below -10000.
    int64_t minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
    for (const TPoint& point : points) {
        minX = std::min<int64_t>(minX, point.x);
        minY = std::min<int64_t>(minY, point.y);
        maxX = std::max<int64_t>(maxX, point.x);
        maxY = std::max<int64_t>(maxY, point.y);
    }
    // Sizes are inclusive: points at x 0 and 9 give a width of 10.
    mAreaWidth = static_cast<float>(maxX - minX + 1);
    mAreaHeight = static_cast<float>(maxY - minY + 1);
    mPolygon.clear();
    for (const TPoint& point : points) {
        // Points are stored relative to the box corner, matching the draws from 0 to the box size
        // in RandomPointInPolygon.
        mPolygon.push_back(
            {WholeNumber(static_cast<double>(point.x - minX)), WholeNumber(static_cast<double>(point.y - minY))});
    }
}

// Even-odd over the edges between stored points; the outline is not closed for the caller, so a closed
// one repeats its first point at the end.
bool ParticleSystem::IsInPolygon(int32_t x, int32_t y) const {
    bool inside = false;
    for (size_t i = 0; i + 1 < mPolygon.size(); ++i) {
        const TPoint& a = mPolygon[i];
        const TPoint& b = mPolygon[i + 1];
        // The half-open row test counts a vertex on the row once and skips level edges, so the
        // division below never has a zero divisor.
        if ((a.y < y) != (b.y < y)) {
            // The x offset from a where the edge meets row y, truncated toward zero.
            const int64_t crossing = (int64_t{b.x} - a.x) * (int64_t{y} - a.y) / (int64_t{b.y} - a.y);
            // Each edge crossed to the right of the point flips inside.
            if (int64_t{x} - a.x < crossing) {
                inside = !inside;
            }
        }
    }
    return inside;
}

void ParticleSystem::Update(float seconds) {
    // Only a non-negative age counts toward the lifetime; a negative one never stops the emitter
    // here.
    if (mAge >= 0) {
        mAge += seconds;
        if (mAge >= mInfo.lifetime) {
            mStopped = true;
        }
    }
    for (int32_t i = 0; i < mParticleCount;) {
        TParticleData& particle = mParticles[static_cast<size_t>(i)];
        particle.age += seconds;
        if (particle.age >= particle.life) {
            // A dead particle is replaced by the last live one and the same index is checked
            // again. The pool stays packed, but its order changes.
            particle = mParticles[static_cast<size_t>(--mParticleCount)];
            continue;
        }
        ++i;
    }
    if (!mStopped) {
        // Fractions of a particle carry over. At 50 per second and 0.016 s, 0.8 is kept; the next
        // such step needs 1.6, so it emits one and keeps 0.6.
        const float needed = static_cast<float>(mInfo.emission) * seconds + mResidue;
        const float whole = std::trunc(needed);
        mResidue = needed - whole;
        // Particles beyond the pool size are dropped, not carried over.
        for (float n = 0; n < whole && mParticleCount < kMaxParticles; ++n) {
            Emit();
        }
    }
    // Saved after emitting, so the next update's particles spread along the path the emitter moves
    // until then.
    mPreviousX = mX;
    mPreviousY = mY;
}

void ParticleSystem::Emit() {
    // The slot is reset first so no field of a dead particle carries over.
    TParticleData& p = mParticles[static_cast<size_t>(mParticleCount++)];
    p = TParticleData();
    const TParticleInfo& d = mInfo;
    // Draws come from the shared cursor in this order; reordering them hands each field different
    // numbers.
    p.life = Uniform(d.particleLifeMin, d.particleLifeMax);
    // The floor keeps the per-second deltas below from dividing by zero or by a negative life.
    if (p.life <= 0.01f) {
        p.life = 0.01f;
    }
    // Picks a random point between the previous and current emitter positions.
    const float along = static_cast<float>(NextRandom()) / kRandomMax;
    p.x = mPreviousX + (mX - mPreviousX) * along;
    p.y = mPreviousY + (mY - mPreviousY) * along;
    float dx = 0, dy = 0;
    PlaceInArea(dx, dy);
    p.x += dx;
    p.y += dy;
    // A quarter turn is taken off the direction, so direction 0 gives velocity (0, -speed). The
    // spread adds a turn of up to half the spread either side.
    const float angle = d.direction - 1.5707964f + Uniform(0, d.spread) - d.spread / 2;
    const float speed = Uniform(d.speedMin, d.speedMax);
    p.velocityX = std::cos(angle) * speed;
    p.velocityY = std::sin(angle) * speed;
    p.gravity = Uniform(d.gravityMin, d.gravityMax);
    p.radialAccel = Uniform(d.radialAccelMin, d.radialAccelMax);
    p.tangentialAccel = Uniform(d.tangentialAccelMin, d.tangentialAccelMax);
    // The start size lies between sizeStart and its variation toward sizeEnd, and the delta
    // reaches sizeEnd at the end of life. Start 1, end 3 and variation 0.5 give a start of 1 to 2;
    // a start of 1.5 with life 2 grows 0.75 per second.
    p.size = Uniform(d.sizeStart, d.sizeStart + (d.sizeEnd - d.sizeStart) * d.sizeVar);
    p.sizeDelta = (d.sizeEnd - p.size) / p.life;
    p.spin = Uniform(d.spinStart, d.spinStart + (d.spinEnd - d.spinStart) * d.spinVar);
    p.spinDelta = (d.spinEnd - p.spin) / p.life;
    for (int c = 0; c < 3; ++c) {
        p.color[c] = Uniform(d.colorStart[c], d.colorStart[c] + (d.colorEnd[c] - d.colorStart[c]) * d.colorVar);
        p.colorDelta[c] = (d.colorEnd[c] - p.color[c]) / p.life;
    }
    // Because d refers to mInfo, these raise the description's own alphas for good, and the draw
    // below already sees the raised values.
    mInfo.colorStart[3] = std::max(mInfo.colorStart[3], 0.005f);
    mInfo.colorEnd[3] = std::max(mInfo.colorEnd[3], 0.005f);
    // Alpha uses its own variation, not the colour one.
    p.color[3] = Uniform(d.colorStart[3], d.colorStart[3] + (d.colorEnd[3] - d.colorStart[3]) * d.alphaVar);
    p.colorDelta[3] = (d.colorEnd[3] - p.color[3]) / p.life;
    PickSourceRect(p);
}

void ParticleSystem::PlaceInArea(float& dx, float& dy) {
    const float halfW = mAreaWidth / 2, halfH = mAreaHeight / 2;
    switch (mAreaType) {
    case kAreaPoint:
        // A point area scatters within 2 units either way.
        dx = static_cast<float>(NextRandom()) * 4 / kRandomMax - 2;
        dy = static_cast<float>(NextRandom()) * 4 / kRandomMax - 2;
        break;
    case kAreaRectangle:
        // A rectangle is centred on the emit point.
        dx = Uniform(-halfW, halfW);
        dy = Uniform(-halfH, halfH);
        break;
    case kAreaEllipse:
        // An ellipse without width or height is its axis (or its centre): no point could pass the test.
        for (int i = 0; i < kEllipseTries; ++i) {
            dx = Uniform(-halfW, halfW);
            dy = Uniform(-halfH, halfH);
            // Normalised offsets; an axis of zero size counts as 0, so the test turns on the other
            // axis alone.
            const float nx = halfW != 0 ? dx / halfW : 0, ny = halfH != 0 ? dy / halfH : 0;
            if (nx * nx + ny * ny <= 1) {
                break;
            }
        }
        // If every try misses, the last draw is kept.
        break;
    case kAreaMask:
        // Mask and polygon offsets start at the emit point and run right and down; they are not
        // centred.
        RandomOpaquePoint(dx, dy);
        break;
    case kAreaPolygon:
        RandomPointInPolygon(dx, dy);
        break;
    default:
        break;
    }
}

// The last column and row are never picked; a mask one pixel wide (or high) gives its first column (row)
// instead of a division by zero.
void ParticleSystem::RandomOpaquePoint(float& dx, float& dy) const {
    // Without a usable mask the offsets keep the zero that Emit gave them.
    if (!mMask || mMask->GetWidth() < 1 || mMask->GetHeight() < 1) {
        return;
    }
    const int spanX = mMask->GetWidth() - 1, spanY = mMask->GetHeight() - 1;
    int x = 0, y = 0;
    for (int i = 0; i < kMaskTries; ++i) {
        // Draws straight from Rand15, not the shared table, so mask places do not follow the
        // shared cursor.
        x = spanX > 0 ? Rand15() % spanX : 0;
        y = spanY > 0 ? Rand15() % spanY : 0;
        // Stops at the first opaque pixel; after 31 misses the last draw is used.
        if (mMask->GetAlphaAt(x, y) != 0) {
            break;
        }
    }
    dx = static_cast<float>(x);
    dy = static_cast<float>(y);
}

void ParticleSystem::RandomPointInPolygon(float& dx, float& dy) {
    for (int i = 0; i < kPolygonTries; ++i) {
        dx = Uniform(0, mAreaWidth);
        dy = Uniform(0, mAreaHeight);
        // The last try is taken without the test, so a polygon every draw misses still gives a
        // point in its box.
        if (i + 1 < kPolygonTries && IsInPolygon(WholePixels(dx), WholePixels(dy))) {
            return;
        }
    }
}

void ParticleSystem::PickSourceRect(TParticleData& particle) {
    TFrameRect rect;
    if (mTextureRects.empty()) {
        // Without rectangles the whole texture is the source.
        if (mTexture) {
            rect = {0, 0, mTexture->GetWidth(), mTexture->GetHeight()};
        }
    } else if (mUseRandomRect) {
        // One table draw picks the rectangle.
        rect = mTextureRects[static_cast<size_t>(NextRandom()) % mTextureRects.size()];
    } else {
        // Another system may have left the shared counter beyond this one's last rectangle.
        if (++gRectCounter >= mTextureRects.size()) {
            gRectCounter = 0;
        }
        rect = mTextureRects[gRectCounter];
    }
    particle.srcX = rect.x;
    particle.srcY = rect.y;
    particle.srcW = rect.w;
    particle.srcH = rect.h;
}

void ParticleSystem::MoveParticles(float seconds) {
    for (int32_t i = 0; i < mParticleCount; ++i) {
        TParticleData& p = mParticles[static_cast<size_t>(i)];
        // Unit vector from the emitter to the particle; at the emitter itself it stays (0, 0),
        // which leaves only gravity.
        float ux = p.x - mX, uy = p.y - mY;
        const float distance = std::hypot(ux, uy);
        if (distance > 0) {
            ux /= distance;
            uy /= distance;
        }
        // Radial acceleration pushes along that vector and tangential along it turned a quarter;
        // both scale with seconds.
        p.velocityX += (ux * p.radialAccel - uy * p.tangentialAccel) * seconds;
        p.velocityY += (uy * p.radialAccel + ux * p.tangentialAccel) * seconds;
        p.velocityY += p.gravity * seconds;
        // Velocity is added whole on each call, not scaled by seconds.
        p.x += p.velocityX;
        p.y += p.velocityY;
        p.spin += p.spinDelta * seconds;
        p.size += p.sizeDelta * seconds;
        for (int c = 0; c < 4; ++c) {
            p.color[c] += p.colorDelta[c] * seconds;
        }
        // Only alpha is floored at 0.
        p.color[3] = std::max(p.color[3], 0.0f);
    }
}

void ParticleSystem::Draw(float parentAlpha, float dx, float dy) {
    if (!mTexture || mParticleCount == 0) {
        return;
    }
    for (int32_t i = 0; i < mParticleCount; ++i) {
        const TParticleData& p = mParticles[static_cast<size_t>(i)];
        // Summed in 64 bits; a particle whose rectangle reaches past the texture is skipped.
        if (static_cast<int64_t>(p.srcX) + p.srcW > mTexture->GetWidth() ||
            static_cast<int64_t>(p.srcY) + p.srcH > mTexture->GetHeight()) {
            continue;
        }
        TRenderState state;
        const TFloatPoint origin;
        state.Init(&origin, 1, 1, 0);
        TMatrix3::Multiply(state.transform, TMatrix3(), [&p] {
            TMatrix3 size;
            size.Scale(p.size, p.size);
            return size;
        }());
        // Only the axis lengths reach the renderer, so the spin turns the axes but not the sprite.
        if (p.spin * p.age != 0) {
            // The turn grows with age: spin 50 at age 2 gives -1.
            state.transform.Rotate(p.spin * p.age / -100);
        }
        // The dx, dy offsets move the whole system as it is drawn.
        state.SetTranslation(p.x + dx, p.y + dy);
        state.flags = TRenderState::kSourceRect;
        state.srcX = static_cast<float>(p.srcX);
        state.srcY = static_cast<float>(p.srcY);
        state.srcW = static_cast<float>(p.srcW);
        state.srcH = static_cast<float>(p.srcH);
        state.color = {p.color[0], p.color[1], p.color[2], p.color[3]};
        // Alpha is also in the colour; the state's alpha adds the parent's fade.
        state.alpha = p.color[3] * parentAlpha;
        state.blend = mBlend;
        mTexture->Draw(state);
    }
}
