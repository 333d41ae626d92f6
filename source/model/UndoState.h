#pragma once

#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

/** One snapshot of the bass line in the undo history. Tempo, pattern id, error
    text, locked regions and user-input notes are not part of it. The octave offset
    is: an octave step moves the notes, so undoing one must take the offset back
    with them, or the next step would leave the notes an octave off the octave shown.
*/
struct UndoState
{
    int numNotes = 0;
    int scaleTransposition = 0;
    int mode = 0;
    std::vector<Note> notes;
    juce::String melodyName;
    int bars = 0;
    int octaveOffset = 0;
};
