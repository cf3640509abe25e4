/*
 * Keeps an ordered list of owned drawing objects, each with a start delay. Update counts delays
 * down and updates started objects; when deleting finished ones is set, it removes each finished
 * object by index. Draw shows only started objects. An optional listener hears of each addition,
 * each removal and the list becoming empty.
 */
#include "graphics/objects_manager.h"

ObjectsManager::~ObjectsManager() {
    if (mDeleteFinished) {
        Clear();
        return;
    }
    // Releasing the pointers stops the unique_ptrs from deleting the objects when the list is
    // destroyed.
    for (Item& item : mItems) {
        static_cast<void>(item.object.release());
    }
}

void ObjectsManager::Add(float delay, DrawObject* object) {
    Item item;
    item.delay = delay;
    item.object.reset(object);
    // Only a delay of exactly 0 starts at once; a positive delay starts when Update counts it
    // down.
    item.started = delay == 0;
    mItems.push_back(std::move(item));
    if (mListener != nullptr) {
        mListener->OnObjectAdded(object);
    }
}

bool ObjectsManager::Remove(DrawObject* object) {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].object.get() == object) {
            if (mListener != nullptr) {
                mListener->OnObjectRemoved(object);
            }
            // Ownership goes back to the caller before the entry is erased, so erasing does not
            // delete the object.
            static_cast<void>(mItems[i].object.release());
            mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(i));
            if (mItems.empty() && mListener != nullptr) {
                mListener->OnObjectsEmpty(this);
            }
            return true;
        }
    }
    return false;
}

DrawObject* ObjectsManager::FindByName(const std::string& name) const {
    for (const Item& item : mItems) {
        if (item.object->mName == name) {
            return item.object.get();
        }
    }
    return nullptr;
}

void ObjectsManager::Update(float seconds) {
    for (size_t i = 0; i < mItems.size();) {
        Item& item = mItems[i];
        // A waiting item only counts time. The tick that ends its delay does not update it, so its
        // first update comes on the next tick.
        if (item.delay > 0 && item.delay > item.elapsed) {
            item.elapsed += seconds;
            if (item.elapsed >= item.delay) {
                item.started = true;
            }
            ++i;
            continue;
        }
        DrawObject* object = item.object.get();
        object->Update(seconds);
        if (mDeleteFinished && object->IsFinished()) {
            // Looked up again: an object's update may have added to the list.
            TakeOut(i);
            continue;
        }
        ++i;
    }
}

void ObjectsManager::TakeOut(size_t index) {
    if (mListener != nullptr) {
        mListener->OnObjectRemoved(mItems[index].object.get());
    }
    // The listener hears of the removal before deletion, so it can still use the pointer.
    mItems[index].object.reset();
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
    if (mItems.empty() && mListener != nullptr) {
        mListener->OnObjectsEmpty(this);
    }
}

void ObjectsManager::Draw() {
    for (const Item& item : mItems) {
        if (item.started) {
            item.object->Draw(1.0f);
        }
    }
}
