#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain fill of one colour. A translucent one lets clicks through to whatever
    lies below it, while its children still receive theirs; an opaque one takes
    them. */
class ColouredRect : public juce::Component
{
public:
    explicit ColouredRect (juce::Colour fillColour);
    ~ColouredRect() override;

    void paint (juce::Graphics& g) override;

    const juce::Colour colour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColouredRect)
};
