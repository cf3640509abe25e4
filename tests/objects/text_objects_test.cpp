// Text labels placed by their own description, info texts, and the switcher with its saved state.

#include "app/buffer.h"
#include "graphics/move_obj.h"
#include "object_test_support.h"
#include "objects/text_objects.h"
#include "windows/text_label.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::TXml;

// Parses the whole element, children included, so nested boxes and switcher images reach
// LoadFromXml together with the folder; the empty default folder is a case of its own in the
// switcher test.
template <typename T> std::unique_ptr<T> LoadElement(const std::string& text, const std::string& folder = "") {
    TXml xml(text);
    auto object = std::make_unique<T>();
    object->LoadFromXml(xml.Root(), folder);
    return object;
}

TEST_F(ObjectTest, TextLabelIsPlacedByItsDescription) {
    auto text = LoadElement<TTextObject>(R"(<object id="score" x="5" y="6">
        <object name="text" type="imagetext" x="40" y="50" w="100" h="20" text="score_key"/></object>)");
    ASSERT_NE(text->GetLabel(), nullptr);
    // The position comes from the child box named "text" of type imagetext (40, 50), not from the
    // object's own x="5" y="6".
    EXPECT_EQ(text->mX, 40);
    EXPECT_EQ(text->mY, 50);
    EXPECT_EQ(text->GetLabel()->GetX(), 40);
    EXPECT_EQ(text->GetLabel()->mTextKey, "score_key");
    // Moved as far as an effector can carry it, the label stays at whole pixels within reach.
    struct Move {
        float x, y;
        int labelX, labelY;
    };
    // 70.8 gives 70 and 80.2 gives 80, so the fraction is dropped. 3.0e9 lies beyond int range,
    // and the label is held at kFarBeyondAnyUse, negated on the negative side. The last move
    // brings it back to where it was loaded.
    const Move moves[] = {
        {70.8f, 80.2f, 70, 80}, {3.0e9f, -3.0e9f, kFarBeyondAnyUse, -kFarBeyondAnyUse}, {40, 50, 40, 50}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        text->SetPosition(m.x, m.y, true);
        EXPECT_EQ(text->GetLabel()->GetX(), m.labelX);
        EXPECT_EQ(text->GetLabel()->GetY(), m.labelY);
    }
    // Bytes, not UTF-8: each byte its own character.
    text->SetText("a\xE9\xFF");
    // Each byte is widened as an unsigned value, so 0xFF becomes 255 rather than a sign-extended
    // negative character.
    EXPECT_EQ(text->GetLabel()->mText, (std::wstring{L'a', wchar_t(0xE9), wchar_t(0xFF)}));
}

TEST_F(ObjectTest, TextObjectWithoutALabelBoxHasNoLabel) {
    const char* elements[] = {
        R"(<object id="bare" x="5" y="6"/>)",
        // A box of that name that is not a text label is not used as one.
        R"(<object id="bare" x="5" y="6"><object name="text" type="image" x="40" y="50"/></object>)",
    };
    for (const char* element : elements) {
        SCOPED_TRACE(element);
        // With a null label, SetText, SetPosition and DrawAll below are checked only for running
        // through, and mX keeps the element's own 5 because no box replaces it.
        auto text = LoadElement<TTextObject>(element);
        EXPECT_EQ(text->GetLabel(), nullptr);
        EXPECT_EQ(text->mX, 5);
        text->SetText("x");
        text->SetPosition(1, 2, true);
        text->DrawAll();
    }
    // The log is checked once, after both elements, so this cannot tell which of them wrote the
    // line.
    EXPECT_TRUE(harness::LogContains("text object bare: no text label box, it shows no text"));
}

TEST_F(ObjectTest, InfoTextAndSwitcherLoad) {
    auto info = Load<TTextInfoObject>(R"(text="a clue")");
    EXPECT_EQ(info->mText, "a clue");
    const char* element = R"(<object text="t" preview="p.png" previewx="7" previewy="8">
        <image_switcher flag="1"><image filename="a.png" x="1" y="2"/><image filename="b.png" x="3" y="4"/>
        </image_switcher></object>)";
    // With an empty folder the switcher images keep their bare names while the preview gains
    // "textures/". With a folder, all three names take that folder as prefix.
    const std::pair<const char*, std::array<const char*, 3>> folders[] = {
        {"", {"a.png", "b.png", "textures/p.png"}},
        {"rooms/hall/", {"rooms/hall/a.png", "rooms/hall/b.png", "rooms/hall/p.png"}},
    };
    for (const auto& [folder, names] : folders) {
        auto switching = LoadElement<TTextInfoSwitchImageObject>(element, folder);
        EXPECT_EQ(switching->mText, "t");
        // flag="1" selects the second image as the shown one; a missing flag leaves the first, as
        // the plain case below shows.
        EXPECT_TRUE(switching->mSwitcher.mShownIndex);
        EXPECT_EQ(switching->mSwitcher.mImages[0].mImageName, names[0]);
        EXPECT_EQ(switching->mSwitcher.mImages[1].mImageName, names[1]);
        EXPECT_EQ(switching->mPreview.mImageName, names[2]);
        // Base positions come from the image's own x and y and do not depend on the folder.
        EXPECT_EQ(switching->mSwitcher.mImages[1].mBaseX, 3);
        EXPECT_EQ(switching->mPreview.mBaseY, 8);
    }
    // A place beyond reach is held where it is read; the line names the object that holds the switcher.
    auto far = LoadElement<TTextInfoSwitchImageObject>(
        R"(<object id="far"><image_switcher><image filename="a.png" x="-2147483648"/></image_switcher></object>)");
    // -2147483648 is the smallest int; it is held at -kFarBeyondAnyUse, which the log line gives
    // as -536870912.
    EXPECT_EQ(far->mSwitcher.mImages[0].mBaseX, -kFarBeyondAnyUse);
    EXPECT_TRUE(harness::LogContains("textinfoswitch far: x -2147483648 held at -536870912"));
    // Without a switcher element both images stay unnamed; without "preview" the preview is the folder alone.
    for (const auto& [folder, preview] : {std::pair{"", "textures/"}, std::pair{"rooms/hall/", "rooms/hall/"}}) {
        auto plain = LoadElement<TTextInfoSwitchImageObject>("<object/>", folder);
        EXPECT_FALSE(plain->mSwitcher.mShownIndex);
        EXPECT_EQ(plain->mSwitcher.mImages[0].mImageName, "");
        EXPECT_EQ(plain->mSwitcher.mImages[1].mImageName, "");
        EXPECT_EQ(plain->mPreview.mImageName, preview);
    }
}

TEST_F(ObjectTest, SwitcherStateIsSavedAfterTheObjectRecord) {
    const char* element = R"(<object id="sw"><image_switcher><image filename="a.png"/><image filename="b.png"/>
        </image_switcher></object>)";
    auto switching = LoadElement<TTextInfoSwitchImageObject>(element);
    // Toggle reports true here, after which the second image is the shown one.
    EXPECT_TRUE(switching->mSwitcher.Toggle());
    switching->mSwitcher.SetVisible(false);
    TBaseBuffer saved, plain;
    switching->SaveState(saved);
    switching->TObject::SaveState(plain);
    // The switcher adds exactly two bytes after the base TObject record: first the shown index
    // (1), then visibility (0).
    ASSERT_EQ(saved.GetSize(), plain.GetSize() + 2);
    EXPECT_EQ(saved.GetBytes()[saved.GetSize() - 2], 1);
    EXPECT_EQ(saved.GetBytes()[saved.GetSize() - 1], 0);
    auto restored = LoadElement<TTextInfoSwitchImageObject>(element);
    // Restored into a freshly loaded object, so the shown index and the hidden state can only come
    // from the record.
    ASSERT_TRUE(RestoreObjectState(*restored, saved));
    EXPECT_TRUE(restored->mSwitcher.mShownIndex);
    EXPECT_FALSE(restored->mSwitcher.IsVisible());
}

// The shown switcher image is drawn and hit only in the developer view; rooms see the object's own image.
TEST_F(ObjectTest, SwitcherDrawsAndHitsItsShownImage) {
    WriteSolidImage("a.png", 4, 4, kRed);
    WriteSolidImage("b.png", 4, 4, kGreen);
    // Columns 0 and 1 are opaque blue and columns 2 and 3 fully transparent, which lets the hit
    // test be checked against alpha.
    WriteImage("c.png", 4, 4, [](int x, int) { return x < 2 ? kBlue : 0x00000000u; });
    const char* element = R"(<object id="sw"><image_switcher><image filename="a.png" x="2" y="2"/>
        <image filename="c.png" x="10" y="10"/></image_switcher></object>)";
    auto switching = LoadElement<TTextInfoSwitchImageObject>(element);
    switching->LoadResources();
    switching->OnSpaceShow();
    TIntPoint centre;
    // a.png is 4 by 4 at (2, 2), so its centre is 2 + 4/2 = 4 on each axis.
    switching->mSwitcher.GetCenter(centre);
    EXPECT_EQ(centre.x, 4);
    EXPECT_EQ(centre.y, 4);
    BeginCanvas();
    switching->Draw(1.0f);
    // Room drawing shows no switcher image, and this object has no image of its own, so the pixel
    // stays black.
    ExpectPixels({{3, 3, kBlack}});
    BeginCanvas();
    switching->DrawAll();
    // (3, 3) lies inside a.png at 2..5. c.png at 10..13 is not shown, so (11, 11) stays black.
    ExpectPixels({{3, 3, kRedPixel}, {11, 11, kBlack}});
    EXPECT_TRUE(switching->HitTestSelf(3, 3));
    EXPECT_FALSE(switching->HitTestSelf(11, 11));
    switching->mSwitcher.Toggle();
    BeginCanvas();
    switching->DrawAll();
    // c.png now covers 10..13: (11, 11) is its column 1, blue, and (13, 11) is its column 3,
    // transparent, so black.
    ExpectPixels({{3, 3, kBlack}, {11, 11, kBluePixel}, {13, 11, kBlack}});
    EXPECT_TRUE(switching->HitTestSelf(11, 11));
    // Its transparent half does not take the pointer.
    EXPECT_FALSE(switching->HitTestSelf(13, 11));
    switching->mSwitcher.SetVisible(false);
    BeginCanvas();
    switching->DrawAll();
    // Once hidden, the shown image is neither drawn nor replaced by the other one.
    ExpectPixels({{11, 11, kBlack}});
    switching->UnloadResources();
    // Unloading releases the switcher's textures as well as the object's.
    EXPECT_FALSE(switching->mSwitcher.mImages[0].mTexture);
}

} // namespace
