#pragma once

#include "editor/widgets/OptionButton.h"

/** An option button of the complexity group ("Any", "Low", "High"): a wide pill. */
class ComplexityButton : public OptionButton
{
public:
    explicit ComplexityButton (const juce::String& buttonText);
    ~ComplexityButton() override;

    juce::Image faceImage;

private:
    const juce::Image& currentFace() const override;
};
