// The timed effects of the game screen: when a caption ends its hold and fades, when a ring or a mistake
// mark is finished, and that each restarts at the end of its run, drawing its random values anew.

#include <cstdlib>
#include <vector>

#include "board/board_effects.h"
#include "graphics/graphics_fixture.h"
#include "graphics/random15.h"

namespace {

constexpr float kStep = 0.05f;

struct CaptionTimes : EffectGoListener {
    void OnEffectGoHoldEnd(EffectGo*) override { holdEnd = now; }
    void OnEffectGoFinished(EffectGo*) override { finished = now; }
    float now = 0;
    float holdEnd = -1;
    float finished = -1;
};

class BoardEffectsTest : public GraphicsTest {};

TEST_F(BoardEffectsTest, ACaptionHoldsForItsHoldOrOneSecondThenFades) {
    struct Case {
        float hold;
        float holdEnd; // seconds from the start
    };
    // The controller's hold of 0.5 s ends at the caption's 1.0 s mark; a hold over 1.0 s goes straight on
    // to fading at the next update.
    const Case cases[] = {{0.5f, 1.0f}, {2.0f, 2.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        CaptionTimes times;
        EffectGo caption("textures/loc/levelcompletetext", 100, 100, c.hold, &times, 1, 1.5f);
        bool finished = false;
        while (!finished && times.now < 10.0f) {
            times.now += kStep;
            finished = caption.Update(kStep);
        }
        // Within a step or two: the times add up in steps of 0.05 s.
        EXPECT_NEAR(times.holdEnd, c.holdEnd, kStep * 2.5f);
        EXPECT_NEAR(times.finished - times.holdEnd, 1.5f, kStep * 2.5f) << "the fade";
    }
}

// Seconds until the effect reports finished, or -1 within the limit.
float SecondsToFinish(DrawObject& effect, float limit) {
    for (float t = kStep; t < limit; t += kStep) {
        if (effect.Update(kStep)) {
            return t;
        }
    }
    return -1;
}

TEST_F(BoardEffectsTest, ARingIsFinishedAtItsRunLimitAndMinusOneNeverFinishes) {
    struct Case {
        int limit;
        float atLeast; // runs of 0.7 to 0.8 s
        float atMost;
    };
    const Case cases[] = {{1, 0.7f, 0.85f}, {2, 1.4f, 1.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        EffectChange3One ring(50, 50, 5, -5, 2.0f, 0.7f);
        ring.mRunLimit = c.limit;
        const float seconds = SecondsToFinish(ring, 5.0f);
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
    }
    EffectChange3One endless(50, 50, 5, -5, 2.0f, 0.7f);
    endless.mRunLimit = -1;
    EXPECT_EQ(SecondsToFinish(endless, 20.0f), -1);
}

TEST_F(BoardEffectsTest, RingsAndMistakeMarksRestartAtTheEndOfTheirLastRunToo) {
    struct Case {
        const char* name;
        int draws; // random draws of one start
        bool ring;
    };
    // A ring draws its colour, its start scale and its time; a mark only its time.
    const Case cases[] = {{"ring", 3, true}, {"mistake mark", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::srand(1234);
        std::vector<int> expected;
        for (int i = 0; i < 2 * c.draws + 3; ++i) {
            expected.push_back(Rand15());
        }

        std::srand(1234);
        if (c.ring) {
            EffectChange3One ring(50, 50, 5, -5, 2.0f, 0.7f);
            ASSERT_GT(SecondsToFinish(ring, 5.0f), 0);
        } else {
            EffectOneBomb mark("textures/items/mistake", 50, 50, 1.0f, 1.0f, 1.5f, 1.0f);
            ASSERT_GT(SecondsToFinish(mark, 5.0f), 0);
        }
        // The start and the restart have drawn theirs: the next draws follow on from both.
        const std::vector<int> next = {Rand15(), Rand15(), Rand15()};
        EXPECT_EQ(next, std::vector<int>(expected.end() - 3, expected.end()));
    }
}

} // namespace
