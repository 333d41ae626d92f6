#include "processor/SawWaveVoice.h"

#include <cmath>

namespace
{
// A plain ramp from -1 at phase 0 up to +1, not band-limited: the preview only
// needs to make the bass line audible.
double sawAt (double phase)
{
    return 2.0 * std::fmod (phase / juce::MathConstants<double>::twoPi, 1.0) - 1.0;
}
} // namespace

void SawWaveVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    renderOscillator (sawAt, outputBuffer, startSample, numSamples);
}
