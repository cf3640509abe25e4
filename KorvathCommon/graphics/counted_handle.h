#pragma once
// Strong handles of shared resources (textures and the like) that also admit weak copies.
// A handle holds the object and a use block: a CountedPtr of the use count (strong handles), whose own
// count is the number of handles, strong and weak, still referring to it. The object dies with its last
// strong handle; the block lives while any handle refers to it, so a weak copy can tell the object is gone.
// A weak copy is a handle of the same kind holding no use. Destroying or releasing one drops a use all the
// same, so it is let go of only once its object is gone (the texture cache, its only keeper, does so), and
// it is never copied: a copy would be strong.
// Not thread-safe: counts are plain ints.

#include "app/counted_ptr.h"

template <typename T> class CountedHandle {
public:
    CountedHandle() = default;
    // Wraps a new object: use count 1, block count 1. A null object gives an empty handle.
    explicit CountedHandle(T* object) {
        if (object != nullptr) {
            mObject = object;
            mBlock.Reset(new int(1));
        }
    }
    CountedHandle(const CountedHandle& other) : mObject(other.mObject), mBlock(other.mBlock) { AddUse(); }
    CountedHandle& operator=(const CountedHandle& other) {
        Assign(other);
        return *this;
    }
    ~CountedHandle() {
        Release();
        mBlock.Release();
    }

    // Shares other's object; a holder of the same object changes no count.
    void Assign(const CountedHandle& other) {
        if (other.mObject == mObject) {
            return;
        }
        Release();
        mObject = other.mObject;
        mBlock = other.mBlock;
        AddUse();
    }

    // Drops this holder's use: the last use deletes the object first, then this handle's block reference goes.
    void Release() {
        if (mObject == nullptr) {
            return;
        }
        T* object = mObject;
        mObject = nullptr;
        if (--*mBlock == 0) {
            delete object;
        }
        mBlock.Release();
    }

    void Reset() { Assign(CountedHandle()); }

    // Makes this empty handle a weak copy of a strong one: the object and one block reference, no use.
    void MakeWeakCopyOf(const CountedHandle& strong) {
        mObject = strong.mObject;
        mBlock = strong.mBlock;
    }

    // On a weak copy: a new strong handle while the object lives (a use count above 0), else an empty one.
    // The weak copy itself is not changed.
    CountedHandle Lock() const {
        CountedHandle strong;
        if (mBlock && *mBlock > 0) {
            strong.mObject = mObject;
            strong.mBlock = mBlock;
            ++*strong.mBlock;
        }
        return strong;
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    // Strong handles of the object; 0 when empty; on a weak copy of a gone object, 0 or less.
    int UseCount() const { return mObject != nullptr ? *mBlock : 0; }
    // Handles, strong and weak, that refer to the use count; 0 without a block.
    int BlockCount() const { return mBlock.UseCount(); }

private:
    void AddUse() {
        if (mObject != nullptr) {
            ++*mBlock;
        }
    }

    T* mObject = nullptr;
    CountedPtr<int> mBlock;
};
