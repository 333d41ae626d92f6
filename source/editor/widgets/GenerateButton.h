#pragma once

#include "editor/HouseTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The large round GENERATE button. It is a plain juce::Button (its click goes to
    juce::Button::onClick) that draws itself in four states: normal, mouse over, mouse
    down (the ring turns orange) and disabled (ring and text at a quarter strength).
    The ring, veil and text are rendered at twice the size and drawn down.
*/
class GenerateButton : public juce::Button
{
public:
    GenerateButton();
    ~GenerateButton() override;

    /** Decodes the face, ring and veil compiled into the plug-in. */
    void loadAssets();

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image faceImage;
    std::unique_ptr<juce::Drawable> outline;
    std::unique_ptr<juce::Drawable> veil;

private:
    void paintText (juce::Graphics&, float w, float h, float strength) const;

    juce::SharedResourcePointer<HouseTypeface> houseTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenerateButton)
};
