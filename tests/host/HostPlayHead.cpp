/*
 * Computes the beat position from an anchor and the samples counted since it, at the current
 * tempo; changing tempo or position moves the anchor.
 */
#include "HostPlayHead.h"

#include <cmath>

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    // Four beats make a bar here, matching the 4/4 below: ppq 5.5 gives 4, and floor makes -1 give
    // -4.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setTimeSignature (TimeSignature { 4, 4 });
    // JUCE's VST3 host side asserts when the time in samples is missing.
    info.setTimeInSamples (timeInSamples);
    info.setIsPlaying (playing);
    return info;
}

void HostPlayHead::setTempo (double newBpm)
{
    // Must come before the new tempo is stored, so that beats already played keep their old
    // length.
    reanchor();
    bpm = newBpm;
}

void HostPlayHead::setPpqPosition (double newPpq)
{
    ppq = newPpq;
    reanchor();
}

void HostPlayHead::setPlaying (bool shouldPlay)
{
    playing = shouldPlay;
}

void HostPlayHead::advance (int numSamples, double sampleRate)
{
    if (! playing)
        return;

    timeInSamples += numSamples;
    samplesSinceAnchor += numSamples;
    // At 120 beats per minute and 48000 Hz, 24000 samples after the anchor add one beat.
    ppq = anchorPpq + static_cast<double> (samplesSinceAnchor) / sampleRate * bpm / 60.0;
}

void HostPlayHead::reanchor() noexcept
{
    anchorPpq = ppq;
    samplesSinceAnchor = 0;
}
