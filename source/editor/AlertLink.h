#pragma once

#include <juce_graphics/juce_graphics.h>

/** A clickable address in an alert's message. */
struct AlertLink
{
    /** The characters of the message, which are also the address opened. */
    juce::String url;
    /** Where they lie in the message. */
    juce::Range<int> range;
    /** The smallest box around them as laid out, over the full height of their
        line, relative to the point the message is drawn at. */
    juce::Rectangle<float> bounds;
};
