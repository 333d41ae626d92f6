/*
 * Gives the shared dropdown the text, sizes and pictures of the octave dropdown; its mouse
 * handling and painting are inherited.
 */
#include "editor/widgets/OctaveDropdownButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

// The values follow the field order of KeyDropdownButton::Look. The inset of 15 counts at both
// ends, so a width of 100 leaves 70 for text.
OctaveDropdownButton::OctaveDropdownButton()
    : KeyDropdownButton ("0",
                         { 61, 61.0f, 122, 61.0f, 0.48f, 15.0f, 0.17f, 2.0f },
                         { WidgetAssets::image (BinaryData::face_pill_wide_png, BinaryData::face_pill_wide_pngSize),
                           WidgetAssets::shape (BinaryData::dropdown_octave_outline_svg, BinaryData::dropdown_octave_outline_svgSize),
                           WidgetAssets::shape (BinaryData::pill_wide_veil_svg, BinaryData::pill_wide_veil_svgSize),
                           WidgetAssets::shape (BinaryData::grip_octave_svg, BinaryData::grip_octave_svgSize) })
{
}

OctaveDropdownButton::~OctaveDropdownButton() = default;
