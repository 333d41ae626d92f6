#pragma once

#include "model/LockedRegion.h"
#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

class MelodyModel;

/** What the piano roll shows of the model, copied in one short hold of the model's
    lock. Drawing works from the copy, so the audio thread, which takes the same
    lock for every block, never waits for a paint; and comparing two copies tells
    whether a cached layer drawn from one still shows the other.
*/
struct PianoRollScene
{
    /** Refills this scene from the model, reusing its storage. */
    void capture (MelodyModel& model);

    /** Same loop, scale rows and user-input notes: grid, keyboard and bands stay. */
    bool sameBackgroundAs (const PianoRollScene& other) const noexcept;
    /** Same key, notes and locked regions: the line drawn over the background stays. */
    bool sameLineAs (const PianoRollScene& other) const noexcept;

    juce::String errorMessage;
    int loopBeats = 0;
    int scaleTransposition = 0;
    /** Sounding pitches of the current mode on the sounding key, ascending. */
    std::vector<int> scalePitches;
    std::vector<Note> notes;
    std::vector<Note> userNotes;
    std::vector<LockedRegion> regions;
};
