/*
 * Paints the picture from a cached copy scaled to physical pixels, or a plain fill when there is
 * none.
 */
#include "editor/widgets/BackgroundImageComponent.h"

#include <cmath>

BackgroundImageComponent::BackgroundImageComponent (juce::Colour fillColour, const juce::Image& picture)
    : ColouredRect (fillColour),
      image (picture)
{
}

BackgroundImageComponent::~BackgroundImageComponent() = default;

void BackgroundImageComponent::paint (juce::Graphics& g)
{
    if (image.isNull())
    {
        g.fillAll (colour);
        return;
    }

    const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Rounds to the nearest physical pixel: a width of 333 at a density of 1.5 is 499.5 and
    // becomes 500.
    const auto physicalWidth = (int) std::lround ((float) getWidth() * density);
    const auto physicalHeight = (int) std::lround ((float) getHeight() * density);

    // A component without area has nothing to scale to.
    if (physicalWidth < 1 || physicalHeight < 1)
        return;

    // At the density it was scaled for, the copy lands pixel on pixel.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (scaledFor (physicalWidth, physicalHeight), getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, false);
}

// Keeps one copy and replaces it when the physical size changes. A null image has width 0, so the
// first call scales too.
const juce::Image& BackgroundImageComponent::scaledFor (int physicalWidth, int physicalHeight)
{
    if (scaled.getWidth() != physicalWidth || scaled.getHeight() != physicalHeight)
    {
        scaled = image.rescaled (physicalWidth, physicalHeight, juce::Graphics::highResamplingQuality);
        ++scaleCount;
    }

    return scaled;
}
