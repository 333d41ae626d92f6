/*
 * Each block is rendered with the play head as it stands, and the note events that come out are
 * stored with positions counted from the start of the run. Only then do the sample count and the
 * transport move on, so tempo, position and incoming MIDI can be changed between blocks.
 */
#include "support/ProcessorRunner.h"

ProcessorRunner::ProcessorRunner (Processor& processorToRun, double rate, int size)
    : processor (processorToRun), audio (2, size), sampleRate (rate), blockSize (size)
{
    midi.ensureSize (4096);
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

// At 120 bpm and 48000 Hz, 24000 samples give 24000 * 120 / (60 * 48000) = 1 beat.
double ProcessorRunner::beatsForSamples (int64_t samples) const
{
    return static_cast<double> (samples) * playHead.bpm / (60.0 * sampleRate);
}

// Computes the whole position at the current tempo, whereas runBlock adds to it, so there a tempo
// change affects only later blocks.
void ProcessorRunner::placePlayHeadAtSample (int64_t sample)
{
    playHeadSample = sample;
    playHead.ppqPosition = beatsForSamples (sample);
}

void ProcessorRunner::runBlock (int numSamples)
{
    if (numSamples < 0)
        numSamples = blockSize;

    audio.setSize (2, numSamples, false, false, true);
    audio.clear();
    midi.clear();
    // `incoming` is copied, not consumed: its events enter again at the same offsets in the next
    // block, and those at or past numSamples stay out.
    midi.addEvents (incoming, 0, numSamples, 0);

    processor.processBlock (audio, midi);

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        // A note-on with velocity 0 passes this test but is stored as a note-off, because
        // isNoteOn() is false for it.
        if (message.isNoteOnOrOff())
            events.push_back ({ samplesRun + metadata.samplePosition,
                                metadata.samplePosition,
                                message.isNoteOn(),
                                message.getNoteNumber(),
                                message.getVelocity(),
                                message.getChannel() });
    }

    samplesRun += numSamples;

    // A host moves its position on by each block's length at the current tempo.
    if (playHead.isPlaying)
    {
        playHeadSample += numSamples;
        playHead.ppqPosition += beatsForSamples (numSamples);
    }
}

void ProcessorRunner::run (int64_t numSamples)
{
    const auto end = samplesRun + numSamples;

    // The last block is cut to fit: 1000 samples at a block size of 512 run as 512 and 488.
    while (samplesRun < end)
        runBlock (static_cast<int> (juce::jmin (static_cast<int64_t> (blockSize), end - samplesRun)));
}

std::vector<RecordedEvent> ProcessorRunner::noteOns() const
{
    std::vector<RecordedEvent> result;

    for (const auto& event : events)
        if (event.isNoteOn)
            result.push_back (event);

    return result;
}

std::vector<RecordedEvent> ProcessorRunner::noteOffs() const
{
    std::vector<RecordedEvent> result;

    for (const auto& event : events)
        if (! event.isNoteOn)
            result.push_back (event);

    return result;
}
