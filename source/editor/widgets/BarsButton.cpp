/*
 * Configures an OptionButton with a ring and a disc, its measures and a starting size, and holds
 * two faces to choose from.
 */
#include "editor/widgets/BarsButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

BarsButton::BarsButton (const juce::String& buttonText)
    : OptionButton (buttonText,
                    { 21, 21.7f, 50, 25.0f, 0.42f },
                    WidgetAssets::shape (BinaryData::ring_svg, BinaryData::ring_svgSize),
                    WidgetAssets::shape (BinaryData::disc_svg, BinaryData::disc_svgSize)),
      faceOffImage (WidgetAssets::image (BinaryData::face_disc_shaded_png, BinaryData::face_disc_shaded_pngSize)),
      faceOnImage (WidgetAssets::image (BinaryData::face_disc_even_png, BinaryData::face_disc_even_pngSize))
{
    setSize (21, 21);
}

BarsButton::~BarsButton() = default;

// Reads the toggle state at each call, so a change of state shows at the next paint without any
// image being reloaded.
const juce::Image& BarsButton::currentFace() const
{
    return toggled ? faceOnImage : faceOffImage;
}
