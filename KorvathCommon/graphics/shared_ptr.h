#pragma once
// A shared pointer that keeps no count beside the pointer: every live object of type T is registered in
// one process-wide map from object to its number of holders. Objects die through their virtual destructor.
// Not thread-safe.

#include <cassert>
#include <map>

template <typename T> class SharedPtr {
public:
    SharedPtr() = default;
    explicit SharedPtr(T* object) : mObject(object) { AddRef(mObject); }
    SharedPtr(const SharedPtr& other) : mObject(other.mObject) { AddRef(mObject); }
    SharedPtr& operator=(const SharedPtr& other) {
        // Taking the new reference first keeps an object alive when it is assigned to its own holder.
        T* previous = mObject;
        mObject = other.mObject;
        AddRef(mObject);
        Release(previous);
        return *this;
    }
    ~SharedPtr() { Release(mObject); }

    void Reset() { *this = SharedPtr(); }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    // Holders of an object; 0 when it is not registered.
    static int RefCount(const T* object) {
        auto it = mAllPtrs.find(const_cast<T*>(object));
        return it == mAllPtrs.end() ? 0 : it->second;
    }

    // Every object held by a SharedPtr of this type, with its number of holders.
    static inline std::map<T*, int> mAllPtrs;

private:
    static void AddRef(T* object) {
        if (object != nullptr) {
            ++mAllPtrs[object];
        }
    }

    // Only a pointer that never went through AddRef fails these, a programming error. Crash reports know
    // them as lines 102 and 103 of SharedPtr, wherever this header sits.
    static void Check(bool holds, const char* check, unsigned line) {
#ifndef NDEBUG
        if (!holds) {
            __assert_fail(check, "SharedPtr", line, __PRETTY_FUNCTION__);
        }
#else
        static_cast<void>(holds);
        static_cast<void>(check);
        static_cast<void>(line);
#endif
    }

    // The entry goes before the destructor runs, so a destructor that makes or drops other holders of
    // this type sees a consistent map.
    static void Release(T* object) {
        if (object == nullptr) {
            return;
        }
        auto it = mAllPtrs.find(object);
        Check(it != mAllPtrs.end(), "it != mAllPtrs.end()", 102);
        Check(it->second > 0, "it->second > 0", 103);
        if (--it->second > 0) {
            return;
        }
        mAllPtrs.erase(it);
        delete object;
    }

    T* mObject = nullptr;
};
