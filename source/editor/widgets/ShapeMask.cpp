/*
 * Draws shapes in two steps: render makes a white silhouette on a cleared image, and fill pours a
 * colour or gradient through its alpha. The remaining functions prepare the fills and the
 * recoloured copies.
 */
#include "editor/widgets/ShapeMask.h"

#include <algorithm>
#include <cmath>

juce::Image ShapeMask::render (const juce::Drawable* shape, int width, int height, juce::RectanglePlacement placement, float opacity)
{
    if (shape == nullptr || width < 1 || height < 1)
        return {};

    juce::Image image (juce::Image::ARGB, width, height, true, juce::NativeImageType());
    juce::Graphics g (image);
    recoloured (*shape, juce::Colours::white)->drawWithin (g, image.getBounds().toFloat(), placement, opacity);
    return image;
}

void ShapeMask::fill (juce::Graphics& g, const juce::Image& mask, juce::Rectangle<float> target, const juce::FillType& fill, juce::RectanglePlacement placement)
{
    if (! mask.isValid())
        return;

    // The fill stays set on g after the call, so a caller that draws something else next has to
    // set its own opacity or colour.
    g.setFillType (fill);
    g.drawImage (mask, target, placement, true);
}

juce::ColourGradient ShapeMask::diagonal (juce::Colour start, juce::Colour end, float width, float height, float strength)
{
    return juce::ColourGradient (withStrength (start, strength), 0.0f, 0.0f, withStrength (end, strength), width, height, false);
}

juce::FillType ShapeMask::veil (float opacity)
{
    juce::FillType white (juce::Colours::white);
    white.setOpacity (opacity);
    return white;
}

std::unique_ptr<juce::Drawable> ShapeMask::recoloured (const juce::Drawable& shape, juce::Colour colour)
{
    auto copy = shape.createCopy();
    // Only exact black is replaced; other colours in the shape remain. The copy keeps the caller's
    // shape unchanged.
    copy->replaceColour (juce::Colours::black, colour);
    return copy;
}

juce::Colour ShapeMask::withStrength (juce::Colour colour, float strength)
{
    // Alpha 255 at strength 0.5 gives 127.5, rounded to 128. Without the clamp, a result above 255
    // would wrap round in the uint8.
    const auto alpha = std::lround ((float) colour.getAlpha() * strength);
    return colour.withAlpha ((juce::uint8) std::clamp (alpha, 0L, 255L));
}
