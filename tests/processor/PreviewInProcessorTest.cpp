/*
 * Runs a complete processor with a two-note line and checks its sound preview against the MIDI it
 * plays. Both synthesisers follow the notes whatever the switches say, so the tests look at held
 * notes and audio separately. The remaining tests cover changing the wave during a note,
 * processing before any prepare, and bypass.
 */
#include "support/ProcessorRunner.h"
#include "support/ProcessorWithLine.h"

#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float peakOf (const juce::AudioBuffer<float>& audio)
{
    return audio.getMagnitude (0, audio.getNumSamples());
}

bool isFinite (const juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (channel, i)))
                return false;

    return true;
}

void setPreview (Processor& processor, bool on, bool saw, bool sine)
{
    processor.setUIStateProperty (PropertyNames::soundPreviewOn, on);
    processor.setUIStateProperty (PropertyNames::sawWaveOn, saw);
    processor.setUIStateProperty (PropertyNames::sineWaveOn, sine);
}

/** A line of two notes a beat apart, each half a beat long. */
struct PreviewFixture : ProcessorWithLine
{
    PreviewFixture() : ProcessorWithLine ({ { 0.0, 0.5, 45, 127 }, { 1.0, 0.5, 48, 127 } }) {}
};
} // namespace

TEST (PreviewInProcessor, IsSilentWhenOffButFollowsTheMidi)
{
    PreviewFixture fixture;
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.runBlock();

    EXPECT_EQ (peakOf (runner.audio), 0.0f);
    // Both lists hold the first note although nothing is heard: the switches decide on sound, not
    // on which notes are followed.
    EXPECT_EQ (fixture.processor.sawSynth.getHeldNotes().size(), 1);
    EXPECT_EQ (fixture.processor.sineSynth.getHeldNotes().size(), 1);
}

TEST (PreviewInProcessor, SoundsOnlyTheChosenWave)
{
    auto firstBlockWith = [] (bool saw, bool sine)
    {
        // A new fixture for each call starts every run at the same point of the line, so the three
        // blocks can be compared sample by sample.
        PreviewFixture fixture;
        setPreview (fixture.processor, true, saw, sine);
        ProcessorRunner runner (fixture.processor, 32000.0, 512);
        runner.runBlock();
        return runner.audio;
    };

    const auto sawOnly = firstBlockWith (true, false);
    const auto sineOnly = firstBlockWith (false, true);
    const auto both = firstBlockWith (true, true);

    EXPECT_GT (peakOf (sawOnly), 0.0f);
    EXPECT_GT (peakOf (sineOnly), 0.0f);
    EXPECT_TRUE (isFinite (both));

    // The saw starts at its lowest value, the sine at zero; both together add up.
    EXPECT_LT (sawOnly.getSample (0, 0), 0.0f);
    EXPECT_EQ (sineOnly.getSample (0, 0), 0.0f);
    // Checks 14 samples spread over the block, on channel 1 because the checks above read channel
    // 0. The tolerance allows for single-precision rounding of the sum.
    for (int i = 0; i < 512; i += 37)
        EXPECT_NEAR (both.getSample (1, i), sawOnly.getSample (1, i) + sineOnly.getSample (1, i), 1.0e-6f);
}

TEST (PreviewInProcessor, StaysAudibleAfterSwitchingWavesWhileANoteSounds)
{
    PreviewFixture fixture;
    auto& processor = fixture.processor;
    setPreview (processor, true, true, false);
    ProcessorRunner runner (processor, 32000.0, 512);
    runner.runBlock(); // the saw starts the first note

    setPreview (processor, true, false, true);
    // This stops the voice but leaves the note in the saw's list. Were its note-off withheld while
    // the saw is off, the list would never empty and the next note would only retarget a stopped
    // voice.
    processor.sawSynth.allNotesOff (0, false); // as the editor does on a change of wave
    runner.run (16000); // the first note's note-off reaches the silent saw too

    setPreview (processor, true, true, false);
    runner.run (512 * 2); // the second note starts at beat 1
    EXPECT_TRUE (processor.sawSynth.getHeldNotes().contains (48));
    EXPECT_GT (peakOf (runner.audio), 0.0f);
}

TEST (PreviewInProcessor, WritesNothingUnusableBeforeTheFirstPrepare)
{
    PreviewFixture fixture;
    auto& processor = fixture.processor;
    setPreview (processor, true, true, true);

    TestPlayHead playHead;
    processor.setPlayHead (&playHead);
    juce::AudioBuffer<float> audio (2, 512);
    audio.clear();
    juce::MidiBuffer midi;
    // No sample rate has been set at this point. The block must still carry MIDI, and the audio
    // has to be finite but need not be silent.
    processor.processBlock (audio, midi);

    EXPECT_GT (midi.getNumEvents(), 0);
    EXPECT_TRUE (isFinite (audio));
}

TEST (PreviewInProcessor, HearsTheNoteOffsSentOnBypass)
{
    PreviewFixture fixture;
    auto& processor = fixture.processor;
    setPreview (processor, true, true, false);
    ProcessorRunner runner (processor, 32000.0, 512);
    runner.runBlock();
    // Without a held note here, the empty lists below would prove nothing.
    ASSERT_EQ (processor.sawSynth.getHeldNotes().size(), 1);

    // Removes the first block's events, so the note-offs must come from the bypass call itself.
    runner.midi.clear();
    processor.processBlockBypassed (runner.audio, runner.midi);
    EXPECT_TRUE (processor.sawSynth.getHeldNotes().isEmpty());
    // The sine was switched off throughout, yet it has to receive the note-off as well.
    EXPECT_TRUE (processor.sineSynth.getHeldNotes().isEmpty());
}
