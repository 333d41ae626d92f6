#pragma once

#include "model/Melody.h"

/** The names of a library's entries, in order: what the library tests compare. */
inline juce::StringArray namesOf (const juce::Array<Melody>& library)
{
    juce::StringArray names;

    for (const auto& entry : library)
        names.add (entry.name);

    return names;
}
