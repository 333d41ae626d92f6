#pragma once

#include <juce_core/juce_core.h>

/** A library file that exists but could not be read when the plug-in started.
    It is never overwritten: the first save moves it to `keptAt` and writes a new
    library in its place. */
struct UnreadableLibrary
{
    /** The library file as it was found. */
    juce::File file;

    /** Where it is kept once a save has moved it: a name made from the file's own
        modification time, so every instance that found the same file names the
        same place (and a notice can be given once per file). */
    juce::File keptAt;
};
