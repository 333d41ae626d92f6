#pragma once

#include "editor/widgets/OptionButton.h"

/** An option button of the position group: a pill for "Any", a wide pill for "Onbeat"
    and "Offbeat". */
class PositionButton : public OptionButton
{
public:
    PositionButton (const juce::String& buttonText, bool isWide);
    ~PositionButton() override;

    bool wide;
    juce::Image faceImage;

private:
    const juce::Image& currentFace() const override;
};
