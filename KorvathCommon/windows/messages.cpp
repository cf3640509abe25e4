/*
 * Name-based signalling. A process-wide manager queues messages by name, and each Dispatch counts
 * down their delays and hands each due message to the subscription of the same name. Subscriptions
 * hold listeners by plain pointer. A listener's destructor removes it through FindInstance, so a
 * listener destroyed after Release does not recreate the manager. Messages are shared pointers, so
 * both the queue and a receiver may hold one.
 */
#include "windows/messages.h"

#include <algorithm>

#include "app/log.h"

namespace {
std::unique_ptr<TMyMessageManager> gMessageManager;
} // namespace

// A delay of 0.5 with dt 0.3 leaves 0.2, not due. The next 0.3 reaches -0.1, which is set to 0, so
// the message is due. A delay of 0 is due on the first tick.
bool TMyMessage::TickDelay(float dt) {
    // A negative delay is never lowered, so it never falls due.
    if (mDelay > 0) {
        mDelay -= dt;
        if (mDelay < 0) {
            mDelay = 0;
        }
    }
    return mDelay == 0;
}

TMyMessageListener::~TMyMessageListener() {
    // FindInstance, not Get, so tearing down a listener never creates a manager.
    if (TMyMessageManager* manager = TMyMessageManager::FindInstance()) {
        manager->UnsubscribeAll(this);
    }
}

bool TMyMessageSubscription::Contains(const TMyMessageListener* listener) const {
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

void TMyMessageSubscription::Deliver(const SharedPtr<TMyMessage>& message) {
    // A copy, so listeners may subscribe or unsubscribe while others receive the message.
    const std::vector<TMyMessageListener*> listeners = mListeners;
    for (TMyMessageListener* listener : listeners) {
        LogDebug("message %s to %s", mName.c_str(), listener->GetListenerName().c_str());
        listener->OnMessage(message);
    }
}

TMyMessageManager* TMyMessageManager::Get() {
    if (!gMessageManager) {
        gMessageManager.reset(new TMyMessageManager());
    }
    return gMessageManager.get();
}

TMyMessageManager* TMyMessageManager::FindInstance() {
    return gMessageManager.get();
}

void TMyMessageManager::Release() {
    // Listeners destroyed by the last message references no longer find the manager.
    std::unique_ptr<TMyMessageManager> manager = std::move(gMessageManager);
}

bool TMyMessageManager::Post(const std::string& name, float delay) {
    return Enqueue(SharedPtr<TMyMessage>(new TMyMessage(name, delay)));
}

// Names are unique in the queue regardless of delay: posting "save" twice before a dispatch keeps
// only the first. A refused message is freed with the parameter.
bool TMyMessageManager::Enqueue(SharedPtr<TMyMessage> message) {
    if (message->mName.empty()) {
        return false;
    }
    for (const SharedPtr<TMyMessage>& queued : mQueue) {
        if (queued->mName == message->mName) {
            return false;
        }
    }
    mQueue.push_back(message);
    return true;
}

bool TMyMessageManager::Subscribe(TMyMessageListener* listener, const std::string& name) {
    if (name.empty()) {
        return false;
    }
    SharedPtr<TMyMessageSubscription> subscription = FindSubscription(name);
    if (!subscription) {
        // A subscription is created together with its first listener, so none starts empty.
        subscription = SharedPtr<TMyMessageSubscription>(new TMyMessageSubscription{name, {}});
        mSubscriptions.push_back(subscription);
    }
    if (!subscription->Contains(listener)) {
        subscription->mListeners.push_back(listener);
    }
    return true;
}

void TMyMessageManager::UnsubscribeAll(TMyMessageListener* listener) {
    for (auto it = mSubscriptions.begin(); it != mSubscriptions.end();) {
        std::vector<TMyMessageListener*>& listeners = (*it)->mListeners;
        auto found = std::find(listeners.begin(), listeners.end(), listener);
        if (found != listeners.end()) {
            listeners.erase(found);
        }
        // A subscription left with no listeners is removed, so FindSubscription returns null for
        // its name afterwards.
        it = listeners.empty() ? mSubscriptions.erase(it) : it + 1;
    }
}

SharedPtr<TMyMessageSubscription> TMyMessageManager::FindSubscription(const std::string& name) const {
    for (const SharedPtr<TMyMessageSubscription>& subscription : mSubscriptions) {
        if (subscription->mName == name) {
            return subscription;
        }
    }
    return {};
}

// The index advances only past messages not yet due; a delivered message is erased, so the next
// one moves into its place. The local reference keeps the message alive through delivery. A due
// message with no subscription is still removed. A receiver that posts the same name during
// delivery is refused, since the delivered message is still queued.
void TMyMessageManager::Dispatch(float dt) {
    size_t index = 0;
    while (index < mQueue.size()) {
        const SharedPtr<TMyMessage> message = mQueue[index];
        if (!message->TickDelay(dt)) {
            ++index;
            continue;
        }
        if (SharedPtr<TMyMessageSubscription> subscription = FindSubscription(message->mName)) {
            subscription->Deliver(message);
        }
        // Receivers can only append, so the message still stands at its place; the later ones move up.
        auto it =
            std::find_if(mQueue.begin() + static_cast<std::ptrdiff_t>(index), mQueue.end(),
                         [&message](const SharedPtr<TMyMessage>& queued) { return queued.Get() == message.Get(); });
        if (it != mQueue.end()) {
            mQueue.erase(it);
        }
    }
}
