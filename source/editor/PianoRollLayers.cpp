/*
 * Keeps two images for the piano roll and redraws only the stage whose inputs changed. A stale
 * background forces both stages, since the line image starts as a copy of the background's pixels;
 * a stale line alone repeats just the copy and the notes. drawBackground records geometry and
 * scale, but the scene is recorded only by drawLine, so drawBackground must be followed by
 * drawLine or the next check compares against an old scene.
 */
#include "editor/PianoRollLayers.h"

#include "editor/PianoRollPainter.h"

#include <cstring>

namespace
{
/** A cleared image of the size, reusing the given one when it already has it. */
void prepare (juce::Image& image, int width, int height)
{
    // A reused image still holds the last drawing, so it is cleared; a new one is created cleared.
    if (image.isValid() && image.getWidth() == width && image.getHeight() == height)
        image.clear (image.getBounds());
    else
        image = juce::Image (juce::Image::ARGB, width, height, true);
}

void copyPixels (const juce::Image& source, juce::Image& target)
{
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (target, juce::Image::BitmapData::writeOnly);
    // Only the pixels of a row are copied, since the two images may pad their rows differently.
    const auto rowBytes = static_cast<size_t> (from.width * from.pixelStride);

    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), rowBytes);
}
} // namespace

const juce::Image& PianoRollLayers::update (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale, const juce::Font& font)
{
    if (! backgroundIsCurrent (scene, geometry, scale))
    {
        drawBackground (scene, geometry, scale, font);
        drawLine (scene, geometry, scale);
    }
    else if (! lineIsCurrent (scene))
    {
        drawLine (scene, geometry, scale);
    }

    return line;
}

bool PianoRollLayers::backgroundIsCurrent (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale) const
{
    return background.isValid() && drawnGeometry == geometry && drawnScale == scale && drawnScene.sameBackgroundAs (scene);
}

bool PianoRollLayers::lineIsCurrent (const PianoRollScene& scene) const
{
    return line.isValid() && drawnScene.sameLineAs (scene);
}

void PianoRollLayers::drawBackground (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale, const juce::Font& font)
{
    // The image is in physical pixels: a view 800 wide at scale 1.25 gets 1000.
    prepare (background,
             juce::roundToInt (static_cast<float> (geometry.getWidth()) * scale),
             juce::roundToInt (static_cast<float> (geometry.getHeight()) * scale));
    {
        juce::Graphics g (background);
        g.addTransform (juce::AffineTransform::scale (scale));
        PianoRollPainter::drawBackground (g, geometry, scene, font);
    }

    drawnGeometry = geometry;
    drawnScale = scale;
    ++backgroundRedraws;
}

void PianoRollLayers::drawLine (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale)
{
    // Created uncleared because copyPixels overwrites every pixel. The sizes must match, as the
    // copy takes its row count and length from the background.
    if (! line.isValid() || line.getBounds() != background.getBounds())
        line = juce::Image (juce::Image::ARGB, background.getWidth(), background.getHeight(), false);

    copyPixels (background, line);
    {
        juce::Graphics g (line);
        g.addTransform (juce::AffineTransform::scale (scale));
        PianoRollPainter::drawLine (g, geometry, scene);
    }

    drawnScene = scene;
    ++lineRedraws;
}
