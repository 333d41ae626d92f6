#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Loads the pictures compiled into the plug-in. */
class WidgetAssets
{
public:
    /** A PNG, decoded on first use and kept until JUCE shuts down in the module (when
        its last instance goes), so that every button of a kind shares one decoded
        image and a window opened again decodes nothing; juce::ImageCache would let go
        of it a few seconds after the last window closed. Invalid when the data does
        not decode. */
    static juce::Image image (const char* data, int size);

    /** An SVG shape; null when the data does not parse. */
    static std::unique_ptr<juce::Drawable> shape (const char* data, int size);
};
