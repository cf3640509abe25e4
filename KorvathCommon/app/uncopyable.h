#pragma once
// The base of resource classes that own what a copy would share by accident (renderer textures and the
// like): neither copyable nor assignable.

class TUncopyable {
public:
    TUncopyable(const TUncopyable&) = delete;
    TUncopyable& operator=(const TUncopyable&) = delete;

protected:
    TUncopyable() = default;
    ~TUncopyable() = default;
};
