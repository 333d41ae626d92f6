/*
 * Fills itself with one colour, whose alpha also decides opacity and mouse handling.
 */
#include "editor/widgets/ColouredRect.h"

ColouredRect::ColouredRect (juce::Colour fillColour)
    : colour (fillColour)
{
    // Only full alpha counts: 0xfe is already translucent.
    const auto isOpaque = colour.getAlpha() == 0xff;
    setOpaque (isOpaque);
    setInterceptsMouseClicks (isOpaque, true);
}

ColouredRect::~ColouredRect() = default;

void ColouredRect::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
