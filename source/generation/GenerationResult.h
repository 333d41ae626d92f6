#pragma once

#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The outcome of one generation, from the bassline service or from the offline
    generator. `failed` marks a service that could not be reached or sent nothing
    at all: the trigger of offline mode. */
struct GenerationResult
{
    bool ok = false;
    bool failed = false;
    juce::String patternId;
    int bars = 1;
    std::vector<Note> notes;
    juce::String errorMessage;
};
