#pragma once

#include "editor/widgets/OptionButton.h"

/** An option button of the algorithm group ("Riff", "Flat"): a pill. */
class AlgorithmButton : public OptionButton
{
public:
    explicit AlgorithmButton (const juce::String& buttonText);
    ~AlgorithmButton() override;

    juce::Image faceImage;

private:
    const juce::Image& currentFace() const override;
};
