#pragma once

#include "TimedMidiEvent.h"

#include <algorithm>
#include <string>
#include <vector>

/** Note events as lines of text, so that a failure shows which notes differ.
    The sample comes first, zero-padded, so that sorting orders events by time. */
namespace MidiNoteText
{
inline std::string describe (juce::int64 sample, bool isOn, int pitch, int velocity, int channel)
{
    auto text = juce::String (sample).paddedLeft ('0', 9) + (isOn ? " on " : " off ") + juce::String (pitch);

    if (isOn)
        text << " v" << velocity;

    return (text << " ch" << channel).toStdString();
}

/** The note-ons and note-offs among the events, in time order. */
inline std::vector<std::string> describeNotes (const std::vector<TimedMidiEvent>& events)
{
    std::vector<std::string> result;

    for (const auto& event : events)
    {
        const auto& m = event.message;

        if (m.isNoteOnOrOff())
            result.push_back (describe (event.sample, m.isNoteOn(), m.getNoteNumber(), m.getVelocity(), m.getChannel()));
    }

    std::sort (result.begin(), result.end());
    return result;
}
} // namespace MidiNoteText
