#include "processor/MonoVoice.h"

#include "processor/MonoSound.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float levelPerVelocity = 0.15f;

// The attack step stays the one computed here for 44100 Hz whatever rate comes
// later, because a new rate reaches the envelope without new parameters.
constexpr double envelopeConstructionRate = 44100.0;
const juce::ADSR::Parameters envelopeShape { 0.005f, 0.0f, 1.0f, 0.15f };
} // namespace

MonoVoice::MonoVoice()
{
    adsr.setSampleRate (envelopeConstructionRate);
    adsr.setParameters (envelopeShape);
}

MonoVoice::~MonoVoice() = default;

bool MonoVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<MonoSound*> (sound) != nullptr;
}

void MonoVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    currentFreq = targetFreq = frequencyOf (midiNoteNumber);
    phase = 0.0;
    amplitude = velocity * levelPerVelocity;
    adsr.noteOn();
}

void MonoVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
        adsr.noteOff();
    else
        silence();
}

void MonoVoice::pitchWheelMoved (int) {}

void MonoVoice::controllerMoved (int, int) {}

void MonoVoice::setCurrentPlaybackSampleRate (double newRate)
{
    juce::SynthesiserVoice::setCurrentPlaybackSampleRate (newRate);

    if (! (newRate > 0.0))
        return;

    adsr.setSampleRate (newRate);
    const auto timeConstantSamples = static_cast<float> ((60.0 / voiceBpm) * 0.125 * newRate);
    glideCoefficient = std::exp (-1.0f / timeConstantSamples);
}

void MonoVoice::retargetNote (int midiNoteNumber, float velocity)
{
    targetFreq = frequencyOf (midiNoteNumber);

    if (velocity > 0.0f)
        amplitude = velocity * levelPerVelocity;
}

void MonoVoice::renderOscillator (Oscillator oscillator, juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! canRender())
        return;

    for (auto sample = startSample; sample < startSample + numSamples; ++sample)
    {
        advanceGlide();
        const auto value = static_cast<float> (oscillator (phase));
        const auto step = currentFreq * twoPi / getSampleRate();
        const auto envelope = adsr.getNextSample();

        addToChannels (buffer, sample, static_cast<float> (value * amplitude * envelope));
        advancePhase (step);

        if (! adsr.isActive())
        {
            silence();
            return;
        }
    }
}

bool MonoVoice::canRender() const noexcept
{
    // Until the host has prepared the plug-in the rate is 0 and the phase step
    // would be infinite, which turns every later sample into NaN in the host's
    // buffer; without a usable rate the voice stays out of the audio.
    return adsr.isActive() && getSampleRate() > 0.0;
}

void MonoVoice::advanceGlide() noexcept
{
    currentFreq = (1.0 - glideCoefficient) * targetFreq + glideCoefficient * currentFreq;
}

void MonoVoice::advancePhase (double step) noexcept
{
    phase += step;

    if (phase >= twoPi)
        phase -= twoPi;
}

void MonoVoice::silence() noexcept
{
    clearCurrentNote();
    adsr.reset();
    currentFreq = 0.0;
}

double MonoVoice::frequencyOf (int midiNoteNumber) noexcept
{
    return 440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0);
}

void MonoVoice::addToChannels (juce::AudioBuffer<float>& buffer, int sample, float value) noexcept
{
    for (auto channel = buffer.getNumChannels(); --channel >= 0;)
        buffer.getWritePointer (channel)[sample] += value;
}
