#pragma once
// Degrees as data files write angles and radians as the engine turns them, in single precision.

inline constexpr float kRadiansPerDegree = 0.017453292f;
inline constexpr float kDegreesPerRadian = 57.2957763671875f;
