/*
 * Plays note sequences into a monophonic synthesiser through PreviewRig and checks how its list of
 * held notes steers the single voice. The first test compares list, level, target pitch and
 * sounding state after each sequence, the second separates stopping the voice from releasing its
 * notes, and the third checks that the list stays in one allocation. Each test builds its own
 * rigs, but within a sequence order matters because the list carries over from block to block.
 */
#include "processor/PreviewRig.h"
#include "processor/SawWaveVoice.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <vector>

namespace
{
using NoteList = MonophonicSynthesiser<SawWaveVoice>::NoteList;

std::vector<int> toVector (const NoteList& notes)
{
    return { notes.begin(), notes.end() };
}

bool isSilent (const juce::AudioBuffer<float>& buffer)
{
    // The range is empty when the lowest and highest samples are equal, as the zeros of a cleared
    // buffer are. Only channel 0 is read, which is all that render creates.
    return buffer.findMinMax (0, 0, buffer.getNumSamples()).isEmpty();
}

/** Longer than the release at 48000 Hz. */
constexpr int releaseSamples = 8000;
} // namespace

TEST (MonophonicSynthesiser, HeldNotesDecideWhereTheVoiceGlides)
{
    struct Case
    {
        const char* name;
        std::vector<juce::MidiMessage> events;
        std::vector<int> held;
        // 0 skips the pitch check, for a voice that was never given a note.
        int targetNote;
        // Velocity of the latest note-on, not of a note-off; 0 expects a level of exactly 0.0.
        int levelVelocity;
        bool soundsAfterReleaseTime;
    };

    const Case cases[] {
        { "third note glides from the second",
          { noteOnMessage (60), noteOnMessage (62), noteOnMessage (64, 64) },
          { 60, 62, 64 },
          64,
          64,
          true },
        { "releasing the newest glides back to the one before at the same level",
          { noteOnMessage (60), noteOnMessage (62), noteOnMessage (64, 64), noteOffMessage (64, 127) },
          { 60, 62 },
          62,
          64,
          true },
        { "and releasing that one glides to the first",
          { noteOnMessage (60), noteOnMessage (62), noteOnMessage (64), noteOffMessage (64), noteOffMessage (62) },
          { 60 },
          60,
          127,
          true },
        { "a repeated note-on retargets but is listed once",
          { noteOnMessage (60), noteOnMessage (62), noteOnMessage (60, 100) },
          { 60, 62 },
          60,
          100,
          true },
        { "a note-off of a pitch not held retargets to the newest held",
          { noteOnMessage (60), noteOnMessage (62), noteOnMessage (60), noteOffMessage (67) },
          { 60, 62 },
          62,
          127,
          true },
        { "releasing every note lets the voice fade out",
          { noteOnMessage (60), noteOnMessage (62), noteOffMessage (60), noteOffMessage (62) },
          {},
          62,
          127,
          false },
        { "a note-off with nothing held does nothing",
          { noteOffMessage (60) },
          {},
          0,
          0,
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreviewRig<SawWaveVoice> rig;

        // One block per event, so the voice renders 64 samples between events instead of receiving
        // them all at one position.
        for (const auto& event : c.events)
            rig.render (64, { event });

        EXPECT_EQ (toVector (rig.synth.getHeldNotes()), c.held);
        EXPECT_EQ (rig.voice().getAmplitude(), c.levelVelocity > 0 ? levelForVelocity (c.levelVelocity) : 0.0);

        if (c.targetNote > 0)
        {
            EXPECT_DOUBLE_EQ (rig.voice().getTargetFrequency(), frequencyOfNote (c.targetNote));
        }

        rig.render (releaseSamples);
        EXPECT_EQ (rig.voice().isSounding(), c.soundsAfterReleaseTime);
    }
}

TEST (MonophonicSynthesiser, AllNotesOffStopsTheVoiceButKeepsTheHeldNotes)
{
    PreviewRig<SawWaveVoice> rig;
    rig.render (480, { noteOnMessage (69) });

    // The second argument allows a tail, so the voice needs the following render to fall silent.
    rig.synth.allNotesOff (0, true);
    rig.render (releaseSamples);

    EXPECT_EQ (toVector (rig.synth.getHeldNotes()), std::vector<int> { 69 });
    EXPECT_FALSE (rig.voice().isSounding());

    // Until the listed note is released a new note only retargets the stopped voice.
    EXPECT_TRUE (isSilent (rig.render (480, { noteOnMessage (72) })));
    EXPECT_DOUBLE_EQ (rig.voice().getTargetFrequency(), frequencyOfNote (72));

    // Note 72 joined the list although it made no sound, so both notes must go before a new
    // note-on can start the voice again.
    rig.send ({ noteOffMessage (72), noteOffMessage (69) });
    EXPECT_TRUE (rig.synth.getHeldNotes().isEmpty());
    EXPECT_FALSE (isSilent (rig.render (480, { noteOnMessage (69) })));
}

TEST (MonophonicSynthesiser, HeldNotesKeepTheirStorageThroughPressesAndReleases)
{
    PreviewRig<SawWaveVoice> rig;
    const auto& held = rig.synth.getHeldNotes();
    const auto* storage = held.begin();
    const auto storageBytes = ::malloc_usable_size (const_cast<int*> (storage));
    // The allocator may round a request up, so this is a lower bound: 128 entries of four bytes
    // need 512.
    ASSERT_GE (storageBytes, 128 * sizeof (int));

    const auto expectSameStorage = [&] (const char* when)
    {
        // A reallocation can resize a block in place, so an unchanged address alone proves too
        // little and the size is compared too.
        EXPECT_EQ (held.begin(), storage) << when;
        EXPECT_EQ (::malloc_usable_size (const_cast<int*> (held.begin())), storageBytes) << when;
    };

    juce::MidiBuffer everyPitchTwice;
    for (auto round = 0; round < 2; ++round)
        for (auto note = 0; note < 128; ++note)
            everyPitchTwice.addEvent (noteOnMessage (note), 0);

    juce::AudioBuffer<float> noChannels;
    rig.synth.renderNextBlock (noChannels, everyPitchTwice, 0, 0);
    // Called directly because a MIDI message has seven bits for the pitch and cannot carry 128 or
    // -1.
    rig.synth.noteOn (1, 128, 1.0f);
    rig.synth.noteOn (1, -1, 1.0f);
    EXPECT_EQ (held.size(), 128) << "each pitch once, and nothing that is not a MIDI pitch";
    expectSameStorage ("after every pitch was pressed");

    // Releases run from the oldest entry to the newest, leaving 127.
    for (auto note = 0; note < 127; ++note)
        rig.send ({ noteOffMessage (note) });
    EXPECT_EQ (toVector (held), std::vector<int> { 127 });
    expectSameStorage ("after all but one were released");

    rig.send ({ noteOffMessage (127), noteOnMessage (60), noteOnMessage (61) });
    EXPECT_EQ (toVector (held), (std::vector<int> { 60, 61 }));
    expectSameStorage ("after the list emptied and filled again");
}
