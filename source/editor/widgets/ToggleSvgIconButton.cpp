/*
 * Adds an on state to SvgIconButton by choosing between two sets of three colours; the base class
 * still tracks the mouse and paints.
 */
#include "editor/widgets/ToggleSvgIconButton.h"

ToggleSvgIconButton::ToggleSvgIconButton (const void* svgData, size_t svgSize)
    : SvgIconButton (svgData, svgSize)
{
}

ToggleSvgIconButton::~ToggleSvgIconButton() = default;

void ToggleSvgIconButton::setToggledColours (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown)
{
    toggledNormalColour = normal;
    toggledHoverColour = hover;
    toggledPressedColour = pressedDown;
    repaint();
}

void ToggleSvgIconButton::setToggled (bool shouldBeOn)
{
    if (toggled != shouldBeOn)
    {
        toggled = shouldBeOn;
        repaint();
    }
}

// The on state picks the set and the mouse picks within it: on and hovered gives
// toggledHoverColour, off and pressed gives pressedColour.
juce::Colour ToggleSvgIconButton::currentColour() const
{
    return toggled ? pick (toggledNormalColour, toggledHoverColour, toggledPressedColour)
                   : pick (normalColour, hoverColour, pressedColour);
}

float ToggleSvgIconButton::imageScale() const
{
    return 2.0f;
}
