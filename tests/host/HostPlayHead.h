#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A transport that a test drives: tempo, position and play state are set by the
    test, and the host advances it after every block it plays.

    The position is derived from the samples played since the last tempo change or
    relocation rather than summed block by block, as a real host does, so a long
    run does not drift away from the beat grid.
*/
class HostPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    void setTempo (double newBpm);
    void setPpqPosition (double newPpq);
    void setPlaying (bool shouldPlay);

    double getTempo() const noexcept { return bpm; }
    double getPpqPosition() const noexcept { return ppq; }
    bool isPlaying() const noexcept { return playing; }

    /** Moves the transport on by one block; a stopped transport stays where it is. */
    void advance (int numSamples, double sampleRate);

private:
    void reanchor() noexcept;

    double bpm = 120.0;
    double ppq = 0.0;
    double anchorPpq = 0.0;
    juce::int64 samplesSinceAnchor = 0;
    juce::int64 timeInSamples = 0;
    bool playing = false;
};
