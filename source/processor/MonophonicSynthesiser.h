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

        if (! juce::isPositiveAndBelow (midiNoteNumber, numMidiNotes))
            return;

        if (heldNotes.isEmpty())
            getMonoVoice()->startNote (midiNoteNumber, velocity, sounds.getFirst().get(), 0);
        else
            getMonoVoice()->retargetNote (midiNoteNumber, velocity);

        heldNotes.addIfNotAlreadyThere (midiNoteNumber);
    }

    void noteOff (int, int midiNoteNumber, float velocity, bool allowTailOff) override
    {
        const juce::ScopedLock sl (lock);

        heldNotes.removeFirstMatchingValue (midiNoteNumber);

        if (heldNotes.isEmpty())
            getMonoVoice()->stopNote (velocity, allowTailOff);
        else
            getMonoVoice()->retargetNote (heldNotes.getLast(), 0.0f);
    }

    Voice* getMonoVoice() const noexcept { return static_cast<Voice*> (voices.getFirst()); }

    /** Changes on the audio thread: read it there or under the synthesiser's lock. */
    const NoteList& getHeldNotes() const noexcept { return heldNotes; }

private:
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
