/*
 * Checks how a UI box description loaded from XML turns its attributes into held field values,
 * which are compared as strings. Each case pairs a document with the fields expected after
 * loading, and ExpectBoxCases runs the list. The two logging tests also search the harness log for
 * the line that reports a clamped value. The cases cover the defaults shared by every box, how
 * rectangles, arithmetic and bad text are read, which style values override the box's own, and the
 * extra fields of window and panel types.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/harness.h"

#include "ui_fields.h"
#include "windows/ui_info_holder.h"

namespace {

using uitest::ExpectBoxCases;

using uitest::Doc;
// With no type the box reads as kind 17. Only the enter and down sounds have non-empty defaults,
// and create and allowmousereaction default to 1.
TEST(UIBaseBox, CommonAttributesAndTheirDefaults) {
    // A four-part rect overrides x and y, while a three-part one is ignored, so x is read and the
    // rest stay 0. Sums and differences are evaluated (100+20 gives 120, 50-8 gives 42), and
    // non-numeric text gives 0. An explicitly empty sound replaces its default, but an empty
    // create, valign or color falls back to the default. An eight-digit hex colour is read alpha
    // first: 80FF0000 gives alpha 0x80 = 128 and red 0xFF = 255, printed red.green.blue.alpha as
    // 255.0.0.128.
    ExpectBoxCases({
        {Doc(R"(<object name="b"/>)"),
         {{"kind", "17"},
          {"x", "0"},
          {"y", "0"},
          {"w", "0"},
          {"h", "0"},
          {"id", "0"},
          {"color", "0.0.0.0"},
          {"valign", "-1"},
          {"halign", "-1"},
          {"style", ""},
          {"param", ""},
          {"float_param", "0"},
          {"soundmouseenter", "btnmouseenter"},
          {"soundmouseleave", ""},
          {"soundmousedown", "btnmousedown"},
          {"create", "1"},
          {"allowmousereaction", "1"}}},
        {Doc(R"(<object name="b" rect="10.20.300.40" x="5" y="6"/>)"),
         {{"x", "10"}, {"y", "20"}, {"w", "300"}, {"h", "40"}}},
        {Doc(R"(<object name="b" rect="10.20.300" x="5"/>)"), {{"x", "5"}, {"y", "0"}, {"w", "0"}, {"h", "0"}}},
        {Doc(R"(<object name="b" x="100+20" y="50-8" w="7" h="abc"/>)"),
         {{"x", "120"}, {"y", "42"}, {"w", "7"}, {"h", "0"}}},
        {Doc(R"(<object name="b" soundmouseenter="" soundmouseleave="leave" soundmousedown="press"/>)"),
         {{"soundmouseenter", ""}, {"soundmouseleave", "leave"}, {"soundmousedown", "press"}}},
        {Doc(R"(<object name="b" create="yes" allowmousereaction="true" valign="top" halign="2"/>)"),
         {{"create", "0"}, {"allowmousereaction", "1"}, {"valign", "0"}, {"halign", "2"}}},
        {Doc(R"(<object name="b" create="" valign="" color=""/>)"),
         {{"create", "1"}, {"valign", "-1"}, {"color", "0.0.0.0"}}},
        {Doc(R"(<object name="b" color="255.0.0.255" id="7" param="next" float_param="2.5" style="s"/>)"),
         {{"color", "255.0.0.255"}, {"id", "7"}, {"param", "next"}, {"float_param", "2.5"}, {"style", "s"}}},
        {Doc(R"(<object name="b" color="80FF0000"/>)"), {{"color", "255.0.0.128"}}},
    });
}

// A rectangle beyond the bound is held where the box takes it; an incomplete one is not taken, so its
// numbers are neither held nor logged.
TEST(UIBaseBox, HoldsOnlyAWholeRect) {
    struct Case {
        const char* object;
        const char* x;
        bool held;
    };
    // The four-part rect takes its oversized x, which is held and logged. The two-part rect is
    // skipped, so x comes from the x attribute and nothing is logged.
    const Case cases[] = {
        {R"(<object name="b" rect="9999999999.5.6.7" x="3"/>)", "536870912", true},
        {R"(<object name="b" rect="9999999999.5" x="3"/>)", "3", false},
    };
    for (const Case& c : cases) {
        // Snapshot of the log length, so the search below sees only lines written by this case's
        // load.
        const size_t linesBefore = harness::LogLines().size();
        // A fresh holder per case keeps one case's object b from affecting the next.
        TUIInfoHolder holder;
        uitest::LoadText(holder, Doc(c.object));
        EXPECT_EQ(uitest::FieldOf(holder, "b", "x"), c.x) << c.object;
        const std::vector<std::string> lines = harness::LogLines();
        // The log shows the parsed value as 2147483647 before it is held, so this exact text marks
        // a clamp of this rect.
        const bool held = std::find(lines.begin() + static_cast<long>(linesBefore), lines.end(),
                                    "ui object b: rect 2147483647 held at 536870912") != lines.end();
        EXPECT_EQ(held, c.held) << c.object;
    }
}

// An attribute that sets two fields gives both the same held value, with one log line.
TEST(UIBaseBox, AValueThatSetsTwoFieldsIsHeldWithOneLine) {
    struct Case {
        uitest::FieldCase box;
        const char* line;
    };
    // Flywindow x sets both x and restx. With a rect present, y comes from the rect (2) while
    // resty still takes the clamped y attribute. The regenerbutton2 time is printed with six
    // significant digits, so 1e30 shows as 1e+30 and is held as 5.36871e+08. On tutorialwindow, w2
    // sets w1 as well.
    const Case cases[] = {
        {{Doc(R"(<object name="b" type="flywindow" x="9999999999"/>)"), {{"x", "536870912"}, {"restx", "536870912"}}},
         "ui object b: x 2147483647 held at 536870912"},
        {{Doc(R"(<object name="b" type="flywindow" rect="1.2.3.4" y="-9999999999"/>)"),
          {{"y", "2"}, {"resty", "-536870912"}}},
         "ui object b: y -2147483648 held at -536870912"},
        {{Doc(R"(<object name="b" type="regenerbutton2" time1="1e30"/>)"),
          {{"time1", "5.36871e+08"}, {"time2", "5.36871e+08"}}},
         "ui object b: time1 1e+30 held at 5.36871e+08"},
        {{Doc(R"(<object name="b" type="tutorialwindow" w2="9999999999"/>)"),
          {{"w1", "536870912"}, {"w2", "536870912"}}},
         "ui object b: w2 2147483647 held at 536870912"},
    };
    for (const Case& c : cases) {
        const size_t linesBefore = harness::LogLines().size();
        uitest::ExpectBoxCases({c.box});
        const std::vector<std::string> lines = harness::LogLines();
        // Requiring exactly one match fails both when the clamp goes unlogged and when each of the
        // two fields logs it separately.
        EXPECT_EQ(std::count(lines.begin() + static_cast<long>(linesBefore), lines.end(), c.line), 1) << c.box.xml;
    }
}

// A box's own size wins over its style's; the style's alignments, colour and sounds win where set.
TEST(UIBaseBox, TakesTheCommonStyleValues) {
    // The style wide sets size, vertical alignment, colour and two sounds. The style bare sets
    // nothing, so boxes using it keep their own or default values.
    const std::string styles = R"(<style name="wide" w="80" h="30" valign="2" color="0.0.255.255"
        soundmouseenter="ping" soundmousedown="clack"/><style name="bare"/>)";
    // The box's own w of 50 beats the style's 80, while h comes from the style. The style's valign
    // 2 and colour replace the box's own, but halign, which wide lacks, stays the box's. A missing
    // style name leaves the box's attributes in place and the rest at their defaults.
    ExpectBoxCases({
        {Doc(styles + R"(<object name="b" style="wide" w="50"/>)"), {{"w", "50"}, {"h", "30"}}},
        {Doc(styles + R"(<object name="b" style="wide"/>)"), {{"w", "80"}, {"h", "30"}}},
        {Doc(styles + R"(<object name="b" style="wide" valign="1" halign="1"/>)"), {{"valign", "2"}, {"halign", "1"}}},
        {Doc(styles + R"(<object name="b" style="bare" valign="1" color="255.0.0.255"/>)"),
         {{"valign", "1"}, {"color", "255.0.0.255"}, {"w", "0"}}},
        {Doc(styles + R"(<object name="b" style="wide" color="255.0.0.255"/>)"), {{"color", "0.0.255.255"}}},
        {Doc(styles + R"(<object name="b" style="wide" soundmouseleave="out"/>)"),
         {{"soundmouseenter", "ping"}, {"soundmouseleave", "out"}, {"soundmousedown", "clack"}}},
        {Doc(styles + R"(<object name="b" style="bare"/>)"),
         {{"soundmouseenter", "btnmouseenter"}, {"soundmousedown", "btnmousedown"}}},
        {Doc(styles + R"(<object name="b" style="missing" w="3"/>)"), {{"w", "3"}, {"valign", "-1"}}},
    });
}

// The window type is kind 12 with fade, image and alphatime. The flywindow type is kind 13 and
// keeps a separate restx and resty defaulting to -1, beside x1, y1, x2, y2, time, stay and two
// sounds that both default to flywindow.
TEST(UIBaseBox, WindowDescriptions) {
    ExpectBoxCases({
        {Doc(R"(<object name="b" type="window"/>)"),
         {{"kind", "12"}, {"fade", "0"}, {"image", ""}, {"alphatime", "0"}}},
        {Doc(R"(<object name="b" type="window" fade="1" image="ui/back" alphatime="0.3" x="683"/>)"),
         {{"fade", "1"}, {"image", "ui/back"}, {"alphatime", "0.3"}, {"x", "683"}}},
        {Doc(R"(<object name="b" type="flywindow"/>)"),
         {{"kind", "13"},
          {"x", "0"},
          {"restx", "-1"},
          {"resty", "-1"},
          {"x1", "0"},
          {"y2", "0"},
          {"time", "0"},
          {"stay", "0"},
          {"flyinsound", "flywindow"},
          {"flyoutsound", "flywindow"},
          {"fade", "0"}}},
        {Doc(R"(<object name="b" type="flywindow" x="300" y="200" x1="1" y1="2" x2="3" y2="4" time="1.5"
             stay="-1" flyinsound="whoosh" flyoutsound="" fade="1"/>)"),
         {{"x", "300"},
          {"restx", "300"},
          {"y", "200"},
          {"resty", "200"},
          {"x1", "1"},
          {"y1", "2"},
          {"x2", "3"},
          {"y2", "4"},
          {"time", "1.5"},
          {"stay", "-1"},
          {"flyinsound", "whoosh"},
          {"flyoutsound", ""},
          {"fade", "1"}}},
        // An empty "x" reads as the default both times: 0 for the rectangle, the centre for the rest.
        // Text that is no number reads as 0 both times.
        {Doc(R"(<object name="b" type="flywindow" x="" y="abc"/>)"),
         {{"x", "0"}, {"restx", "-1"}, {"y", "0"}, {"resty", "0"}}},
        // The rectangle takes "rect"; the rest position still reads "x" and "y".
        {Doc(R"(<object name="b" type="flywindow" rect="10.20.30.40" x="99"/>)"),
         {{"x", "10"}, {"restx", "99"}, {"resty", "-1"}}},
    });
}

// The listbox type is kind 4, with time defaulting to 1. The toolholder type is kind 5, with
// uptime 0.25 and hidetime 1.5 by default. The hintbox, backbox, taskbox and rect types all read
// as kind 17 yet still take the fields given, and create="false" gives 0.
TEST(UIBaseBox, PanelDescriptions) {
    ExpectBoxCases({
        {Doc(R"(<object name="b" type="listbox"/>)"),
         {{"kind", "4"}, {"rows", "0"}, {"cols", "0"}, {"tx", "0"}, {"ty", "0"}, {"time", "1"}, {"font", ""}}},
        {Doc(R"(<object name="b" type="listbox" rows="3" cols="2" tx="5" ty="6" time="0.5" font="small"/>)"),
         {{"rows", "3"}, {"cols", "2"}, {"tx", "5"}, {"ty", "6"}, {"time", "0.5"}, {"font", "small"}}},
        {Doc(R"(<object name="b" type="toolholder"/>)"),
         {{"kind", "5"}, {"slotcount", "0"}, {"activebox", "0.0.0.0"}, {"uptime", "0.25"}, {"hidetime", "1.5"}}},
        {Doc(R"(<object name="b" type="toolholder" slotcount="6" offy="4" cellw="64" cellh="70" maxy="500"
             activebox="1.2.3.4" uptime="1" hidetime="2" font="tools"/>)"),
         {{"slotcount", "6"},
          {"offy", "4"},
          {"cellw", "64"},
          {"cellh", "70"},
          {"maxy", "500"},
          {"activebox", "1.2.3.4"},
          {"uptime", "1"},
          {"hidetime", "2"},
          {"font", "tools"}}},
        // A short "activebox" sets only its leading fields.
        {Doc(R"(<object name="b" type="toolholder" activebox="7.8"/>)"), {{"activebox", "7.8.0.0"}}},
        {Doc(R"(<object name="b" type="hintbox" tx="3" ty="4" font="hint"/>)"),
         {{"kind", "17"}, {"tx", "3"}, {"ty", "4"}, {"font", "hint"}}},
        {Doc(R"(<object name="b" type="backbox" image="ui/panel" x="9"/>)"),
         {{"kind", "17"}, {"image", "ui/panel"}, {"x", "9"}}},
        {Doc(R"(<object name="b" type="taskbox" font="task"/>)"), {{"kind", "17"}, {"font", "task"}}},
        {Doc(R"(<object name="b" type="rect" create="false" id="3"/>)"), {{"kind", "17"}, {"create", "0"}}},
    });
}

} // namespace
