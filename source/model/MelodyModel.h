#pragma once

#include "model/LockedRegion.h"
#include "model/Note.h"
#include "model/UndoState.h"

#include <juce_events/juce_events.h>

#include <array>
#include <vector>

class Melody;

/** The one bass line that the plug-in currently plays, shows and edits.

    Threading: every operation takes `lock` (a recursive critical section) unless
    its comment says otherwise. The audio thread takes `lock` for its note
    scheduling and writes only `bpm` (through setBpm); every other member is
    written on the message thread. `lockedRegions` has its own `regionLock`,
    which may be taken while `lock` is held, never the other way round.
*/
class MelodyModel : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxNotes = 1024;
    static constexpr int maxUndoSteps = 50;
    /** User-input notes beyond this many are dropped, whichever way they come in
        (a restored project, a dropped MIDI file): each one costs time in every
        generation's clash test and in every paint of the piano roll. */
    static constexpr int maxUserNotes = 4096;

    MelodyModel();

    //==============================================================================
    // Note table
    /** Address of entry i. Takes the lock only briefly; an index outside the
        table is clamped into it, so the pointer always points into the table. */
    Note* getNote (int i);
    /** setNote, addNote and removeNote, when they change the table, first offer the
        state before the change (pushStateBeforeEdit); setNote and addNote then take
        the snapshot after it (pushUndo) as every single edit does. */
    void setNote (int i, const Note& note);
    void addNote (const Note& note);
    void removeNote (int i);
    void clear();

    //==============================================================================
    // Scalar fields
    double getBpm();
    void setBpm (double newBpm);
    /** bars × 4, computed without overflow. */
    int getLengthInBeats();
    void setBars (int newBars);
    const juce::String& getId();
    void setId (const juce::String& newId);
    const juce::String& getMelodyName();
    void setMelodyName (const juce::String& newName);
    int getScaleTransposition();
    void setScaleTransposition (int k);
    void setKey (int k);
    void setMode (int m);
    /** Stores the mode as setScaleTransposition stores the key: no note moves, and
        an open transaction stays open. */
    void setModeKeepingNotes (int m);

    //==============================================================================
    // Scales
    /** Takes no lock itself: setMode calls it with the lock held. */
    void convertNotesToMode (int oldMode, int newMode);
    std::vector<int> scaleNotes (int root);
    void snapToScale();
    void shiftOctave (int n);
    void loadMelody (const Melody& melody);

    /** The sounding pitch of a key-relative number, clamped to 0..127. */
    static int soundingPitch (int number, int transposition) noexcept;
    /** True when pitch class pc (0..11) belongs to the scale of mode m. */
    static bool isInScale (int mode, int pitchClass) noexcept;

    //==============================================================================
    // Undo and redo
    void pushUndo();
    void undo();
    void redo();
    void beginTransaction();
    void endTransaction();
    void beginGesture();
    void endGesture();

    //==============================================================================
    // Locked regions, user-input notes and the octave offset
    void addLockedRegion (double a, double b);
    void removeLockedRange (double a, double b);
    void clearLockedRegions();
    bool isInLockedRegion (double x);
    std::vector<LockedRegion> getLockedRegions();
    /** The caller holds `lock`. */
    void mergeWithLockedRegions (const std::vector<Note>& newNotes);
    int getOctaveOffset();
    void setOctaveOffset (int offset);
    /** Replaces the user-input notes, keeping at most maxUserNotes of them. */
    void setUserNotes (std::vector<Note> newUserNotes);
    void clearUserNotes();
    int getNumUserNotes();

    //==============================================================================
    double bpm = 120.0;
    int bars = 1;
    std::array<Note, maxNotes> notes {};
    int numNotes = 0;
    juce::String errorMessage;
    juce::String id;
    juce::String melodyName;
    int scaleTransposition = -5;
    int mode = 1;

    std::vector<UndoState> undoStack;
    std::vector<UndoState> redoStack;
    bool gestureActive = false;
    bool inTransaction = false;
    bool changedInTransaction = false;

    juce::CriticalSection lock;

    std::vector<LockedRegion> lockedRegions;
    juce::CriticalSection regionLock;
    int octaveOffset = 0;
    std::vector<Note> userNotes;

private:
    UndoState makeSnapshot() const;
    void restoreSnapshot (const UndoState& state);
    /** Offers the state before an edit, a gesture or a transaction, so that undoing
        it returns to exactly that state even when the top of the history has
        drifted from it (after an undo, a redo, a key change, a new name). */
    void pushStateBeforeEdit();
    void offerSnapshot (bool (*sameAsTop) (const UndoState&, const UndoState&));

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MelodyModel)
};
