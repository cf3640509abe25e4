// The main loop reaches the windows, the cursor set and the messages through its connected operations.

#include "shell/main_loop.h"
#include "windows_fixture.h"

namespace {

using wintest::Focus;
using wintest::Input;
using wintest::LeftDown;
using wintest::Move;
using wintest::TEventLog;
using wintest::TProbeWindow;

class FrameConnectionTest : public wintest::WindowsTest {};

TEST_F(FrameConnectionTest, InputGoesThroughTheCursorSetToTheWindows) {
    TEventLog log;
    auto owned = std::make_unique<TProbeWindow>("screen", 0, 0, 300, 200, nullptr, &log);
    TProbeWindow* screen = owned.get();
    new TProbeWindow("child", 10, 10, 50, 50, screen, &log);
    TMyWindowManager::Get()->ShowScreen(std::move(owned), false, 0);
    for (const TInputEvent& input : {Move(20, 25), LeftDown(20, 25), Input(kInputLeave, 0)}) {
        EXPECT_TRUE(DispatchInputEvent(input));
    }
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child enter", "child move 10,15", "child down 10,15 b1"}));
    TGameCursors* cursors = TGameCursors::Get();
    EXPECT_EQ(cursors->mPointerX, 20);
    EXPECT_EQ(cursors->mPointerY, 25);
    EXPECT_FALSE(cursors->mInside);
    // A focus loss freezes the windows and forgets the press.
    DispatchInputEvent(Focus(false));
    EXPECT_TRUE(screen->IsFrozen());
    EXPECT_EQ(TMyWindowManager::Get()->GetPressed(), nullptr);
}

class Counter : public TMyMessageListener {
public:
    void OnMessage(SharedPtr<TMyMessage>) override { ++received; }
    int received = 0;
};

// A frame lowers a message's delay twice: in the frame update with the frame's time and in the window
// manager's update with the frame task's, so a delay runs out after about half its value.
TEST_F(FrameConnectionTest, TheFrameUpdateAndTheWindowManagerBothLowerTheDelays) {
    struct Case {
        float frameSeconds;
        float delay;
        int frame;             // the frame that delivers it
        bool byTheFrameUpdate; // delivered before the window manager's update of that frame
    };
    const Case cases[] = {
        {0.016f, 1.0f, 32, true},
        {0.1f, 0.35f, 2, false},
        {0.05f, 0.35f, 4, true},
        {0.033f, 0.0f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameSeconds << " s frames, delay " << c.delay);
        Counter counter;
        TMyMessageManager::Get()->Subscribe(&counter, "note");
        ASSERT_TRUE(TMyMessageManager::Get()->Post("note", c.delay));
        int frame = 0;
        bool byTheFrameUpdate = false;
        while (counter.received == 0 && frame < 1000) {
            ++frame;
            UpdateFrame(c.frameSeconds);
            byTheFrameUpdate = counter.received > 0;
            // What the frame task does when it runs in the frame.
            TMyWindowManager::Get()->Update(c.frameSeconds);
        }
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(byTheFrameUpdate, c.byTheFrameUpdate);
        EXPECT_EQ(counter.received, 1);
    }
}

} // namespace
