// Holders of listeners whose listener is deleted first: the fader, the shadow, the movers and the effect
// list go on to their end without calling into the deleted listener (the sanitizer would catch a call).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/fader.h"
#include "graphics/move_obj.h"
#include "graphics/objects_manager.h"
#include "graphics_fixture.h"

namespace {

// Every listener kind at once, counting what reaches it.
struct Everything : TFaderListener,
                    TShadowListener,
                    TMoveObjListener,
                    TImageLineMovingListener,
                    ObjectsManagerListener {
    // Points at a counter owned by the test, so the count can still be read after the listener
    // itself is deleted.
    int* calls;
    explicit Everything(int* counter) : calls(counter) {}
    void OnFaderStart(TFader*) override { ++*calls; }
    void OnFaderMiddle(TFader*) override { ++*calls; }
    void OnFaderEnd(TFader*) override { ++*calls; }
    void OnShadowShown() override { ++*calls; }
    void OnShadowHidden() override { ++*calls; }
    void OnMoveFinished(MoveObj_t*) override { ++*calls; }
    void OnLineMoveFinished(TImageLineMoving*) override { ++*calls; }
    void OnObjectRemoved(DrawObject*) override { ++*calls; }
    void OnObjectsEmpty(ObjectsManager*) override { ++*calls; }
};

// Finishes on its first update and reports that it has, so a manager that deletes finished objects
// removes it in that same update.
class Finishing : public DrawObject {
public:
    bool Update(float) override { return mFinished = true; }
};

class ListenerLifetimeTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Written before every test, so this image exists before any holder is made.
        WriteSolidImage("textures/gui/sh1.png", 8, 8, 0xFF000000u);
    }
};

// The holder's name labels each case through SCOPED_TRACE.
struct LifetimeCase {
    const char* holder;
    // Made with the listener, then run after the listener is gone; true when the holder reached its end.
    std::function<std::function<bool()>(Everything*)> start;
};

TEST_F(ListenerLifetimeTest, HoldersRunToTheirEndAfterTheListenerIsDeleted) {
    // A straight path from x 0 to x 100: the first point carries the segment's length of 100, and
    // the last point carries 0.
    TSplinePath path;
    for (int x : {0, 100}) {
        TSplinePoint point;
        point.x = x;
        point.length = x == 0 ? 100 : 0;
        path.mPoints.push_back(point);
    }
    path.ComputeLength();
    // Holds no image. The line mover keeps a reference to it, so it must outlive the cases, as the
    // path must.
    StaticImage image;
    const std::vector<LifetimeCase> cases = {
        {"fader",
         [](Everything* listener) {
             // Started while the listener is alive. Eight updates of 0.25 s then give it 2 s to
             // reach idle after the listener is gone.
             auto fader = std::make_shared<TFaderShadow>();
             fader->mListener = listener;
             fader->Start();
             // Capturing the shared pointer keeps the holder alive after start returns.
             return [fader] {
                 for (int i = 0; i < 8; ++i) {
                     fader->Update(0.25f);
                 }
                 return fader->mState == TFaderShadow::kIdle;
             };
         }},
        {"shadow",
         [](Everything* listener) {
             auto shadow = std::make_shared<TShadow>();
             shadow->mListener = listener;
             shadow->mMaxAlpha = 0.5f;
             shadow->Show();
             return [shadow] {
                 // Twelve updates of 0.25 s give the shadow 3 s to finish.
                 for (int i = 0; i < 12; ++i) {
                     shadow->Update(0.25f);
                 }
                 return shadow->mFinished;
             };
         }},
        {"mover",
         [&path](Everything* listener) {
             auto mover = std::make_shared<MoveObj_t>(100, &path);
             mover->mListener = listener;
             return [mover] {
                 // At 100 a second, 2 s covers 200 units, which carries the mover past the end of
                 // the 100-long path.
                 mover->Update(2);
                 return mover->IsDone();
             };
         }},
        {"line mover",
         [&image](Everything* listener) {
             auto line = std::make_shared<TImageLineMoving>(image, TIntPoint{0, 0}, TIntPoint{20, 10}, 1.0f);
             line->mListener = listener;
             // Two seconds is more than the line's time of 1, so this one update reaches the end.
             return [line] { return line->Update(2); };
         }},
        {"effect list",
         [](Everything* listener) {
             auto manager = std::make_shared<ObjectsManager>();
             manager->mDeleteFinished = true;
             manager->mListener = listener;
             // Finishing ends in the first update, so that update both removes it and empties the
             // list, which gives two chances to call the listener.
             manager->Add(0, new Finishing());
             return [manager] {
                 manager->Update(0.1f);
                 return manager->GetCount() == 0;
             };
         }},
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(c.holder);
        int calls = 0;
        // Made on the heap so that reset really frees it. A later call through the stale pointer
        // is then a use after free.
        auto listener = std::make_unique<Everything>(&calls);
        const std::function<bool()> run = c.start(listener.get());
        // Read after start, because starting a holder may already notify the listener. Only calls
        // made after the deletion count against it.
        const int callsBefore = calls;
        listener.reset();
        EXPECT_TRUE(run());
        EXPECT_EQ(calls, callsBefore) << "a call reached the deleted listener";
    }
}

} // namespace
