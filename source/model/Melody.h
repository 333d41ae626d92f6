#pragma once

#include "model/Mode.h"
#include "model/Note.h"

#include <juce_data_structures/juce_data_structures.h>

/** One entry of the Bassline Library, with its "Melody" tree form. */
class Melody
{
public:
    Melody();

    juce::ValueTree toValueTree() const;
    static Melody fromValueTree (const juce::ValueTree& tree);

    juce::String name;
    juce::Array<Note> notes;
    double bpm = 120.0;
    int bars = 1;
    juce::int64 creationTime = 0;
    int scaleTransposition = 7;
    int mode = Mode::minor;
};
