/*
 * Configures an OptionButton with wide pill shapes, its measures and a starting size, and supplies
 * its face through currentFace.
 */
#include "editor/widgets/ComplexityButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

ComplexityButton::ComplexityButton (const juce::String& buttonText)
    : OptionButton (buttonText,
                    { 62, 62.1f, 124, 62.1f, 0.42f },
                    WidgetAssets::shape (BinaryData::pill_wide_outline_svg, BinaryData::pill_wide_outline_svgSize),
                    WidgetAssets::shape (BinaryData::pill_wide_veil_svg, BinaryData::pill_wide_veil_svgSize)),
      faceImage (WidgetAssets::image (BinaryData::face_pill_wide_png, BinaryData::face_pill_wide_pngSize))
{
    setSize (85, 35);
}

ComplexityButton::~ComplexityButton() = default;

// One face serves both states. It is returned by reference, so callers must not keep it beyond the
// button's life.
const juce::Image& ComplexityButton::currentFace() const
{
    return faceImage;
}
