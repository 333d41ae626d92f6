#pragma once

#include "processor/MonoSound.h"
#include "processor/MonoVoice.h"

#include <type_traits>

/** A one-voice synthesiser that plays legato: a note pressed while another is
    held glides the voice to the new pitch, and releasing it glides back to the
    most recent note still held, so a bass line sounds as one continuous line.

    The synthesiser owns its voice and its sound from construction on, so it is
    ready for MIDI as soon as it exists; it sounds once it has a sample rate.
    Everything else (MIDI parsing, splitting blocks at events, allNotesOff) is
    juce::Synthesiser's.
*/
template <typename Voice>
class MonophonicSynthesiser : public juce::Synthesiser
{
    static_assert (std::is_base_of_v<MonoVoice, Voice>, "the voice must be a MonoVoice");
    static constexpr int numMidiNotes = 128;

public:
    /** Held note numbers in the order they were pressed. A plain juce::Array
        gives storage back when elements are removed and reallocates when they
        come again; the minimum size keeps room for every pitch at all times. */
    using NoteList = juce::Array<int, juce::DummyCriticalSection, numMidiNotes>;

    MonophonicSynthesiser()
    {
        reserveRoomForEveryPitch();
        addVoice (new Voice());
        addSound (new MonoSound());
    }

    ~MonophonicSynthesiser() override = default;

    void noteOn (int, int midiNoteNumber, float velocity) override
    {
        const juce::ScopedLock sl (lock);

        // Not a MIDI pitch: listing it could outgrow the room kept for every pitch.
        if (! juce::isPositiveAndBelow (midiNoteNumber, numMidiNotes))
            return;

        if (heldNotes.isEmpty())
            voice().startNote (midiNoteNumber, velocity, sounds.getFirst().get(), 0);
        else
            voice().retargetNote (midiNoteNumber, velocity);

        heldNotes.addIfNotAlreadyThere (midiNoteNumber);
    }

    void noteOff (int, int midiNoteNumber, float velocity, bool allowTailOff) override
    {
        const juce::ScopedLock sl (lock);

        heldNotes.removeFirstMatchingValue (midiNoteNumber);

        if (heldNotes.isEmpty())
            voice().stopNote (velocity, allowTailOff);
        else
            voice().retargetNote (heldNotes.getLast(), 0.0f);
    }

    const Voice& getMonoVoice() const noexcept { return *static_cast<const Voice*> (voices.getFirst()); }

    /** Changes on the audio thread: read it there or under the synthesiser's lock. */
    const NoteList& getHeldNotes() const noexcept { return heldNotes; }

private:
    Voice& voice() noexcept { return *static_cast<Voice*> (voices.getFirst()); }

    /** Every pitch is held at most once, so with room for all 128 the list never
        reallocates on the audio thread. ensureStorageAllocated rounds up with
        growth slack that the first removal would trim, on the audio thread; one
        removal here trims it to the list's minimum size, below which no later
        removal goes. */
    void reserveRoomForEveryPitch()
    {
        heldNotes.ensureStorageAllocated (numMidiNotes);
        heldNotes.add (0);
        heldNotes.remove (0);
    }

    NoteList heldNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonophonicSynthesiser)
};
