// The object core: the child tree, the draw position, moving, loading images, frame animation and drawing.

#include <cmath>

#include "object_test_support.h"
#include "objects/hint_effects.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;

class CoreTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        WriteSolidImage("textures/wide.png", 100, 50, kRed);
        WriteSolidImage("textures/red.png", 4, 4, kRed);
        WriteSolidImage("textures/green.png", 4, 4, kGreen);
        WriteImage("textures/frames.png", 16, 4, [](int x, int) { return x < 4 ? kRed : (x < 8 ? kGreen : kBlue); });
    }

    // Loaded with its images and placed, as its space would before the first draw.
    std::unique_ptr<TObject> Ready(const std::string& attributes) {
        auto object = Load(attributes);
        object->LoadResources();
        return object;
    }
};

// Every call goes through AddChild's guard: an object already anywhere in the receiver's subtree
// is refused, and the existing links are left as they were.
TEST_F(CoreTest, AddChildSetsTheParentAndRefusesAnObjectAlreadyBelow) {
    auto root = std::make_unique<TObject>();
    auto* child = new TObject();
    auto* grandchild = new TObject();
    ASSERT_TRUE(root->AddChild(child));
    ASSERT_TRUE(child->AddChild(grandchild));
    EXPECT_EQ(child->GetParent(), root.get());
    EXPECT_EQ(grandchild->GetParent(), child);

    // Already below: the tree stays as it was.
    EXPECT_FALSE(root->AddChild(child));
    // The grandchild is two levels down, not a direct child, yet it is refused too, so the check
    // searches the whole subtree rather than only the direct children.
    EXPECT_FALSE(root->AddChild(grandchild));
    EXPECT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(child->GetChildren().size(), 1u);
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_TRUE(root->ContainsChild(grandchild));
    // FindParentOf searches from the root and returns the direct parent, here the middle object,
    // not the root.
    EXPECT_EQ(root->FindParentOf(grandchild), child);

    // Taken out, the grandchild belongs to the caller, has no parent, and can go elsewhere.
    TObject other;
    ASSERT_TRUE(root->RemoveChild(grandchild));
    EXPECT_EQ(grandchild->GetParent(), nullptr);
    EXPECT_FALSE(root->ContainsChild(grandchild));
    EXPECT_TRUE(child->GetChildren().empty());
    // A second removal fails because the grandchild is no longer anywhere in the tree.
    EXPECT_FALSE(root->RemoveChild(grandchild));
    EXPECT_TRUE(other.AddChild(grandchild));
    EXPECT_EQ(grandchild->GetParent(), &other);
}

// Two descendants share the id "twin". The one under "a" is found because "a" was added first and
// the search goes down into it before trying later siblings. The root's own id is not matched:
// only descendants are searched.
TEST_F(CoreTest, FindChildByIdDepthFirst) {
    auto root = Load(R"(id="root")");
    auto* a = Load(R"(id="a")").release();
    auto* deep = Load(R"(id="twin")").release();
    auto* twin = Load(R"(id="twin")").release();
    root->AddChild(a);
    a->AddChild(deep);
    root->AddChild(twin);
    EXPECT_EQ(root->FindChildById("twin"), deep);
    EXPECT_EQ(root->FindChildById("a"), a);
    EXPECT_EQ(root->FindChildById("root"), nullptr);
    EXPECT_EQ(root->FindChildById("none"), nullptr);
}

// Worked numbers for the cases below. drawtype 1 with scale 2 expects (300 − 100, 200 − 25).
// drawtype 2 with w 60 expects x 300 + 60 − 120 = 240 and y 100. drawtype 4 expects (200, 100).
// tcx and tcy do not shift the draw point. Inside a space the offset is added, (307, 203), unless
// skipowneroffset is set.
TEST_F(CoreTest, DrawPosition) {
    struct Case {
        const char* attributes;
        bool inSpace;
        float x;
        float y;
    };
    // The image is 100 x 50; the space's draw offset is (7, 3).
    const Case cases[] = {
        {R"(x="300" y="200" h="50")", false, 300, 200},
        {R"(x="300" y="200" h="50" drawtype="1" scale="2")", false, 200, 175},
        {R"(x="300" y="200" w="60" drawtype="2" scale="2")", false, 300 + 60 - 120, 200 - 100},
        {R"(x="300" y="200" drawtype="4" scale="2")", false, 200, 100},
        {R"(x="300" y="200" tcx="10" tcy="5")", false, 300, 200},
        {R"(x="300" y="200")", true, 307, 203},
        {R"(x="300" y="200" skipowneroffset="1")", true, 300, 200},
    };
    // The draw offset only counts when the object's mSpace points at this space; otherwise mSpace
    // is null and the offset is not applied.
    objtest::TRecordingSpace space;
    space.mDrawOffsetX = 7;
    space.mDrawOffsetY = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Load(std::string(R"(name="wide.png" )") + c.attributes);
        object->mSpace = c.inSpace ? &space : nullptr;
        object->LoadResources();
        EXPECT_FLOAT_EQ(object->GetX(), c.x);
        EXPECT_FLOAT_EQ(object->GetY(), c.y);
        float rect[4];
        object->GetRect(rect);
        EXPECT_FLOAT_EQ(rect[0], c.x);
        EXPECT_FLOAT_EQ(rect[1], c.y);
        // After LoadResources the image's own position must match the object's draw x.
        EXPECT_EQ(object->GetImage()->GetX(), c.x);
    }
}

// A plain image gets an alpha map for hit tests, but with cob="1" none is built. An explicit w of
// 9 overrides the image width while h still comes from the 4 x 4 image. A missing file leaves the
// width 0 and no image once resources are unloaded.
TEST_F(CoreTest, LoadedImageSizeAndAlphaMaps) {
    auto plain = Ready(R"(name="red.png")");
    EXPECT_EQ(plain->mW, 4.0f);
    EXPECT_EQ(plain->mH, 4.0f);
    EXPECT_TRUE(plain->GetImage()->mTexture->HasAlphaMap());
    auto sized = Ready(R"(name="green.png" w="9" cob="1")");
    EXPECT_EQ(sized->mW, 9.0f);
    EXPECT_EQ(sized->mH, 4.0f);
    EXPECT_FALSE(sized->GetImage()->mTexture->HasAlphaMap());
    EXPECT_TRUE(gBuildAlphaMaps);
    EXPECT_FALSE(gBuildColorMaps);
    auto missing = Ready(R"(name="none.png")");
    EXPECT_EQ(missing->mW, 0.0f);
    missing->UnloadResources();
    EXPECT_EQ(missing->GetImage(), nullptr);
}

// MoveBy(5, −3) shifts every object in the subtree. The root goes 10 to 15, and the centred child
// goes to (35, 37). The leaf, with tcx 3, expects (3, −1). The cached draw x is 35 − 5 (half of w
// 10, drawtype 1) + 50 (space offset) = 80.
TEST_F(CoreTest, MovingTheSubtree) {
    objtest::TRecordingSpace space;
    space.mDrawOffsetX = 50;
    auto root = Load(R"(x="10" y="20")");
    auto* centred = Load(R"(x="30" y="40" w="10" h="10" drawtype="1")").release();
    auto* leaf = Load(R"(x="1" y="2" tcx="3")").release();
    root->AddChild(centred);
    centred->AddChild(leaf);
    centred->mSpace = &space;

    root->MoveBy(5, -3);
    EXPECT_EQ(root->mX, 15.0f);
    EXPECT_EQ(centred->mX, 35.0f);
    EXPECT_EQ(centred->mY, 37.0f);
    EXPECT_EQ(leaf->mX, 3.0f);
    EXPECT_EQ(leaf->mY, -1.0f);
    EXPECT_EQ(centred->mCachedDrawX, 35 - 5 + 50);

    // Children keep their anchors and offsets: each logical position moves by the delta, the whole way down.
    root->SetPosition(115, 117, true);
    // The root moved from (15, 17) to (115, 117), a delta of (100, 100). The centred child goes 35
    // to 135 and 37 to 137, and the leaf goes 3 to 103 and −1 to 99.
    EXPECT_EQ(centred->mX, 135.0f);
    EXPECT_EQ(centred->mY, 137.0f);
    EXPECT_EQ(leaf->mX, 103.0f);
    EXPECT_EQ(leaf->mY, 99.0f);
    // Setting the same position again is a zero delta, so the children stay put.
    root->SetPosition(115, 117, true);
    EXPECT_EQ(centred->mX, 135.0f);
    // With false, only the root is placed and the children keep their positions.
    root->SetPosition(0, 0, false);
    EXPECT_EQ(centred->mX, 135.0f);
}

// MakeCentred switches to drawtype 1 with the centre at (10 + 40/2, 20 + 30/2) = (30, 35). A
// second call leaves mX at 30.
TEST_F(CoreTest, CentringAndAlpha) {
    auto object = Load(R"(x="10" y="20" w="40" h="30")");
    object->MakeCentred();
    EXPECT_EQ(object->mDrawType, 1);
    EXPECT_EQ(object->GetCenterX(), 30);
    EXPECT_EQ(object->GetCenterY(), 35);
    object->MakeCentred();
    EXPECT_EQ(object->mX, 30.0f);
    // Values below 0, above 1, or NaN leave the alpha at 1; only 0.25 is taken.
    for (float bad : {-0.1f, 1.5f, std::nanf("")}) {
        object->SetAlpha(bad);
        EXPECT_EQ(object->mAlpha, 1.0f) << bad;
    }
    object->SetAlpha(0.25f);
    EXPECT_EQ(object->mAlpha, 0.25f);
}

// Two 0.05 s updates make up one 0.1 s frame delay, so each loop step advances one frame. "noloop"
// stays on frame 3 and "loop" wraps to 0. The source x is 4 × frame because each frame is 4 pixels
// wide in the 16-wide texture.
TEST_F(CoreTest, FrameAnimation) {
    struct Case {
        const char* mode;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"noloop", {1, 2, 3, 3, 3}},
        {"loop", {1, 2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto object = Ready(std::string(R"(name="frames.png" texrects="0.0.4.4" frames="4" texw="16" framedelay="0.1"
            animmode=")") + c.mode +
                            "\"");
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            object->Update(0.05f);
            object->Update(0.05f);
            frames.push_back(object->mCurrentFrame);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(object->GetImage()->mRenderState.srcX, static_cast<float>(4 * c.frames.back()));
        EXPECT_EQ(object->GetImage()->mRenderState.srcW, 4.0f);
    }
}

// The parent is hidden with v="0", yet one 0.1 s update still moves the child's animation from
// frame 0 to 1.
TEST_F(CoreTest, HiddenParentsStillUpdateTheirChildren) {
    auto parent = Ready(R"(v="0")");
    auto* child = Load(R"(texrects="0.0.4.4" frames="2" texw="8" framedelay="0.1" animmode="loop")").release();
    parent->AddChild(child);
    parent->Update(0.1f);
    EXPECT_EQ(child->mCurrentFrame, 1);
}

TEST_F(CoreTest, DrawOrderVisibilityAndClip) {
    struct Case {
        const char* parent;
        std::vector<TProbe> probes;
    };
    // The red parent covers 2..5, the green child 4..7.
    const std::vector<Case> cases = {
        {R"(name="red.png" x="2" y="2")", {{3, 3, kRedPixel}, {5, 5, kGreenPixel}, {7, 7, kGreenPixel}}},
        {R"(name="red.png" x="2" y="2" drawchildsfirst="1")", {{3, 3, kRedPixel}, {5, 5, kRedPixel}}},
        {R"(name="red.png" x="2" y="2" v="0")", {{3, 3, kBlack}, {5, 5, kBlack}, {7, 7, kBlack}}},
        {R"(name="red.png" x="2" y="2" d="1")", {{3, 3, kBlack}, {5, 5, kGreenPixel}}},
        // The clip holds the parent's own image only.
        {R"(name="red.png" x="2" y="2" cliprect="2.2.2.2")",
         {{3, 3, kRedPixel}, {4, 4, kGreenPixel}, {2, 4, kBlack}, {7, 7, kGreenPixel}}},
        {R"(name="red.png" x="2" y="2" cliprect="2.2.0.2")", {{2, 4, kRedPixel}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        auto parent = Load(c.parent);
        parent->AddChild(Load(R"(name="green.png" x="4" y="4")").release());
        parent->LoadResources();
        BeginCanvas();
        parent->Draw(1.0f);
        ExpectPixels(c.probes);
    }
}

// Draw sets its own clip and afterwards puts back whatever clip was active. The outer (1, 1, 20,
// 20) rectangle survives, and when no clip was set, clipping is off again after the draw.
TEST_F(CoreTest, ClipOfAnObjectRestoresTheOneBefore) {
    auto object = Ready(R"(name="red.png" cliprect="0.0.2.2")");
    BeginCanvas();
    SDL_Renderer* renderer = GetSDLRenderer();
    const SDL_Rect outer{1, 1, 20, 20};
    SDL_RenderSetClipRect(renderer, &outer);
    object->Draw(1.0f);
    SDL_Rect after{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_EQ(after.x, 1);
    EXPECT_EQ(after.w, 20);
    SDL_RenderSetClipRect(renderer, nullptr);
    object->Draw(1.0f);
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer));
}

// The save key joins the space names from outermost to innermost, then the id: "C.B.A". The root
// space is the outermost space, or null when the object has no space.
TEST_F(CoreTest, SaveKeysAndRootSpace) {
    TGameSpace outer, inner;
    outer.mName = "C";
    inner.mName = "B";
    inner.mParent = &outer;
    auto object = Load(R"(id="A")");
    EXPECT_EQ(object->BuildSaveKey(), "A");
    EXPECT_EQ(object->GetRootSpace(), nullptr);
    object->mSpace = &inner;
    EXPECT_EQ(object->BuildSaveKey(), "C.B.A");
    EXPECT_EQ(object->GetRootSpace(), &outer);
}

// AttachEffector walks the tree. Only an object whose "effector" attribute equals the effector's
// name keeps it, and the effector's owner is set to that object. The root's Update reaches the
// child's effector with the full 0.25 s. StartEffector on the root does not start the child's
// effector, so the start count stays 1.
TEST_F(CoreTest, EffectorsFindTheirObject) {
    class Effector : public TEffector {
    public:
        void Update(float seconds) override { mSeconds += seconds; }
        void Start() override { ++mStarts; }
        float mSeconds = 0;
        int mStarts = 0;
    };
    auto root = Load(R"(id="root")");
    auto* swinging = Load(R"(id="gate" effector="swing")").release();
    root->AddChild(swinging);
    Effector unnamed, swing;
    swing.mName = "swing";
    // An effector without a name is kept by no object, not even by one without "effector".
    root->AttachEffector(&unnamed);
    EXPECT_EQ(unnamed.mOwner, nullptr);
    EXPECT_EQ(root->mEffector, nullptr);
    EXPECT_EQ(swinging->mEffector, nullptr);
    root->AttachEffector(&swing);
    EXPECT_EQ(swing.mOwner, swinging);
    EXPECT_EQ(root->mEffector, nullptr);
    EXPECT_EQ(swinging->mEffector, &swing);
    root->Update(0.25f);
    swinging->StartEffector();
    EXPECT_EQ(swing.mSeconds, 0.25f);
    EXPECT_EQ(swing.mStarts, 1);
    root->StartEffector();
    EXPECT_EQ(swing.mStarts, 1);

    // Every child is offered the effector: two that name it both keep it, and the last is its owner.
    auto pair = Load(R"(id="pair")");
    auto* left = Load(R"(id="left" effector="sway")").release();
    auto* right = Load(R"(id="right" effector="sway")").release();
    pair->AddChild(left);
    pair->AddChild(right);
    Effector sway;
    sway.mName = "sway";
    pair->AttachEffector(&sway);
    EXPECT_EQ(left->mEffector, &sway);
    EXPECT_EQ(right->mEffector, &sway);
    EXPECT_EQ(sway.mOwner, right);
}

// With a one-second hint blink, half a second of updates gives no effect yet, and a full second
// creates an EffectBlink. The centre case is (10 + 4.5, 20 + 3), giving 14 and 23. The offset case
// is (−0.5 + 3, −2.5 + 1) = (2.5, −1.5), which truncates toward zero to (2, −1).
TEST_F(CoreTest, HintBlinkPoint) {
    THopaBaseUserInfo profile;
    profile.mHintBlinkSeconds = 1;
    SetHopaUserInfo(&profile);
    objtest::TRecordingSpace room;
    struct Case {
        const char* attributes;
        float x, y;
    };
    const Case cases[] = {
        // Without "bx" and "by", the centre.
        {R"(x="10" y="20" w="9" h="6" hint_mod="show_hint")", 14, 23},
        // The place plus the offset, truncated together.
        {R"(x="-0.5" y="-2.5" bx="3" by="1" hint_mod="show_hint")", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto object = Load(c.attributes);
        object->mSpace = &room;
        object->Update(0.5f);
        EXPECT_EQ(object->GetHintEffect(), nullptr);
        object->Update(0.5f);
        const auto* blink = dynamic_cast<const EffectBlink*>(object->GetHintEffect());
        ASSERT_NE(blink, nullptr);
        EXPECT_EQ(blink->GetImage().mBaseX, c.x);
        EXPECT_EQ(blink->GetImage().mBaseY, c.y);
    }
    // The profile is a local variable, so the global pointer is cleared before the profile goes
    // out of scope.
    SetHopaUserInfo(nullptr);
}

// The counter reads 0, 1, 2 after the three presses: one per press, starting below zero.
TEST_F(CoreTest, UnloadedObjectsStillCountClicks) {
    // Never loaded from an element, an object still has its freeze limits.
    TObject object;
    object.mW = object.mH = 10;
    object.mCheckOnlyBounds = true;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(object.OnMouseDown(Ptr(objtest::At(5, 5))));
        EXPECT_EQ(object.mClickCounter, i);
    }
}

} // namespace
