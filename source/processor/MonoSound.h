#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The preview's only sound: it answers every note on every channel, because the
    monophonic synthesiser routes notes to its voice itself. */
class MonoSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
