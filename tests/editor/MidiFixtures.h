#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace ombrelune_test
{
/** One event of a fixture track, at a time in ticks. */
struct TimedMessage
{
    double tick = 0.0;
    juce::MidiMessage message;
};

using TrackEvents = std::vector<TimedMessage>;

/** A note-on and its note-off on channel 1. */
inline TrackEvents noteEvents (int number, double fromTick, double toTick, int velocity = 100)
{
    return { { fromTick, juce::MidiMessage::noteOn (1, number, static_cast<juce::uint8> (velocity)) },
             { toTick, juce::MidiMessage::noteOff (1, number) } };
}

inline TrackEvents joined (std::vector<TrackEvents> parts)
{
    TrackEvents result;

    for (auto& part : parts)
        result.insert (result.end(), part.begin(), part.end());

    return result;
}

/** A standard MIDI file of format 1 as the framework's writer makes it, one
    track for each list (events of equal ticks keep their order). A time format
    of 0 or less gives a file timed in SMPTE frames (25 frames of 40 ticks). */
inline juce::MemoryBlock midiFileBytes (const std::vector<TrackEvents>& tracks, int ticksPerQuarter)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter > 0 ? ticksPerQuarter : 40);

    for (const auto& events : tracks)
    {
        juce::MidiMessageSequence sequence;

        for (const auto& event : events)
            sequence.addEvent (juce::MidiMessage (event.message, event.tick));

        file.addTrack (sequence);
    }

    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    auto bytes = out.getMemoryBlock();

    // The framework's setSmpteTimeFormat shifts a negative number (undefined
    // behaviour): the header's time format is set here, -25 frames of 40 ticks.
    if (ticksPerQuarter <= 0)
    {
        bytes[12] = static_cast<char> (0xe7);
        bytes[13] = 40;
    }

    return bytes;
}

/** The file that costs the reader most for its size: one track holding a
    note-on for every channel and number that never ends, then nothing but the
    smallest events the format has (channel pressure in running status, two
    bytes each) up to about the given size. */
inline juce::MemoryBlock hostileMidiFile (size_t bytes)
{
    TrackEvents events;

    for (int channel = 1; channel <= 16; ++channel)
        for (int number = 0; number < 128; ++number)
            events.push_back ({ 0.0, juce::MidiMessage::noteOn (channel, number, static_cast<juce::uint8> (100)) });

    const auto fillerCount = (bytes - std::min (bytes, static_cast<size_t> (8000))) / 2;

    for (size_t i = 0; i < fillerCount; ++i)
        events.push_back ({ 0.0, juce::MidiMessage::channelPressureChange (1, static_cast<int> (i % 128)) });

    return midiFileBytes ({ events }, 480);
}

/** The other costly shape: as many tracks as fit in about the given size (at most
    the 65535 the header can count), each with one note-on that never ends, so that
    every track is read, paired and cut off at its end on its own. */
inline juce::MemoryBlock manyTracksMidiFile (size_t bytes)
{
    constexpr size_t headerBytes = 14, bytesPerTrack = 16;
    const auto numTracks = std::min<size_t> (65535, (bytes - std::min (bytes, headerBytes)) / bytesPerTrack);
    const TrackEvents unended { { 0.0, juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)) } };

    return midiFileBytes (std::vector<TrackEvents> (numTracks, unended), 480);
}

/** A song of several instruments: eight tracks of notes a sixteenth apart with a
    controller now and then, about the given size. */
inline juce::MemoryBlock typicalMidiFile (size_t bytes)
{
    constexpr int numTracks = 8;
    constexpr size_t bytesPerNote = 8;
    const auto notesPerTrack = static_cast<int> (bytes / bytesPerNote / numTracks);
    std::vector<TrackEvents> tracks;

    for (int track = 0; track < numTracks; ++track)
    {
        TrackEvents events;

        for (int i = 0; i < notesPerTrack; ++i)
        {
            const auto tick = 120.0 * i;
            const auto number = 36 + (i * 7 + track * 5) % 48;
            events.push_back ({ tick, juce::MidiMessage::noteOn (track + 1, number, static_cast<juce::uint8> (90)) });
            events.push_back ({ tick + 100.0, juce::MidiMessage::noteOff (track + 1, number) });

            if (i % 16 == 0)
                events.push_back ({ tick, juce::MidiMessage::controllerEvent (track + 1, 7, i % 128) });
        }

        tracks.push_back (std::move (events));
    }

    return midiFileBytes (tracks, 480);
}
} // namespace ombrelune_test
