/*
 * Reports the tempo, beat position and playing state held in its public fields, read afresh at
 * each call.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A host transport under the test's control. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        /* An empty result means no position is known, which differs from a stopped transport. */
        if (! reportsPosition)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppqPosition);
        info.setIsPlaying (isPlaying);
        return info;
    }

    double bpm = 120.0;
    double ppqPosition = 0.0;
    bool isPlaying = true;
    bool reportsPosition = true;
};
