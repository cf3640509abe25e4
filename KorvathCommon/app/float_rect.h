#pragma once
// A point and a rectangle in fractional pixels: where a draw goes and what it covers, for the frame's clear as
// much as for the copy.

struct TFloatPoint {
    float x = 0;
    float y = 0;
};

struct TFloatRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};
