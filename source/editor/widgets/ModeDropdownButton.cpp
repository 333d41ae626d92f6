/*
 * Gives the shared dropdown the text, sizes and pictures of the mode dropdown; its mouse handling
 * and painting are inherited.
 */
#include "editor/widgets/ModeDropdownButton.h"

#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

// The values follow the field order of KeyDropdownButton::Look. The text is 0.42 of the height,
// 16.8 at a height of 40.
ModeDropdownButton::ModeDropdownButton()
    : KeyDropdownButton ("Major",
                         { 53, 53.9f, 54, 54.0f, 0.42f, 0.0f, 0.14f, 4.0f },
                         { WidgetAssets::image (BinaryData::face_mode_png, BinaryData::face_mode_pngSize),
                           WidgetAssets::shape (BinaryData::dropdown_mode_outline_svg, BinaryData::dropdown_mode_outline_svgSize),
                           WidgetAssets::shape (BinaryData::pill_veil_svg, BinaryData::pill_veil_svgSize),
                           WidgetAssets::shape (BinaryData::grip_mode_svg, BinaryData::grip_mode_svgSize) })
{
}

ModeDropdownButton::~ModeDropdownButton() = default;
