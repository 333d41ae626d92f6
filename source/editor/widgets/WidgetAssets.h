#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Loads the pictures compiled into the plug-in. */
class WidgetAssets
{
public:
    /** A PNG through juce::ImageCache, so that every button of a kind shares one decoded
        image; invalid when the data does not decode. */
    static juce::Image image (const char* data, int size);

    /** An SVG shape; null when the data does not parse. */
    static std::unique_ptr<juce::Drawable> shape (const char* data, int size);
};
