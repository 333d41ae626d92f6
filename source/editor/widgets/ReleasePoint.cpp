/*
 * Finds whether a point hits a component by asking its top-level component what lies frontmost
 * there, after the cheaper bounds and hitTest checks.
 */
#include "editor/widgets/ReleasePoint.h"

bool ReleasePoint::liesOver (juce::Component& component, juce::Point<int> position)
{
    if (! component.getLocalBounds().contains (position) || ! component.hitTest (position.x, position.y))
        return false;

    auto* top = component.getTopLevelComponent();
    auto* found = top->getComponentAt (top->getLocalPoint (&component, position));

    // `found` is null when nothing takes the point; isParentOf then answers false.
    return found == &component || component.isParentOf (found);
}
