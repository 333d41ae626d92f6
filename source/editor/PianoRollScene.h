#pragma once

#include "model/LockedRegion.h"
#include "model/Note.h"

#include <juce_core/juce_core.h>

#include <vector>

class MelodyModel;

/** What the piano roll shows of the model, copied in one short hold of the model's
    lock. Drawing works from the copy, so the audio thread, which takes the same
    lock for every block, never waits for a paint; and two copies compare equal
    exactly when the cached layer drawn from one still shows the other.
*/
struct PianoRollScene
{
    /** Refills this scene from the model, reusing its storage. */
    void capture (MelodyModel& model);

    bool operator== (const PianoRollScene& other) const noexcept;
    bool operator!= (const PianoRollScene& other) const noexcept { return ! operator== (other); }

    juce::String errorMessage;
    int loopBeats = 0;
    int scaleTransposition = 0;
    /** Sounding pitches of the current mode on the sounding key, ascending. */
    std::vector<int> scalePitches;
    std::vector<Note> notes;
    std::vector<Note> userNotes;
    std::vector<LockedRegion> regions;
};
