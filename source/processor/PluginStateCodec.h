#pragma once

#include "model/MelodyModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

/** The state that the host keeps in its project: one "PluginState" document, in
    JUCE's binary XML wrapping, holding a copy of the settings tree and the current
    bass line ("CurrentMidiBuffer": the model's fields, "CurrentNotes" and
    "UserNotes").

    Everything read from a blob is outside input: any attribute may be missing or
    hold any text, and every child of a note list counts as a note.

    The model's lock is held only to copy the line out of the model or to put a
    line that has already been read into it: formatting and parsing happen outside,
    so the audio thread never waits for them.
*/
class PluginStateCodec
{
public:
    /** Fills destData with the blob; leaves it as it was when there is nothing to write. */
    static void write (const juce::ValueTree& uiState, MelodyModel& model, juce::MemoryBlock& destData);

    /** The "PluginState" document that a blob holds, or none. */
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);

    /** The stored settings tree, or an invalid tree when the document has none. */
    static juce::ValueTree readSettings (const juce::XmlElement& pluginState);

    /** Puts the stored bass line into the model as one undo step, or leaves the model
        alone when the document has none. */
    static void restoreBassLine (const juce::XmlElement& pluginState, MelodyModel& model);

private:
    /** The "CurrentMidiBuffer" element's content; a field the element lacks is none. */
    struct StoredBassLine
    {
        std::optional<double> bpm;
        std::optional<int> bars;
        std::optional<int> scaleTransposition;
        std::optional<int> mode;
        std::optional<juce::String> melodyName;
        std::optional<juce::String> id;
        std::optional<int> octaveOffset;
        std::vector<Note> notes;
        std::vector<Note> userNotes;
    };

    static StoredBassLine copyBassLine (MelodyModel& model);
    static std::unique_ptr<juce::XmlElement> createBassLine (const StoredBassLine& line);
    static StoredBassLine readBassLine (const juce::XmlElement& stored);
    static void putBassLine (StoredBassLine line, MelodyModel& model);
    static void putFields (const StoredBassLine& line, MelodyModel& model);
};
