// Named delayed messages: posting rules, delivery order, listeners that change during delivery, and
// messages posted by receivers.

#include <functional>
#include <memory>

#include "windows_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class MessagesTest : public wintest::WindowsTest {
protected:
    // Every call goes back to the one shared manager, so what one step posts or subscribes is seen
    // by the steps that follow in the same test.
    TMyMessageManager* Messages() { return TMyMessageManager::Get(); }
};

// Writes "<name> got <message>" and runs an optional reaction.
class TRecorder : public TMyMessageListener {
public:
    TRecorder(const std::string& name, Lines& lines) : mName(name), mLines(lines) {}
    // The line is written before the reaction runs, so a reply that the reaction posts shows up
    // later in the lines than the message that caused it.
    void OnMessage(SharedPtr<TMyMessage> message) override {
        mLines.push_back(mName + " got " + message->GetName());
        if (mReact) {
            mReact(message);
        }
    }
    std::string GetListenerName() const override { return mName; }

    std::string mName;
    Lines& mLines;
    // Empty unless a test sets it; the tests use it to unsubscribe listeners, post replies or keep
    // the message while delivery is still under way.
    std::function<void(const SharedPtr<TMyMessage>&)> mReact;
};

// Traced: "A" with delay 1 is queued, the second "A" is refused because that name is already
// waiting, "" is refused, and "B" and "a" are queued, because names are told apart by case.
TEST_F(MessagesTest, PostingRefusesEmptyAndQueuedNames) {
    struct Step {
        const char* name;
        float delay;
        bool queued;
    };
    const std::vector<Step> steps = {
        {"A", 1.0f, true}, {"A", 0.0f, false}, {"", 0.0f, false}, {"B", 0.0f, true}, {"a", 0.0f, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(Messages()->Post(step.name, step.delay), step.queued) << "'" << step.name << "'";
    }
    EXPECT_EQ(Messages()->GetQueuedCount(), 3u);
    // "B" and "a" have delay 0 and fall due now, while "A" still has 1 second to wait, so one
    // message stays in the queue.
    Messages()->Dispatch(0.0f);
    // "B" and "a" were due and left without a subscription; "A" keeps its name taken.
    EXPECT_EQ(Messages()->GetQueuedCount(), 1u);
    EXPECT_FALSE(Messages()->Post("A", 0.0f));
}

TEST_F(MessagesTest, DueMessagesReachEverySubscriberOnceInOrder) {
    Lines lines;
    TRecorder first("first", lines);
    TRecorder second("second", lines);
    // Subscribing to an empty name is refused; subscribing "first" to "go" a second time is
    // accepted yet adds no second delivery, as the expected lines below show.
    EXPECT_FALSE(Messages()->Subscribe(&first, ""));
    EXPECT_TRUE(Messages()->Subscribe(&first, "go"));
    EXPECT_TRUE(Messages()->Subscribe(&second, "go"));
    EXPECT_TRUE(Messages()->Subscribe(&first, "go"));
    Messages()->Post("go", 0.5f);
    Messages()->Post("never", -1.0f);
    // Delays count across calls: 0.25 leaves "go" 0.25 short, and the second 0.25 brings it due,
    // so it reaches the subscribers in the order they subscribed.
    Messages()->Dispatch(0.25f);
    EXPECT_TRUE(lines.empty());
    Messages()->Dispatch(0.25f);
    EXPECT_EQ(lines, (Lines{"first got go", "second got go"}));
    // A delay below 0 never falls due: the message stays queued and keeps its name taken.
    Messages()->Dispatch(100.0f);
    EXPECT_EQ(Messages()->GetQueuedCount(), 1u);
    EXPECT_FALSE(Messages()->Post("never", 0.0f));
}

TEST_F(MessagesTest, ListenersThatLeaveDuringDeliveryStillGetTheMessageBeingDelivered) {
    Lines lines;
    TRecorder leaver("leaver", lines);
    TRecorder dropped("dropped", lines);
    TRecorder dropper("dropper", lines);
    TRecorder last("last", lines);
    // "leaver" removes itself, and "dropper" removes "dropped", which comes after it in the
    // subscription order.
    leaver.mReact = [&](const SharedPtr<TMyMessage>&) { Messages()->UnsubscribeAll(&leaver); };
    dropper.mReact = [&](const SharedPtr<TMyMessage>&) { Messages()->UnsubscribeAll(&dropped); };
    for (TRecorder* listener : {&leaver, &dropper, &dropped, &last}) {
        Messages()->Subscribe(listener, "bell");
    }
    Messages()->Post("bell", 0.0f);
    Messages()->Dispatch(0.016f);
    // The list was copied when the delivery began.
    EXPECT_EQ(lines, (Lines{"leaver got bell", "dropper got bell", "dropped got bell", "last got bell"}));
    lines.clear();
    // Both removals from the first delivery now hold, so only "dropper" and "last" are still
    // subscribed to "bell".
    Messages()->Post("bell", 0.0f);
    Messages()->Dispatch(0.016f);
    EXPECT_EQ(lines, (Lines{"dropper got bell", "last got bell"}));
}

TEST_F(MessagesTest, ADeletedListenerLeavesEverySubscription) {
    Lines lines;
    auto alone = std::make_unique<TRecorder>("alone", lines);
    TRecorder shared("shared", lines);
    Messages()->Subscribe(alone.get(), "solo");
    Messages()->Subscribe(alone.get(), "duet");
    Messages()->Subscribe(&shared, "duet");
    // Destroying the listener takes it out of both names; "solo" had no other listener, so its
    // subscription is gone altogether.
    alone.reset();
    EXPECT_FALSE(Messages()->FindSubscription("solo"));
    ASSERT_TRUE(Messages()->FindSubscription("duet"));
    EXPECT_EQ(Messages()->FindSubscription("duet")->mListeners, (std::vector<TMyMessageListener*>{&shared}));
    // Posted after its subscription vanished, "solo" falls due with no one to hear it.
    Messages()->Post("solo", 0.0f);
    Messages()->Post("duet", 0.0f);
    Messages()->Dispatch(0.0f);
    EXPECT_EQ(lines, (Lines{"shared got duet"}));
}

TEST_F(MessagesTest, AReplyIsDeliveredInTheSameDispatchButNoReceiverCanPostTheNameItHandles) {
    Lines lines;
    TRecorder ping("ping", lines);
    TRecorder pong("pong", lines);
    TRecorder again("again", lines);
    Messages()->Subscribe(&ping, "ping");
    Messages()->Subscribe(&pong, "pong");
    Messages()->Subscribe(&again, "tick");
    // The reply has delay 0, so it is delivered in this same Dispatch, after every message that
    // was already queued.
    ping.mReact = [&](const SharedPtr<TMyMessage>&) { EXPECT_TRUE(Messages()->Post("pong", 0.0f)); };
    // Its own name is still queued while it is delivered.
    again.mReact = [&](const SharedPtr<TMyMessage>&) { EXPECT_FALSE(Messages()->Post("tick", 0.0f)); };
    Messages()->Post("ping", 0.0f);
    Messages()->Post("tick", 0.0f);
    Messages()->Post("later", 1.0f);
    Messages()->Dispatch(0.016f);
    EXPECT_EQ(lines, (Lines{"ping got ping", "again got tick", "pong got pong"}));
    EXPECT_EQ(Messages()->GetQueuedCount(), 1u);
    lines.clear();
    // 0.016 + 0.016 = 0.032 is still far short of the 1-second delay on "later", so nothing is
    // delivered.
    Messages()->Dispatch(0.016f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(MessagesTest, AReceiverMayKeepTheMessage) {
    Lines lines;
    TRecorder keeper("keeper", lines);
    SharedPtr<TMyMessage> kept;
    keeper.mReact = [&](const SharedPtr<TMyMessage>& message) { kept = message; };
    Messages()->Subscribe(&keeper, "parcel");
    Messages()->Post("parcel", 0.0f);
    Messages()->Dispatch(0.0f);
    ASSERT_TRUE(kept);
    // A count of 1 after Dispatch shows the manager holds no reference of its own any more; the
    // receiver's copy alone keeps the message alive.
    EXPECT_EQ(SharedPtr<TMyMessage>::RefCount(kept.Get()), 1);
    EXPECT_EQ(kept->GetName(), "parcel");
}

} // namespace
