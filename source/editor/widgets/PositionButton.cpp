/*
 * Sets up a pill-shaped option button in one of two sizes; clicks, grouping and painting come from
 * OptionButton. The constructor picks outline, veil, face and measurements by the same isWide
 * flag, so they stay matched, and currentFace gives the base class one face whatever the state.
 */
#include "editor/widgets/PositionButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

namespace
{
std::unique_ptr<juce::Drawable> outlineFor (bool wide)
{
    return wide ? WidgetAssets::shape (BinaryData::pill_wide_outline_svg, BinaryData::pill_wide_outline_svgSize)
                : WidgetAssets::shape (BinaryData::pill_outline_svg, BinaryData::pill_outline_svgSize);
}

std::unique_ptr<juce::Drawable> veilFor (bool wide)
{
    return wide ? WidgetAssets::shape (BinaryData::pill_wide_veil_svg, BinaryData::pill_wide_veil_svgSize)
                : WidgetAssets::shape (BinaryData::pill_veil_svg, BinaryData::pill_veil_svgSize);
}
} // namespace

// The base class arguments are evaluated before `wide` is initialised, so they must read the
// parameter isWide. Text is 0.48 * 35 = 16.8 high. The veil image has twice the side of the
// outline image (124 against 62), yet both go into the same 62.1 square.
PositionButton::PositionButton (const juce::String& buttonText, bool isWide)
    : OptionButton (buttonText,
                    isWide ? Look { 62, 62.1f, 124, 62.1f, 0.48f } : Look { 54, 54.1f, 108, 54.1f, 0.48f },
                    outlineFor (isWide),
                    veilFor (isWide)),
      wide (isWide),
      faceImage (isWide ? WidgetAssets::image (BinaryData::face_pill_wide_png, BinaryData::face_pill_wide_pngSize)
                        : WidgetAssets::image (BinaryData::face_pill_png, BinaryData::face_pill_pngSize))
{
    setSize (isWide ? 85 : 75, 35);
}

PositionButton::~PositionButton() = default;

const juce::Image& PositionButton::currentFace() const
{
    return faceImage;
}
