#pragma once

#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

/** One snapshot of the bass line in the undo history. Tempo, pattern id, error
    text, locked regions, user-input notes and the octave offset are not part of it.
*/
struct UndoState
{
    int numNotes = 0;
    int scaleTransposition = 0;
    int mode = 0;
    std::vector<Note> notes;
    juce::String melodyName;
    int bars = 0;
};
