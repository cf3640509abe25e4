/*
 * Checks the clamping helpers that hold numbers read from data files inside a range: whole
 * numbers, floats including infinities and not-a-number, and XML attributes read through them. A
 * value outside its range is expected to come back at the nearer bound and leave one log line
 * naming the source, the field, the value and the bound. A value inside its range leaves no line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/data_bounds.h"
#include "harness/harness.h"

namespace {

using harness::LogContains;
using harness::LogLines;

TEST(DataBounds, ValuesOutsideAreHeldAtTheNearerBoundWithALogLine) {
    const struct {
        long long value;
        int expected;
        const char* line;
    } cases[] = {
        {5, 5, nullptr},
        {0, 0, nullptr},
        {100, 100, nullptr},
        {-1, 0, "clouds sky: count -1 held at 0"},
        {2000000000, 100, "clouds sky: count 2000000000 held at 100"},
        {-2147483648LL, 0, "clouds sky: count -2147483648 held at 0"},
    };
    for (const auto& c : cases) {
        // The log keeps every line written so far, so the count is taken before each call; a value
        // inside the range must leave it unchanged.
        const size_t before = LogLines().size();
        EXPECT_EQ(HoldInt(c.value, 0, 100, "clouds sky", "count"), c.expected) << c.value;
        if (c.line == nullptr) {
            EXPECT_EQ(LogLines().size(), before) << c.value;
        } else {
            EXPECT_TRUE(LogContains(c.line)) << c.line;
        }
    }
}

TEST(DataBounds, FloatsAreFiniteAndInsideTheirRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        double value;
        float expected;
    } cases[] = {
        {1.5, 1.5f}, {1e30, 10.0f}, {-1e30, -10.0f}, {inf, 10.0f}, {-inf, -10.0f}, {std::nan(""), 0.0f},
    };
    for (const auto& c : cases) {
        // 1e30 and the infinities land on 10 or -10, and not a number lands on 0 here because 0
        // lies inside -10..10.
        EXPECT_EQ(HoldFloat(c.value, -10.0f, 10.0f, "particles p", "speed"), c.expected) << c.value;
    }
    // With 0 outside the range, not a number goes to the bound nearest to it.
    EXPECT_EQ(HoldFloat(std::nan(""), 2.0f, 10.0f, "particles p", "speed"), 2.0f);
    EXPECT_TRUE(LogContains("particles p: speed nan held at 2"));
}

TEST(DataBounds, XmlReadersHoldOnlyWhatTheFileGives) {
    TiXmlDocument document;
    document.Parse(R"(<a changes="2000000000" x="1e30" ok="7"/>)", nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* e = document.RootElement();
    EXPECT_EQ(ReadXmlIntWithin(e, "changes", 1, 0, 10000, "random fx"), 10000);
    EXPECT_TRUE(LogContains("random fx: changes 2000000000 held at 10000"));
    EXPECT_EQ(ReadXmlIntWithin(e, "ok", 1, 0, 10000, "random fx"), 7);
    // A missing attribute gives the default as it stands.
    EXPECT_EQ(ReadXmlIntWithin(e, "missing", -5, 0, 10000, "random fx"), -5);
    EXPECT_EQ(ReadXmlFloatWithin(e, "x", 0.0f, -536870912.0f, 536870912.0f, "clouds sky"), 536870912.0f);
}

} // namespace
