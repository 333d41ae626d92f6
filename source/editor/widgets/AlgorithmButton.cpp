/*
 * Configures an OptionButton with pill shapes, its measures and a starting size, and supplies its
 * face through currentFace.
 */
#include "editor/widgets/AlgorithmButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

AlgorithmButton::AlgorithmButton (const juce::String& buttonText)
    : OptionButton (buttonText,
                    { 55, 55.0f, 110, 55.0f, 0.42f },
                    WidgetAssets::shape (BinaryData::pill_outline_svg, BinaryData::pill_outline_svgSize),
                    WidgetAssets::shape (BinaryData::pill_veil_svg, BinaryData::pill_veil_svgSize)),
      faceImage (WidgetAssets::image (BinaryData::face_pill_png, BinaryData::face_pill_pngSize))
{
    setSize (75, 35);
}

AlgorithmButton::~AlgorithmButton() = default;

// The same face serves on and off. The reference is to a member, so it is valid only while the
// button lives.
const juce::Image& AlgorithmButton::currentFace() const
{
    return faceImage;
}
