#pragma once

#include <juce_core/juce_core.h>

/** What one save of the Bassline Library did to its file. */
struct LibrarySaveResult
{
    /** True when the file now holds the whole library; false when it still holds
        exactly what it held before the save (or there is no file to hold it). */
    bool written = false;

    /** Where this save moved a library file that could not be read, before it
        wrote the new one in its place; no file when it moved nothing. */
    juce::File movedAside;
};
