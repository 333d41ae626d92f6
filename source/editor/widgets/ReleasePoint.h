#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether the mouse was released over a button. */
class ReleasePoint
{
public:
    /** True when `position` (in the component's own space) lies inside `component`
        and nothing else of its window covers it there; a point over one of its children
        counts as inside. This is juce::Component::reallyContains without its question
        to the native window, which a window that is not on the desktop (as in a
        headless test) always answers no. */
    static bool liesOver (juce::Component& component, juce::Point<int> position);
};
