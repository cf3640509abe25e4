#pragma once
// A 100 x 40 tutorial panel: the first text over its top half, the second text and the skip button
// (30 x 20) under it.

namespace windowstest {

inline const char* const kTutorialPanelFile = R"(
    <object name="window" type="flywindow" w="100" h="40" x="150" y="100" x1="150" y1="100" x2="150" y2="100"
            time="0.5" stay="-1"/>
    <object name="tutorialtext1" type="imagetext" font="tiny" x="0" y="0" w="100" h="20"/>
    <object name="tutorialtext2" type="imagetext" font="tiny" x="0" y="20" w="60" h="20"/>
    <object name="skiptutorial" type="button" id="1" x="70" y="20" w="30" h="20"/>)";

} // namespace windowstest
