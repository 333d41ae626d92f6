#pragma once

#include "processor/MonoVoice.h"

/** The preview voice with a saw waveform. */
class SawWaveVoice : public MonoVoice
{
public:
    using MonoVoice::renderNextBlock;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
};
