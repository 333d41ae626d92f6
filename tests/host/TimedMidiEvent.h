#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A MIDI message a hosted plug-in sent, stamped with its sample position counted
    from the first block the host ran (block index × block size + offset). */
struct TimedMidiEvent
{
    juce::MidiMessage message;
    juce::int64 sample = 0;
};
