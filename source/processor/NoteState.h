#pragma once

/** Note-off bookkeeping for one MIDI pitch of the MIDI output. */
struct NoteState
{
    /** A note-on for this pitch has been sent and its note-off is still pending. */
    bool active = false;
    /** Beats from the start of the next block until that note-off is due. */
    double remainingBeats = 0.0;
};
