// The image preload list of "resources.xml".

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/preload_list.h"
#include "graphics_fixture.h"

namespace {

// Tests the image preload list read from the resources XML. ReadPreloadList parses item names into
// a list that GetPreloadList then returns. LoadImages turns those names into shared textures, and
// ReleaseImages or a second read frees them. Weak texture handles taken beforehand show whether a
// texture outlived the list. The fixture deletes the list before the base teardown, so no list
// carries into the next test.
class PreloadListTest : public GraphicsTest {
protected:
    void TearDown() override {
        DeletePreloadList();
        GraphicsTest::TearDown();
    }
    void WriteList(const std::string& xml) { ASSERT_TRUE(harness::WriteFile(Root() + "/assets/resources.xml", xml)); }
};

TEST_F(PreloadListTest, KeepsTheListedImagesLoaded) {
    WriteSolidImage("ui/a.png", 2, 2, 0xFFFF0000u);
    WriteSolidImage("ui/b.png", 2, 2, 0xFF00FF00u);
    // Only item elements are read, in order: the other element is skipped, the extra attribute is
    // ignored, the repeated name is kept and a nameless item becomes an empty name.
    WriteList(R"(<resources>
        <item name="ui/a"/>
        <other name="ui/b"/>
        <item name="ui/b" extra="1"/>
        <item name="ui/a"/>
        <item/>
    </resources>)");
    TPreloadList* list = ReadPreloadList(TPreloadList::kFileName);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, GetPreloadList());
    EXPECT_EQ(list->mNames, (std::vector<std::string>{"ui/a", "ui/b", "ui/a", ""}));
    list->LoadImages();
    // Four images for four names: both ui/a entries share one texture, held twice, and the empty
    // name loads none.
    ASSERT_EQ(list->mImages.size(), 4u);
    ASSERT_TRUE(list->mImages[0].mTexture);
    EXPECT_EQ(list->mImages[0].mTexture.Get(), list->mImages[2].mTexture.Get()) << "one texture for both";
    EXPECT_EQ(list->mImages[0].mTexture.UseCount(), 2);
    EXPECT_FALSE(list->mImages[3].mTexture);

    // Weak copies do not keep a texture alive, so a failed Lock after release shows the texture
    // was freed.
    TTextureHandle a;
    a.MakeWeakCopyOf(list->mImages[0].mTexture);
    TTextureHandle b;
    b.MakeWeakCopyOf(list->mImages[1].mTexture);
    list->ReleaseImages();
    EXPECT_TRUE(list->mNames.empty());
    EXPECT_FALSE(a.Lock()) << "textures only the list held are freed";
    EXPECT_FALSE(b.Lock());
}

TEST_F(PreloadListTest, ReadingAgainReplacesTheList) {
    WriteSolidImage("ui/a.png", 2, 2, 0xFFFF0000u);
    WriteList(R"(<resources><item name="ui/a"/></resources>)");
    ReadPreloadList(TPreloadList::kFileName)->LoadImages();
    TTextureHandle a;
    a.MakeWeakCopyOf(GetPreloadList()->mImages[0].mTexture);
    ASSERT_TRUE(a.Lock());
    // Rereading must release the first list's texture, which the weak handle then fails to lock.
    WriteList("<resources/>");
    TPreloadList* list = ReadPreloadList(TPreloadList::kFileName);
    EXPECT_FALSE(a.Lock()) << "the old list's images are released";
    EXPECT_TRUE(list->mNames.empty());
    list->LoadImages();
    EXPECT_TRUE(list->mImages.empty());
}

TEST_F(PreloadListTest, MissingOrBrokenFileGivesAnEmptyList) {
    struct Case {
        const char* what;
        const char* content; // null: no file
    };
    for (const Case& c : std::vector<Case>{{"missing", nullptr}, {"malformed", "<resources><item name="}}) {
        SCOPED_TRACE(c.what);
        if (c.content != nullptr) {
            WriteList(c.content);
        }
        // The missing case asks for a name no case writes, while the malformed case reads the
        // truncated file it just wrote.
        const std::string name = c.content != nullptr ? TPreloadList::kFileName : "nothing.xml";
        // Only log lines added after this point count, so an earlier case's line cannot satisfy
        // this one.
        const size_t before = harness::LogLines().size();
        TPreloadList* list = ReadPreloadList(name);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->mNames.empty());
        // Each case says so itself, naming its own file.
        const std::vector<std::string> lines = harness::LogLines();
        EXPECT_TRUE(
            std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), [&](const std::string& line) {
                return line.find("File not found " + name) != std::string::npos;
            }));
    }
    DeletePreloadList();
    EXPECT_EQ(GetPreloadList(), nullptr);
}

} // namespace
