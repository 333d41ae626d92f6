#pragma once

#include <juce_core/juce_core.h>

/** The maker's pages that the window opens. They are build settings, as the
    service address is; a build not given real ones points under .invalid. */
struct WebLinks
{
    juce::String manual;
    juce::String updates;
    juce::String music;
    juce::String profile;

    /** The addresses this build was configured with. */
    static WebLinks fromBuild();
};
