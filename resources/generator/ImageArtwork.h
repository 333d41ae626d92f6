#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The window's raster artwork: the button faces, the glow behind the drag button and
    the background picture, each painted from a few shapes and shades, pixel by pixel.

    The PNG files in resources/images are this artwork written out; the build embeds
    those files, so it never needs to run this code. GenerateImages writes them anew
    and checks that the committed ones still match.
*/
class ImageArtwork
{
public:
    struct Entry
    {
        const char* fileName;
        int width;
        int height;
        juce::Image (*paint) (int width, int height);
    };

    /** Every picture, by the file name it is embedded under. */
    static const std::vector<Entry>& entries();

    static juce::Image pillFace (int width, int height);
    static juce::Image dropdownFace (int width, int height);
    static juce::Image shadedDiscFace (int width, int height);
    static juce::Image evenDiscFace (int width, int height);
    static juce::Image darkDiscFace (int width, int height);
    static juce::Image generateFace (int width, int height);
    static juce::Image dragGlow (int width, int height);
    static juce::Image background (int width, int height);
};
