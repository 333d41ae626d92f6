#pragma once

#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

/** One bass line from the offline generator. */
struct LocalGenResult
{
    bool ok = false;
    int bars = 1;
    juce::String patternId;
    std::vector<Note> notes;
    juce::String errorMessage;
};
