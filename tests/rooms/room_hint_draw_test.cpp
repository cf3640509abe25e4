// The rooms' hint sparkle reaches the screen: each rolling dot draws itself where it circles.

#include "graphics/graphics_fixture.h"
#include "rooms/room_hint_effects.h"

namespace {

class RollingDotTest : public GraphicsTest {};

TEST_F(RollingDotTest, ADotIsDrawnAtItsPlaceAtAThirdOfItsSize) {
    WriteSolidImage("textures/effect/adot_alpha.png", 20, 20, 0xFFFFFFFFu);
    // No radius: the dot stays on its centre.
    RollingParticle dot(0, 0, 16, 16, 0, 0.0f);
    dot.Update(0.0f);
    BeginCanvas({0, 0, 0, 255});
    dot.Draw(1.0f);
    // 6 x 6 pixels about the centre; the canvas around it untouched.
    ExpectPixels({{16, 16, {255, 255, 255, 255}},
                  {14, 14, {255, 255, 255, 255}},
                  {21, 21, {0, 0, 0, 255}},
                  {10, 16, {0, 0, 0, 255}}});
}

// The sparkle itself draws its dots: after its first update the dots of angle 0 and 360 degrees stand at
// (cx + r, cy + r); with the centre at (-34, -34) that is (16, 16), and the other four fall off the canvas.
TEST_F(RollingDotTest, TheSparkleDrawsItsDots) {
    WriteSolidImage("textures/effect/adot_alpha.png", 20, 20, 0xFFFFFFFFu);
    EffectHint hint(-34, -34, nullptr);
    hint.Update(0.0f);
    BeginCanvas({0, 0, 0, 255});
    hint.Draw(1.0f);
    ExpectPixels({{16, 16, {255, 255, 255, 255}},
                  {14, 14, {255, 255, 255, 255}},
                  {21, 21, {0, 0, 0, 255}},
                  {10, 16, {0, 0, 0, 255}}});
}

} // namespace
