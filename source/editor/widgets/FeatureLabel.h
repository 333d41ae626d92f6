#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A one-line caption: white when lit, grey when not, or a colour of its own. It is
    rendered at twice its size and drawn down, so that small text stays crisp. While
    `clickable` it lights up under the mouse and a press calls `onClick`.
*/
class FeatureLabel : public juce::Component
{
public:
    FeatureLabel (const juce::String& caption, const juce::Font& captionFont, juce::Justification placement);
    ~FeatureLabel() override;

    /** Shows the label in `colour` from now on (unless hovered while clickable). */
    void setColour (juce::Colour colour);

    /** Lights the label or not; repaints only on a change. */
    void setActive (bool shouldBeActive);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    juce::String text;
    juce::Font font;
    juce::Justification justification;
    bool active = false;
    bool hasCustomColour = false;
    juce::Colour customColour;
    bool clickable = false;
    bool hovered = false;

private:
    juce::Colour currentColour() const;
    void setHovered (bool isHovered);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeatureLabel)
};
