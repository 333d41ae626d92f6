#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class MelodyModel;

/** The current bass line as a standard MIDI file, for a drag into the host.

    The file has one track at 480 ticks a beat: the tempo, the track name, then
    each note of the table with a positive length at its sounding pitch, on
    channel 1. It is written into a folder of this user's own under the
    temporary folder, never into the shared folder itself, where another user
    could have planted a link under the predictable name. Runs on the message
    thread; the note table and the key are read without the model's lock, since
    that thread is their only writer.
*/
class MidiExport
{
public:
    static constexpr int ticksPerBeat = 480;

    /** The bytes of the file for the model's line, its track named trackName. */
    static juce::MemoryBlock createFileData (MelodyModel& model, const juce::String& trackName);

    /** "Ombrelune %Y-%m-%d %H-%M-%S" of the local time: the track's name and,
        with ".mid", the file's. */
    static juce::String fileBaseNameFor (juce::Time time);

    /** "Ombrelune-<user id>" in the temporary folder, created with mode 0700 when
        missing and made 0700 when it is looser. An invalid File when it cannot be
        had or is not a folder of this user's own (a link, a file, another
        owner's folder). */
    static juce::File exportFolder();

    /** Writes the model's line as a file named for `time` into the export folder,
        replacing a file of that name; a link of that name is replaced, not
        followed. Returns the file, or an invalid File when nothing could be
        written, in which case nothing is left behind. */
    static juce::File writeFile (MelodyModel& model, juce::Time time);

    /** Microseconds a beat at the given tempo, as the 24 bits of a tempo event
        hold them; no tempo (0, negative, not a number) counts as 120. */
    static int microsecondsPerBeat (double bpm);

private:
    MidiExport() = delete;
};
