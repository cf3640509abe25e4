#pragma once
// How far apart two colours look: the CIE 1976 difference of their L*a*b* values, and the mean colour of
// an image as it reads from a distance.

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace colourtest {

struct TLab {
    double l = 0;
    double a = 0;
    double b = 0;
};

struct TRgbMean {
    double r = 0;
    double g = 0;
    double b = 0;
};

// sRGB (0..255) to CIE L*a*b* under the D65 white.
inline TLab ToLab(double r, double g, double b) {
    auto linear = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double lr = linear(r);
    const double lg = linear(g);
    const double lb = linear(b);
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

inline TLab ToLab(const TRgbMean& rgb) {
    return ToLab(rgb.r, rgb.g, rgb.b);
}

inline double DeltaE(const TLab& p, const TLab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// The mean colour of the image's visible pixels (alpha above 0): what a cell reads as from a distance.
// The mean over the image's visible pixels; with a size, only over that square from its top-left corner.
inline bool MeanRgb(const std::string& file, TRgbMean& mean, int size = 0) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (image == nullptr) {
        return false;
    }
    double sum[3] = {0, 0, 0};
    long count = 0;
    const int w = size > 0 ? std::min(size, image->w) : image->w;
    const int h = size > 0 ? std::min(size, image->h) : image->h;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row + x * 4;
            if (p[3] == 0) {
                continue;
            }
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
        }
    }
    SDL_FreeSurface(image);
    if (count == 0) {
        return false;
    }
    mean = {sum[0] / count, sum[1] / count, sum[2] / count};
    return true;
}

inline bool MeanColour(const std::string& file, TLab& mean, int size = 0) {
    TRgbMean rgb;
    if (!MeanRgb(file, rgb, size)) {
        return false;
    }
    mean = ToLab(rgb);
    return true;
}

// The least difference allowed. About 2.3 is the smallest difference seen side by side in flat colour;
// small cells seen at a glance, among many, need about ten times that. The closest pair of the board's
// own colours (brown and grey) is about 34 apart, and the fault this guards against, white paint on the
// old cream empty cell, was about 13: 25 fails the one and keeps a margin under the other.
constexpr double kLeastDifference = 25.0;

} // namespace colourtest
