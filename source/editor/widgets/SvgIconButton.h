#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** What the two icon buttons share: a one-colour SVG icon, drawn in black in its file,
    shown in the colour of the moment (pressed, else hovered, else normal), rendered
    oversampled into an off-screen image and drawn down smoothly. A release inside the
    button calls `onClick`; the button changes nothing by itself.
*/
class SvgIconButton : public juce::Component, public juce::TooltipClient
{
public:
    ~SvgIconButton() override;

    /** The icon's colours while not pressed or hovered, while hovered and while pressed. */
    void setColours (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown);

    juce::String getTooltip() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    std::unique_ptr<juce::Drawable> drawable;
    bool pressed = false;
    bool hovered = false;
    juce::String tooltip;
    juce::Colour normalColour;
    juce::Colour hoverColour;
    juce::Colour pressedColour;

protected:
    /** The icon from its SVG data; none without data or when it does not parse. */
    SvgIconButton (const void* svgData, size_t svgSize);

    /** Of the three colours given, the one that fits the mouse now. */
    juce::Colour pick (juce::Colour normal, juce::Colour hover, juce::Colour pressedDown) const;

    virtual juce::Colour currentColour() const = 0;

    /** How many times the button's size the off-screen image is. */
    virtual float imageScale() const = 0;

private:
    void setFlag (bool& flag, bool value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvgIconButton)
};
