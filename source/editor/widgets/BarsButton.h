#pragma once

#include "editor/widgets/OptionButton.h"

/** An option button of the bars group ("1", "2", "4", "8"): a disc, shaded while off
    and even while on. */
class BarsButton : public OptionButton
{
public:
    explicit BarsButton (const juce::String& buttonText);
    ~BarsButton() override;

    juce::Image faceOffImage;
    juce::Image faceOnImage;

private:
    const juce::Image& currentFace() const override;
};
