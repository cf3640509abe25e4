// Descriptions that repeat an entry past its bound: the bound's worth is kept, once logged, and lookups
// over what was kept answer as a search in file order would.

#include <cstdint>
#include <cstring>
#include <string>

#include "app/count_bounds.h"
#include "graphics/particle_system.h"
#include "graphics/spline_path.h"
#include "graphics_fixture.h"

namespace {

class CountBoundsTest : public GraphicsTest {};

// A trajectories file of pathless records with these names.
std::string PathFile(const std::vector<std::string>& names) {
    std::string bytes;
    const auto put = [&](int32_t value) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    };
    put(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) {
        put(0);
        std::string field(20, '\0');
        field.replace(0, std::min<size_t>(name.size(), 20), name.substr(0, 20));
        bytes += field;
    }
    return bytes;
}

TEST_F(CountBoundsTest, ParticleTextureRectsStopAtTheirBound) {
    WriteSolidImage("fx/dot.png", 4, 4, kWhite);
    std::string ini = "[Default]\nImageFile=fx/dot\n";
    for (int i = 0; i <= kMostTextureRects; ++i) {
        ini += "TextureRect" + std::to_string(i) + "=0,0,2,2\n";
    }
    ASSERT_TRUE(harness::WriteFile(Root() + "/assets/fx/many.ini", ini));
    ParticleSystem system("fx/many.ini", TTextureHandle());
    EXPECT_EQ(system.mTextureRects.size(), static_cast<size_t>(kMostTextureRects));
    EXPECT_TRUE(harness::LogContains("texture rects beyond 1024 refused"));
}

TEST_F(CountBoundsTest, PathFilesStopAtTheirBoundAndFindTheFirstOfAName) {
    std::vector<std::string> names;
    for (int i = 0; i <= kMostSplinePaths; ++i) {
        names.push_back("p" + std::to_string(i));
    }
    TSplinePathSet set;
    EXPECT_TRUE(set.LoadBytes("many.dat", PathFile(names)));
    EXPECT_EQ(set.GetCount(), static_cast<uint32_t>(kMostSplinePaths));
    EXPECT_TRUE(harness::LogContains("many.dat: paths beyond 65536 refused"));
    EXPECT_EQ(set.Find("p65535"), set.GetPath(65535));
    EXPECT_EQ(set.Find("p65536"), nullptr);

    struct TCase {
        const char* name;
        int index;
    };
    // Two paths named "a": the first is found. A reload forgets the old names; an added path is found.
    ASSERT_TRUE(set.LoadBytes("two.dat", PathFile({"b", "a", "a"})));
    auto added = std::make_unique<TSplinePath>();
    added->mName = "c";
    set.Add(std::move(added));
    const TCase cases[] = {{"a", 1}, {"b", 0}, {"c", 3}, {"p0", -1}, {"", -1}};
    for (const TCase& c : cases) {
        EXPECT_EQ(set.Find(c.name), c.index < 0 ? nullptr : set.GetPath(static_cast<uint32_t>(c.index))) << c.name;
    }
    set.Clear();
    EXPECT_EQ(set.Find("b"), nullptr);
}

} // namespace
