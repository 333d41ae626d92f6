#pragma once

#include "model/Note.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class MelodyModel;

/** Turns standard MIDI files dropped on the piano roll into user-input notes.

    A user-input note holds the absolute pitch from the file, its start and length
    in beats from the start of the file (not folded into the loop) and velocity
    127. One note is taken per pitch class and thirty-second-note slot of its
    start, across all tracks of one file; a file timed in SMPTE frames yields
    none. Everything runs on the message thread, which the read blocks: files are
    refused unread when they are too large or do not start as a MIDI file, and a
    refused file leaves the model's user-input notes as they were.
*/
class MidiFileImport
{
public:
    /** The largest file read. The framework's reader allocates every event twice
        before a note is taken, so a file of this size made of nothing but the
        smallest events holds the message thread for about half of the 100 ms it
        may take; a whole song rarely comes near it. */
    static constexpr juce::int64 maxFileBytes = 512 * 1024;

    /** Every drag is welcome, whatever its files: other kinds fail when dropped. */
    static bool isInterestedInFileDrag (const juce::StringArray& files);

    /** Reads the dropped files in turn until the model holds user-input notes, so
        the first file that leaves any wins; with notes already there, a first
        file that is refused ends the drop. */
    static void filesDropped (const juce::StringArray& files, MelodyModel& model);

    /** Replaces the model's user-input notes by those of the file; false, with
        nothing changed, when the file is refused. */
    static bool loadUserNotesFromMidi (const juce::File& file, MelodyModel& model);

    /** The user-input notes of a MIDI file, at most MelodyModel::maxUserNotes of
        them, or nothing when the stream is refused: larger than maxFileBytes, not
        starting with "MThd", or not readable as a MIDI file. The size is asked of
        the stream before anything is read from it. */
    static std::optional<std::vector<Note>> readUserNotes (juce::InputStream& stream);

private:
    MidiFileImport() = default;

    void readFile (const juce::MidiFile& file);
    void readTrack (const juce::MidiMessageSequence& track, double ticksPerBeat);
    void addUserNote (int number, double start, double length);

    /** (pitch class, slot): the slot counts thirty-second notes from the start of
        the file, in 64 bits since a crafted file can place a note that far. */
    using NoteKey = std::pair<int, std::int64_t>;
    static NoteKey keyOf (int number, double start);

    std::set<NoteKey> takenKeys;
    std::vector<Note> notes;
};
