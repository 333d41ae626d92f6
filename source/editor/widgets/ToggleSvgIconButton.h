#pragma once

#include "editor/widgets/SvgIconButton.h"

/** An icon button with an on state and a second set of colours for it: the heart that
    shows whether the current bass line is in the library. A click does not change the
    state; only its owner does, with setToggled. */
class ToggleSvgIconButton : public SvgIconButton
{
public:
    ToggleSvgIconButton (const void* svgData, size_t svgSize);
    ~ToggleSvgIconButton() override;

    /** The icon's colours while on, as setColours gives them for while off. */
    void setToggledColours (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown);

    /** Turns the button on or off; repaints only on a change. */
    void setToggled (bool shouldBeOn);

    bool toggled = false;
    juce::Colour toggledNormalColour;
    juce::Colour toggledHoverColour;
    juce::Colour toggledPressedColour;

private:
    juce::Colour currentColour() const override;
    float imageScale() const override;
};
