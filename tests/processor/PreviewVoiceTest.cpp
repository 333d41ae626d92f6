/*
 * Plays notes through a rig around a saw or sine preview voice and compares pitch, phase, level,
 * glide and release with values worked out by hand. Typed tests run one body for both waveforms,
 * taking the voice type, the value at phase zero and the cycle test from a small trait struct. The
 * other tests pick one voice directly. A rig keeps its voice's state between calls, so within a
 * test the order of sends and renders is the note's timeline, and the sample counts rendered are
 * its clock.
 */
#include "processor/PreviewRig.h"
#include "processor/SawWaveVoice.h"
#include "processor/SineWaveVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
/** The first envelope value of a note, from JUCE's own envelope with the
    preview's shape at the rate the voice was built for. */
float firstEnvelopeValue()
{
    // No sample rate is set, so juce::ADSR's default of 44100 Hz applies and the first attack step
    // is 1 / (0.005 * 44100), about 0.0045.
    juce::ADSR envelope;
    envelope.setParameters ({ 0.005f, 0.0f, 1.0f, 0.15f });
    envelope.noteOn();
    return envelope.getNextSample();
}

bool isSilent (const juce::AudioBuffer<float>& buffer)
{
    // The comparison is exact, so even a faint tail counts as sound; a buffer without samples
    // counts as silent.
    for (auto channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (auto i = 0; i < buffer.getNumSamples(); ++i)
            if (buffer.getSample (channel, i) != 0.0f)
                return false;

    return true;
}

struct SawWave
{
    using Voice = SawWaveVoice;
    static constexpr double valueAtPhaseZero = -1.0;

    // The ramp only ever falls where it wraps.
    static bool startsCycle (float previous, float current) { return current < previous; }
};

struct SineWave
{
    using Voice = SineWaveVoice;
    static constexpr double valueAtPhaseZero = 0.0;

    // A sample of exactly 0 after a negative one starts the cycle; the positive one after it does
    // not count again, because its predecessor is no longer below zero.
    static bool startsCycle (float previous, float current) { return previous < 0.0f && current >= 0.0f; }
};

template <typename Wave>
class PreviewWaveform : public ::testing::Test
{
};

using Waves = ::testing::Types<SawWave, SineWave>;
TYPED_TEST_SUITE (PreviewWaveform, Waves);
} // namespace

//==============================================================================
TYPED_TEST (PreviewWaveform, NoteStartsAtItsPitchFromPhaseZeroAtTheVelocitysLevel)
{
    struct Case
    {
        int note;
        int velocity;
        double frequency;
    };

    for (const auto& c : { Case { 69, 127, 440.0 }, Case { 57, 127, 220.0 }, Case { 81, 64, 880.0 } })
    {
        SCOPED_TRACE (c.note);
        PreviewRig<typename TypeParam::Voice> rig;
        rig.send ({ noteOnMessage (c.note, c.velocity) });

        EXPECT_DOUBLE_EQ (rig.voice().getCurrentFrequency(), c.frequency);
        EXPECT_DOUBLE_EQ (rig.voice().getTargetFrequency(), c.frequency);
        EXPECT_EQ (rig.voice().getPhase(), 0.0);
        EXPECT_EQ (rig.voice().getAmplitude(), levelForVelocity (c.velocity));

        const auto first = rig.render (1).getSample (0, 0);
        // At level 0.15 the saw gives about -1 * 0.15 * 0.0045 = -0.00068, the sine 0.
        EXPECT_FLOAT_EQ (first, static_cast<float> (TypeParam::valueAtPhaseZero * levelForVelocity (c.velocity) * firstEnvelopeValue()));
    }
}

TYPED_TEST (PreviewWaveform, WithoutASampleRateNothingReachesTheBufferUntilPrepared)
{
    PreviewRig<typename TypeParam::Voice> rig (0.0);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    // Unequal channel contents show both that no sound is added and that what was there is not
    // cleared.
    std::fill_n (buffer.getWritePointer (0), 512, 0.5f);

    rig.renderInto (buffer, { noteOnMessage (69) });
    rig.renderInto (buffer);

    for (auto i = 0; i < buffer.getNumSamples(); ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), 0.5f) << i;
        ASSERT_EQ (buffer.getSample (1, i), 0.0f) << i;
    }

    // Preparing stops the voice but keeps the held note; once it is released the
    // preview plays normally.
    rig.synth.setCurrentPlaybackSampleRate (44100.0);
    rig.send ({ noteOffMessage (69), noteOnMessage (69) });
    const auto sounding = rig.render (4410);

    EXPECT_FALSE (isSilent (sounding));
    // NaN differs from 0 and would pass as sound above, so finiteness needs its own check.
    for (auto i = 0; i < sounding.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (sounding.getSample (0, i))) << i;
}

TYPED_TEST (PreviewWaveform, SustainedNoteRepeatsAtItsFrequencyWithinItsLevel)
{
    PreviewRig<typename TypeParam::Voice> rig;
    // These 10 ms outlast the 5 ms attack, so the second measured next runs at full level.
    rig.render (480, { noteOnMessage (69) });
    const auto second = rig.render (48000);
    const auto* samples = second.getReadPointer (0);

    auto cycles = 0;
    auto peak = 0.0f;
    for (auto i = 1; i < second.getNumSamples(); ++i)
    {
        peak = std::max (peak, std::abs (samples[i]));

        if (TypeParam::startsCycle (samples[i - 1], samples[i]))
            ++cycles;
    }

    // One second is rendered, so the count equals the frequency, give or take a cycle cut at the
    // edges.
    EXPECT_NEAR (cycles, 440, 1);
    EXPECT_LE (peak, 0.15f);
    // Samples rarely hit the exact peak. The saw moves 2 * 0.15 * 440 / 48000 = 0.00275 per
    // sample, so it misses by less than the tolerance.
    EXPECT_NEAR (peak, 0.15f, 3.0e-3f);
}

//==============================================================================
TEST (PreviewVoice, NoteOnInsideABlockStartsAtItsSample)
{
    PreviewRig<SawWaveVoice> rig;
    juce::MidiBuffer midi;
    midi.addEvent (noteOnMessage (69), 100);
    juce::AudioBuffer<float> buffer (1, 512);
    buffer.clear();

    rig.synth.renderNextBlock (buffer, midi, 0, 512);

    for (auto i = 0; i < 100; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << i;

    EXPECT_FLOAT_EQ (buffer.getSample (0, 100), static_cast<float> (-0.15 * firstEnvelopeValue()));
}

TEST (PreviewVoice, LegatoNoteGlidesWithAnEighthBeatTimeConstantAndBackAtTheSameLevel)
{
    constexpr auto timeConstantSamples = 3000; // 62.5 ms at 48000 Hz
    // After one time constant exp (-1), about 37 %, of the distance to the target is left.
    const auto remaining = std::exp (-1.0);
    PreviewRig<SawWaveVoice> rig;
    rig.render (4800, { noteOnMessage (69) });
    const auto phaseBeforeLegato = rig.voice().getPhase();

    rig.send ({ noteOnMessage (57) });

    EXPECT_EQ (rig.voice().getPhase(), phaseBeforeLegato) << "a legato note must not restart";
    EXPECT_DOUBLE_EQ (rig.voice().getCurrentFrequency(), 440.0);
    EXPECT_DOUBLE_EQ (rig.voice().getTargetFrequency(), 220.0);

    rig.render (timeConstantSamples);
    EXPECT_NEAR (rig.voice().getCurrentFrequency(), 220.0 + 220.0 * remaining, 0.05);

    const auto frequencyAtRelease = rig.voice().getCurrentFrequency();
    rig.send ({ noteOffMessage (57, 100) });
    rig.render (timeConstantSamples);

    EXPECT_DOUBLE_EQ (rig.voice().getTargetFrequency(), 440.0);
    // The way back starts from the frequency reached, about 300.9 Hz, not from 220: 440 - 139.1 *
    // 0.368 is about 388.8 Hz.
    EXPECT_NEAR (rig.voice().getCurrentFrequency(), 440.0 - (440.0 - frequencyAtRelease) * remaining, 0.05);
    EXPECT_EQ (rig.voice().getAmplitude(), levelForVelocity (127));
    EXPECT_TRUE (rig.voice().isSounding());
}

TEST (PreviewVoice, ReleaseLastsFifteenHundredthsOfASecondAtTheCurrentRate)
{
    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        SCOPED_TRACE (sampleRate);
        const auto releaseSamples = static_cast<int> (0.15 * sampleRate);
        PreviewRig<SawWaveVoice> rig (sampleRate);
        rig.render (4800, { noteOnMessage (69) });

        // The two renders bracket the end of the release: 20 samples before it the voice still
        // sounds, 20 after it the voice has stopped and its frequency is 0.
        rig.render (releaseSamples - 20, { noteOffMessage (69) });
        EXPECT_TRUE (rig.voice().isSounding());
        EXPECT_GT (rig.voice().getCurrentFrequency(), 0.0);

        rig.render (40);
        EXPECT_FALSE (rig.voice().isSounding());
        EXPECT_EQ (rig.voice().getCurrentFrequency(), 0.0);
        EXPECT_TRUE (isSilent (rig.render (64)));
    }
}

TEST (PreviewVoice, StoppingWithoutTailOffSilencesFromTheNextSample)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Synthesiser&)> stop;
        bool silentAtOnce;
    };

    const Case cases[] {
        { "allNotesOff without tail-off", [] (juce::Synthesiser& s)
          { s.allNotesOff (0, false); },
          true },
        { "noteOff without tail-off", [] (juce::Synthesiser& s)
          { s.noteOff (1, 69, 0.0f, false); },
          true },
        { "allNotesOff with tail-off", [] (juce::Synthesiser& s)
          { s.allNotesOff (0, true); },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PreviewRig<SawWaveVoice> rig;
        rig.render (480, { noteOnMessage (69) });

        c.stop (rig.synth);
        // 64 samples lie well inside the 150 ms release, so a tail would still be heard here.
        const auto after = rig.render (64);

        EXPECT_EQ (isSilent (after), c.silentAtOnce);
        EXPECT_EQ (rig.voice().getCurrentFrequency() == 0.0, c.silentAtOnce);
    }
}

TEST (PreviewVoice, GlideCoefficientIsAnEighthBeatAtTheRateInSinglePrecision)
{
    struct Case
    {
        double sampleRate;
        float timeConstantSamples;
    };

    // The time constant is 0.0625 s times the rate, so 44100 Hz gives 2756.25, a fraction that
    // must not be rounded to whole samples.
    for (const auto& c : { Case { 48000.0, 3000.0f }, Case { 44100.0, 2756.25f }, Case { 96000.0, 6000.0f } })
    {
        SCOPED_TRACE (c.sampleRate);
        PreviewRig<SineWaveVoice> rig (c.sampleRate);
        // The comparison is exact: the exponential is taken in float and only then widened, so a
        // voice computing it in double could fail here.
        EXPECT_EQ (rig.voice().getGlideCoefficient(), static_cast<double> (std::exp (-1.0f / c.timeConstantSamples)));
    }

    EXPECT_EQ (PreviewRig<SineWaveVoice> (0.0).voice().getGlideCoefficient(), 0.0) << "no glide before the first prepare";
}

TEST (PreviewVoice, EveryChannelGetsTheSameValueAddedToWhatWasThere)
{
    PreviewRig<SawWaveVoice> monoRig;
    const auto reference = monoRig.render (256, { noteOnMessage (69) });

    PreviewRig<SawWaveVoice> stereoRig;
    juce::AudioBuffer<float> stereo (2, 256);
    std::fill_n (stereo.getWritePointer (0), 256, 0.25f);
    std::fill_n (stereo.getWritePointer (1), 256, -0.5f);
    stereoRig.renderInto (stereo, { noteOnMessage (69) });

    for (auto i = 0; i < 256; ++i)
    {
        ASSERT_EQ (stereo.getSample (0, i), 0.25f + reference.getSample (0, i)) << i;
        ASSERT_EQ (stereo.getSample (1, i), -0.5f + reference.getSample (0, i)) << i;
    }

    // With a silent reference the loop would also pass for a voice that adds nothing.
    EXPECT_FALSE (isSilent (reference));
}
