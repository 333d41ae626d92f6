#pragma once

#include "processor/MonophonicSynthesiser.h"

#include <cmath>
#include <initializer_list>

/** One preview synthesiser driven the way the processor drives it: MIDI in a
    juce::MidiBuffer through juce::Synthesiser::renderNextBlock, with the events
    at the start of the block so that each lands on an exact sample. */
template <typename Voice>
class PreviewRig
{
public:
    /** A rate of 0 leaves the synthesiser as it is before the host's first prepare. */
    explicit PreviewRig (double sampleRate = 48000.0)
    {
        if (sampleRate > 0.0)
            synth.setCurrentPlaybackSampleRate (sampleRate);
    }

    const Voice& voice() const { return synth.getMonoVoice(); }

    /** Hands the events over without rendering, like the processor's call while
        sound preview is off. */
    void send (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::AudioBuffer<float> noChannels;
        synth.renderNextBlock (noChannels, toBuffer (messages), 0, 0);
    }

    /** Adds the next samples to what the buffer holds. */
    void renderInto (juce::AudioBuffer<float>& buffer, std::initializer_list<juce::MidiMessage> messages = {})
    {
        synth.renderNextBlock (buffer, toBuffer (messages), 0, buffer.getNumSamples());
    }

    juce::AudioBuffer<float> render (int numSamples, std::initializer_list<juce::MidiMessage> messages = {})
    {
        juce::AudioBuffer<float> buffer (1, numSamples);
        buffer.clear();
        renderInto (buffer, messages);
        return buffer;
    }

    MonophonicSynthesiser<Voice> synth;

private:
    static juce::MidiBuffer toBuffer (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;

        for (const auto& message : messages)
            midi.addEvent (message, 0);

        return midi;
    }
};

inline juce::MidiMessage noteOnMessage (int note, int velocity = 127)
{
    return juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity));
}

inline juce::MidiMessage noteOffMessage (int note, int velocity = 0)
{
    return juce::MidiMessage::noteOff (1, note, static_cast<juce::uint8> (velocity));
}

inline double frequencyOfNote (int note)
{
    return 440.0 * std::pow (2.0, (note - 69) / 12.0);
}

/** The preview's level for a MIDI velocity, in the voice's single precision. */
inline double levelForVelocity (int velocity)
{
    return noteOnMessage (60, velocity).getFloatVelocity() * 0.15f;
}
