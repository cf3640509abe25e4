/*
 * Reads motion paths from a little-endian file of path records and builds arcs and loops at run
 * time. Loading clears a set, reads a path count, then for each path a point count, a fixed-width
 * name and fixed-size points whose values are held within bounds. Stored segment lengths from the
 * file are summed but not recomputed. Built paths get their segment lengths instead by fitting
 * natural cubic splines through x and y separately and summing short chords along each segment.
 * The set owns every path, and its name map points into the same objects, so Clear and Add keep
 * the two in step.
 */
#include "graphics/spline_path.h"

#include "app/count_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/file_object.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "graphics/data_numbers.h"

namespace {

// The name field is fixed width and need not end with a zero byte.
constexpr size_t kNameBytes = 20;
// Seven 4-byte fields per point: x, y, scale, angle, angleFactor, scaleFactor and length.
constexpr size_t kPointBytes = 28;
// Steps of the numeric length integration per segment.
constexpr int kLengthSteps = 500;
// 500 steps of 0.002 span u from 0 to 1, the whole segment.
constexpr float kLengthStep = 0.002f;
// Path files are a few kilobytes; anything far larger is not one.
constexpr size_t kMaxPathFileBytes = size_t{16} * 1024 * 1024;

void LogArrayError(const char* message) {
    TLogFile::Get()->Printf("------------------------------------------ ARRAY ERROR "
                            "-------------------------------------------------- ");
    TLogFile::Get()->Printf("%s", message);
}

} // namespace

TCheckedArray::TCheckedArray(int size) {
    // A size of 0 or less leaves the vector empty, so every later access goes to mStandIn.
    if (size <= 0) {
        LogArrayError("Array size error!");
        return;
    }
    mValues.assign(static_cast<size_t>(size), 0.0f);
}

float& TCheckedArray::operator[](int index) {
    if (index < 0 || index >= GetSize()) {
        LogArrayError("Bounds error!");
        // An empty array has no element 0: its stand-in takes the access instead.
        if (mValues.empty()) {
            return mStandIn;
        }
        // An out-of-range index on a filled array is redirected to element 0, so the caller still
        // gets a writable float.
        index = 0;
    }
    return mValues[static_cast<size_t>(index)];
}

std::vector<TCubic> SolveNaturalCubicSpline(int n, const std::vector<int32_t>& values) {
    const auto v = [&values](int i) { return values[static_cast<size_t>(i)]; };
    // Coordinates read from a file may span the whole int range: differences are taken in 64 bits.
    const auto diff = [&v](int i, int j) { return static_cast<float>(int64_t{v(i)} - v(j)); };
    TCheckedArray gamma(n + 1), delta(n + 1), slope(n + 1);
    gamma[0] = 0.5f;
    for (int i = 1; i < n; ++i) {
        gamma[i] = 1.0f / (4.0f - gamma[i - 1]);
    }
    gamma[n] = 1.0f / (2.0f - gamma[n - 1]);
    delta[0] = 3.0f * diff(1, 0) * gamma[0];
    for (int i = 1; i < n; ++i) {
        delta[i] = (3.0f * diff(i + 1, i - 1) - delta[i - 1]) * gamma[i];
    }
    delta[n] = (3.0f * diff(n, n - 1) - delta[n - 1]) * gamma[n];
    slope[n] = delta[n];
    for (int i = n - 1; i >= 0; --i) {
        slope[i] = delta[i] - gamma[i] * slope[i + 1];
    }
    std::vector<TCubic> cubics(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TCubic& cubic = cubics[static_cast<size_t>(i)];
        cubic.a = static_cast<float>(v(i));
        cubic.b = slope[i];
        cubic.c = 3.0f * diff(i + 1, i) - 2.0f * slope[i] - slope[i + 1];
        cubic.d = 2.0f * diff(i, i + 1) + slope[i] + slope[i + 1];
    }
    return cubics;
}

void TSplinePath::ComputeSegmentLengths() {
    // n is the segment count; with fewer than two points the stored lengths are left as they were.
    const int n = GetPointCount() - 1;
    if (n < 1) {
        return;
    }
    std::vector<int32_t> xs, ys;
    for (const TSplinePoint& point : mPoints) {
        xs.push_back(point.x);
        ys.push_back(point.y);
    }
    // x and y are fitted separately over the same parameter u, so segment i is the curve
    // (cx[i](u), cy[i](u)).
    const std::vector<TCubic> cx = SolveNaturalCubicSpline(n, xs), cy = SolveNaturalCubicSpline(n, ys);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        float sum = 0, u = 0;
        for (int step = 0; step < kLengthSteps; ++step) {
            const float next = u + kLengthStep;
            const float dX = cx[i].At(next) - cx[i].At(u), dY = cy[i].At(next) - cy[i].At(u);
            // Summing straight chords between nearby samples approximates the segment's arc
            // length.
            sum += std::sqrt(dX * dX + dY * dY);
            u = next;
        }
        // The last point keeps its length, which ComputeLength does not count.
        mPoints[i].length = sum;
    }
}

float TSplinePath::ComputeLength() {
    mTotalLength = 0;
    // The condition i + 1 < size skips the last point and runs no iterations for an empty path,
    // with no size() - 1 wrap.
    for (size_t i = 0; i + 1 < mPoints.size(); ++i) {
        mTotalLength += mPoints[i].length;
    }
    return mTotalLength;
}

void TSplinePath::SetOrigin(int x, int y) {
    if (mPoints.empty()) {
        return;
    }
    // The search starts at 1,000,000: a path lying wholly beyond it moves as if its corner stood there.
    int32_t minX = 1000000, minY = 1000000;
    for (const TSplinePoint& point : mPoints) {
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
    }
    // Points that cannot move that far within the int range stop at its end.
    const auto shift = [](int32_t value, int64_t by) {
        return static_cast<int32_t>(std::clamp<int64_t>(value + by, INT32_MIN, INT32_MAX));
    };
    // For points (5, 7) and (10, 3) and origin (0, 0), minX is 5 and minY is 3, so the points
    // become (0, 4) and (5, 0).
    for (TSplinePoint& point : mPoints) {
        // The offset is taken in 64 bits, so a far origin minus a far minimum cannot overflow
        // before the clamp.
        point.x = shift(point.x, int64_t{x} - minX);
        point.y = shift(point.y, int64_t{y} - minY);
    }
}

namespace {

// The point at the signed distance bulge from the chord's midpoint, on its perpendicular.
TSplinePoint SidePoint(int x0, int y0, int x1, int y1, float bulge) {
    const float dx = static_cast<float>(int64_t{x1} - x0), dy = static_cast<float>(int64_t{y1} - y0);
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length chord gives a zero direction, so the side point falls on the midpoint without
    // a division by zero.
    const float ux = length == 0 ? dx : dx / length, uy = length == 0 ? dy : dy / length;
    TSplinePoint point;
    // (-uy, ux) is the chord direction turned a quarter turn; for (0, 0) to (10, 0) with bulge 5
    // the point is (5, 5).
    point.x = WholeInt32(static_cast<float>(int64_t{x1} + x0) * 0.5f + (-uy) * bulge);
    point.y = WholeInt32(static_cast<float>(int64_t{y1} + y0) * 0.5f + ux * bulge);
    return point;
}

TSplinePoint PointAt(int x, int y) {
    TSplinePoint point;
    point.x = x;
    point.y = y;
    return point;
}

// Segment lengths come first, since ComputeLength only sums what they store.
void Measure(TSplinePath& path) {
    path.ComputeSegmentLengths();
    path.ComputeLength();
}

} // namespace

std::unique_ptr<TSplinePath> TSplinePath::CreateArc(int x0, int y0, int x1, int y1, float bulge) {
    auto path = std::make_unique<TSplinePath>();
    path->mPoints = {PointAt(x0, y0), SidePoint(x0, y0, x1, y1, bulge), PointAt(x1, y1)};
    Measure(*path);
    return path;
}

TSplinePath* TSplinePathSet::AddEllipse(int x0, int y0, int x1, int y1, float bulge) {
    auto path = std::make_unique<TSplinePath>();
    // The start point is repeated as the fifth point, so the four segments close the loop back at
    // the start.
    path->mPoints = {PointAt(x0, y0), SidePoint(x0, y0, x1, y1, bulge), PointAt(x1, y1),
                     SidePoint(x0, y0, x1, y1, -bulge), PointAt(x0, y0)};
    Measure(*path);
    Add(std::move(path));
    // Add moved the pointer into mPaths, so the new path is read back from its end.
    return mPaths.back().get();
}

void TSplinePathSet::Clear() {
    mPaths.clear();
    mByName.clear();
}

void TSplinePathSet::Add(std::unique_ptr<TSplinePath> path) {
    // The raw pointer is taken before the move. emplace leaves an existing entry alone, so a later
    // path with the same name is stored but Find keeps answering the first.
    mByName.emplace(path->mName, path.get());
    mPaths.push_back(std::move(path));
}

TSplinePath* TSplinePathSet::Find(const std::string& name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : found->second;
}

namespace {

// Little-endian reads over the file's bytes; every read is checked against the bytes left.
class TByteReader {
public:
    // Only a reference is kept, so the bytes must outlive the reader.
    explicit TByteReader(const std::string& bytes) : mBytes(bytes) {}

    size_t Left() const { return mBytes.size() - mPos; }
    bool Read(void* out, size_t count) {
        if (count > Left()) {
            return false;
        }
        std::memcpy(out, mBytes.data() + mPos, count);
        // mPos only grows by counts checked against Left, so it never passes the end.
        mPos += count;
        return true;
    }
    bool ReadInt(int32_t& value) {
        uint8_t raw[4];
        if (!Read(raw, 4)) {
            return false;
        }
        // Byte 0 is the lowest, so bytes 01 00 00 00 read as 1.
        value = static_cast<int32_t>(static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
                                     static_cast<uint32_t>(raw[2]) << 16 | static_cast<uint32_t>(raw[3]) << 24);
        return true;
    }
    bool ReadFloat(float& value) {
        int32_t bits = 0;
        if (!ReadInt(bits)) {
            return false;
        }
        // The float takes the int's bit pattern; memcpy avoids reading one type through a pointer
        // to the other.
        std::memcpy(&value, &bits, 4);
        return true;
    }

private:
    const std::string& mBytes;
    size_t mPos = 0;
};

bool ReadPoint(TByteReader& reader, TSplinePoint& point) {
    return reader.ReadInt(point.x) && reader.ReadInt(point.y) && reader.ReadFloat(point.scale) &&
           reader.ReadFloat(point.angle) && reader.ReadFloat(point.angleFactor) &&
           reader.ReadFloat(point.scaleFactor) && reader.ReadFloat(point.length);
}

// A path's coordinates are pixels within 2^29 and its other numbers finite within the same bound, so its
// curves, lengths and the movers along it stay finite; one line per path for the coordinates and one for
// the rest.
void HoldPoints(TSplinePath& path, const std::string& owner) {
    TListHolds coordinates(owner, "point"), numbers(owner, "point value");
    for (TSplinePoint& point : path.mPoints) {
        point.x = coordinates.Pixels(point.x);
        point.y = coordinates.Pixels(point.y);
        for (float* value : {&point.scale, &point.angle, &point.angleFactor, &point.scaleFactor, &point.length}) {
            *value = numbers.Finite(*value);
        }
    }
}

// One path record; false, with the path unusable, when the record does not fit the bytes left. A count of 0
// or less is a path without points.
bool ReadPath(TByteReader& reader, TSplinePath& path, const std::string& fileName) {
    int32_t count = 0;
    char name[kNameBytes];
    if (!reader.ReadInt(count) || !reader.Read(name, kNameBytes) ||
        static_cast<uint64_t>(std::max(count, 0)) * kPointBytes > reader.Left()) {
        return false;
    }
    path.mName.assign(name, strnlen(name, kNameBytes));
    path.mPoints.resize(static_cast<size_t>(std::max(count, 0)));
    for (TSplinePoint& point : path.mPoints) {
        // Each read fits because the block was checked above, so its result needs no test.
        ReadPoint(reader, point);
    }
    // Point lengths stay as read from the file; only the total is recomputed from them.
    HoldPoints(path, fileName + " path " + path.mName);
    path.ComputeLength();
    return true;
}

} // namespace

bool TSplinePathSet::Load(const std::string& fileName) {
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes, kMaxPathFileBytes)) {
        return false;
    }
    return LoadBytes(fileName, bytes);
}

bool TSplinePathSet::LoadBytes(const std::string& fileName, const std::string& bytes) {
    // Clearing first means a failed load leaves only the paths it read whole.
    Clear();
    TByteReader reader(bytes);
    int32_t rawCount = 0;
    bool whole = reader.ReadInt(rawCount);
    // A negative count becomes a large unsigned one, so reading stops at kMostSplinePaths or at
    // the first record that does not fit.
    const uint32_t count = static_cast<uint32_t>(rawCount);
    for (uint32_t i = 0; whole && i < count; ++i) {
        if (i == kMostSplinePaths) {
            TLogFile::Get()->Printf("%s: paths beyond %d refused", fileName.c_str(), kMostSplinePaths);
            // Reaching the limit keeps the paths read so far and counts as success.
            return true;
        }
        auto path = std::make_unique<TSplinePath>();
        whole = ReadPath(reader, *path, fileName);
        // A failed record is dropped and ends the loop through whole.
        if (whole) {
            Add(std::move(path));
        }
    }
    // An empty file fails the count read: nothing is read, and the log reports 0 promised and 0
    // read.
    if (!whole) {
        TLogFile::Get()->Printf("%s damaged: %u paths promised, %u read", fileName.c_str(), count,
                                static_cast<unsigned>(mPaths.size()));
    }
    return whole;
}

TSplinePathSet& GetGlobalPathSet() {
    // The set is a function-local static, built on the first call.
    static TSplinePathSet set;
    return set;
}

TSplinePath* FindSplinePath(const std::string& name) {
    return GetGlobalPathSet().Find(name);
}
