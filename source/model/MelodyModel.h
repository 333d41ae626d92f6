#pragma once

#include "model/LockedRegion.h"
#include "model/Mode.h"
#include "model/Note.h"
#include "model/UndoState.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <vector>

class Melody;

/** The one bass line that the plug-in currently plays, shows and edits.

    Threading. Every operation runs on the message thread, the only thread that
    writes the model, except setBpm and getBpm, which the audio thread calls as
    well. So the message thread reads the public members without a lock, and an
    operation works on the note table without one. What the audio thread plays is
    a copy, the played line: each change of the line publishes a fresh copy by
    swapping it in under `lock` (a change inside a transaction, when the
    transaction ends, so the line is heard whole). `lock` guards the played line,
    `bpm`, `userNotes` and `octaveOffset` (written under it, so that another
    thread may copy them under it) and is held only for such a swap or copy.
    `lockedRegions` has its own `regionLock`, which may be taken while `lock` is
    held, never the other way round.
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
    /** Address of entry i; an index outside the table is clamped into it, so the
        pointer always points into the table. For reading: a note written through
        it is not heard until the next change of the line. */
    Note* getNote (int i);
    /** setNote, addNote and removeNote, when they change the table, first offer the
        state before the change (pushStateBeforeEdit); setNote and addNote then take
        the snapshot after it (pushUndo) as every single edit does. */
    void setNote (int i, const Note& note);
    void addNote (const Note& note);
    void removeNote (int i);
    /** Puts newNotes (at most maxNotes of them) in place of the whole table, as one
        edit: what a restore or a generation writes, in one copy. */
    void replaceNotes (const std::vector<Note>& newNotes);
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
    void setScaleTransposition (int newKey);
    void setKey (int newKey);
    /** A Mode value; any other number is stored too. */
    void setMode (int newMode);
    /** Stores the mode as setScaleTransposition stores the key: no note moves, and
        an open transaction stays open. */
    void setModeKeepingNotes (int newMode);

    //==============================================================================
    // Scales
    /** Part of setMode, which calls it inside its transaction. */
    void convertNotesToMode (int oldMode, int newMode);
    std::vector<int> scaleNotes (int root);
    void snapToScale();
    void shiftOctave (int octaves);
    void loadMelody (const Melody& melody);

    /** The sounding pitch of a key-relative number, clamped to 0..127. */
    static int soundingPitch (int number, int transposition) noexcept;
    /** A note number moved by whole octaves, clamped to 0..127. */
    static int octaveShifted (int number, int octaves) noexcept;
    /** True when a pitch class (0..11) belongs to the scale of a mode. */
    static bool isInScale (int scaleMode, int pitchClass) noexcept;
    /** Pitch class 0..11 of any number, also a negative one. */
    static int pitchClassOf (std::int64_t value) noexcept;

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
    void addLockedRegion (double start, double end);
    void removeLockedRange (double start, double end);
    void clearLockedRegions();
    bool isInLockedRegion (double beat);
    std::vector<LockedRegion> getLockedRegions();
    /** Replaces the note table by the new notes merged with the notes inside the
        regions. */
    void mergeWithLockedRegions (const std::vector<Note>& newNotes);
    int getOctaveOffset();
    void setOctaveOffset (int offset);
    /** Replaces the user-input notes, keeping at most maxUserNotes of them. */
    void setUserNotes (std::vector<Note> newUserNotes);
    void clearUserNotes();
    int getNumUserNotes();

    //==============================================================================
    /** The line as the audio thread plays it. */
    struct PlayedLine
    {
        std::array<Note, maxNotes> notes {};
        int numNotes = 0;
        int scaleTransposition = 0;
        int bars = 0;

        /** bars × 4, computed without overflow. */
        int getLengthInBeats() const noexcept;
    };

    /** The latest published line. The caller holds `lock`, and the line is valid
        until it releases it. */
    const PlayedLine& getPlayedLine() const noexcept { return *played; }

    //==============================================================================
    double bpm = 120.0;
    int bars = 1;
    std::array<Note, maxNotes> notes {};
    int numNotes = 0;
    juce::String errorMessage;
    juce::String id;
    juce::String melodyName;
    int scaleTransposition = -5;
    int mode = Mode::minor;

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

    /** To be called after every change of what the audio thread plays. */
    void lineChanged();
    void publishLine();

    void appendNote (const Note& note) noexcept;
    std::vector<Note> notesInRegions() const;
    void appendNewNotesOutsideRegions (const std::vector<Note>& newNotes);
    void appendKeptNotes (const std::vector<Note>& keptNotes);

    std::array<PlayedLine, 2> playedLines;
    PlayedLine* played = &playedLines[0];
    bool publishPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MelodyModel)
};
