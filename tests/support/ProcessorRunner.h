#pragma once

#include "support/TestPlayHead.h"

#include "processor/Processor.h"

#include <cstdint>
#include <ostream>
#include <vector>

/** One MIDI event that came out of the processor, at its sample from the start of
    the run. */
struct RecordedEvent
{
    int64_t sample = 0;
    int offsetInBlock = 0;
    bool isNoteOn = false;
    int pitch = 0;
    int velocity = 0;
    int channel = 0;

    bool operator== (const RecordedEvent& other) const
    {
        return sample == other.sample && isNoteOn == other.isNoteOn && pitch == other.pitch;
    }

    friend void PrintTo (const RecordedEvent& e, std::ostream* os)
    {
        *os << (e.isNoteOn ? "on " : "off ") << e.pitch << " @" << e.sample;
    }
};

/** Drives a Processor block by block as a host does: the play head advances by
    each block's length in beats, and every note event the block produces is kept. */
class ProcessorRunner
{
public:
    explicit ProcessorRunner (Processor& processorToRun, double sampleRate = 48000.0, int blockSize = 512);

    /** Runs blocks until `numSamples` samples have passed, advancing the play
        head while it plays. */
    void run (int64_t numSamples);
    /** Runs one block of `numSamples` samples (the block size by default). */
    void runBlock (int numSamples = -1);

    /** The play head's position for a sample count, computed as a host does. */
    double beatsForSamples (int64_t samples) const;
    void placePlayHeadAtSample (int64_t sample);

    std::vector<RecordedEvent> noteOns() const;
    std::vector<RecordedEvent> noteOffs() const;

    Processor& processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    double sampleRate;
    int blockSize;
    int64_t samplesRun = 0;
    int64_t playHeadSample = 0;
    std::vector<RecordedEvent> events;
    /** MIDI that enters every block, as if from the host. */
    juce::MidiBuffer incoming;
};
