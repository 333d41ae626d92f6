/*
 * Hands renderOscillator the sine of a phase in radians, so one cycle spans two pi.
 */
#include "processor/SineWaveVoice.h"

#include <cmath>

namespace
{
double sineAt (double phase)
{
    return std::sin (phase);
}
} // namespace

void SineWaveVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    renderOscillator (sineAt, outputBuffer, startSample, numSamples);
}
