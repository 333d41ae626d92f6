#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** How the custom widgets draw their SVG shapes: a white copy of a shape is rendered
    into an off-screen image, and the image's alpha channel is then filled with a colour
    or gradient where the shape should show. Shapes stay smooth at any size this way,
    and one black SVG serves every colour.
*/
class ShapeMask
{
public:
    /** A cleared ARGB image of width x height holding a white copy of `shape`, fitted
        and centred (`juce::RectanglePlacement::centred`) or placed as given. Invalid
        when there is no shape or either side is below one pixel. */
    static juce::Image render (const juce::Drawable* shape,
                               int width,
                               int height,
                               juce::RectanglePlacement placement = juce::RectanglePlacement::centred,
                               float opacity = 1.0f);

    /** Draws `mask` into `target` at full opacity with its alpha channel filled by
        `fill`. Nothing for an invalid mask. */
    static void fill (juce::Graphics& g,
                      const juce::Image& mask,
                      juce::Rectangle<float> target,
                      const juce::FillType& fill,
                      juce::RectanglePlacement placement = juce::RectanglePlacement::centred);

    /** A linear gradient from `start` at (0, 0) to `end` at (width, height), the alpha of
        both multiplied by `strength` (rounded, at most 255). */
    static juce::ColourGradient diagonal (juce::Colour start, juce::Colour end, float width, float height, float strength = 1.0f);

    /** White at the given opacity, for the veils over hovered and pressed buttons. */
    static juce::FillType veil (float opacity);

    /** A copy of `shape` with black replaced by `colour`. */
    static std::unique_ptr<juce::Drawable> recoloured (const juce::Drawable& shape, juce::Colour colour);

    /** `colour` with its alpha multiplied by `strength`, rounded, at most 255. */
    static juce::Colour withStrength (juce::Colour colour, float strength);
};
