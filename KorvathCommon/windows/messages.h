#pragma once
// A process-wide post office: objects that do not know each other signal by name. A message posted with a
// delay reaches every listener subscribed to its name once the delay has passed. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "graphics/shared_ptr.h"

class TMyMessage {
public:
    TMyMessage(const std::string& name, float delay) : mName(name), mDelay(delay) {}
    virtual ~TMyMessage() = default;
    TMyMessage(const TMyMessage&) = delete;
    TMyMessage& operator=(const TMyMessage&) = delete;

    // Lowers a positive delay, to exactly 0 once it runs out; true when the delay is 0. A negative delay
    // never falls due.
    virtual bool TickDelay(float dt);
    std::string GetName() const { return mName; }

    std::string mName;
    // Seconds left.
    float mDelay = 0;
};

// Its subscriptions hold it by plain pointer: its destructor takes it out of every one.
class TMyMessageListener {
public:
    TMyMessageListener() = default;
    TMyMessageListener(const TMyMessageListener&) = delete;
    TMyMessageListener& operator=(const TMyMessageListener&) = delete;
    // Leaves every subscription.
    virtual ~TMyMessageListener();
    // The receiver now holds a reference to the message.
    virtual void OnMessage(SharedPtr<TMyMessage> message) {}
    virtual std::string GetListenerName() const { return "unknown"; }
};

struct TMyMessageSubscription {
    std::string mName;
    // Not owned, in subscription order.
    std::vector<TMyMessageListener*> mListeners;

    // Calls every listener subscribed when delivery starts, in order, also one that has left since.
    void Deliver(const SharedPtr<TMyMessage>& message);
    bool Contains(const TMyMessageListener* listener) const;
};

class TMyMessageManager {
public:
    // The single manager, created empty on first use.
    static TMyMessageManager* Get();
    // The manager when it exists, without creating it.
    static TMyMessageManager* FindInstance();
    // Releases every message and subscription and deletes the manager.
    static void Release();

    TMyMessageManager(const TMyMessageManager&) = delete;
    TMyMessageManager& operator=(const TMyMessageManager&) = delete;

    // False for an empty name or a name already queued.
    bool Post(const std::string& name, float delay);
    // Takes the caller's reference, so a message that is not queued goes with it.
    bool Enqueue(SharedPtr<TMyMessage> message);
    // False for an empty name; a listener is subscribed to a name at most once.
    bool Subscribe(TMyMessageListener* listener, const std::string& name);
    void UnsubscribeAll(TMyMessageListener* listener);
    SharedPtr<TMyMessageSubscription> FindSubscription(const std::string& name) const;
    // Ticks the queued messages in order and delivers the due ones, each leaving the queue after its
    // delivery; a message posted meanwhile joins the end of the queue and is examined in the same pass.
    void Dispatch(float dt);

    size_t GetQueuedCount() const { return mQueue.size(); }
    // Lets go of every queued message undelivered; the subscriptions stay.
    void DropQueued() { mQueue.clear(); }

private:
    TMyMessageManager() = default;
    ~TMyMessageManager() = default;
    friend struct std::default_delete<TMyMessageManager>;

    std::vector<SharedPtr<TMyMessageSubscription>> mSubscriptions;
    std::vector<SharedPtr<TMyMessage>> mQueue;
};
