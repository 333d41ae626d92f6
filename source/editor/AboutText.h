#pragma once

#include <juce_core/juce_core.h>

/** The about alert of the main menu. */
struct AboutText
{
    static juce::String title();
    /** The version, then the credits, as paragraphs. */
    static juce::String message();
};
