/*
 * Supplies SvgIconButton with one set of three colours and an adjustable oversampling factor.
 */
#include "editor/widgets/SimpleSvgButton.h"

SimpleSvgButton::SimpleSvgButton (const void* svgData, size_t svgSize)
    : SvgIconButton (svgData, svgSize)
{
}

SimpleSvgButton::~SimpleSvgButton() = default;

void SimpleSvgButton::setRenderScale (float scale)
{
    // NaN also fails this comparison and gives 1; 0.5 gives 1 and 3 stays 3.
    renderScale = scale > 1.0f ? scale : 1.0f;
    repaint();
}

juce::Colour SimpleSvgButton::currentColour() const
{
    return pick (normalColour, hoverColour, pressedColour);
}

float SimpleSvgButton::imageScale() const
{
    return renderScale;
}
