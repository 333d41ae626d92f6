#include "BenchmarkMain.h"
#include "processor/Processor.h"
#include "processor/PropertyNames.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;

class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppqPosition);
        info.setIsPlaying (true);
        return info;
    }

    double ppqPosition = 0.0;
};

enum class Preview
{
    off,
    saw,
    sine
};

void fillWithNotes (MelodyModel& model, int count)
{
    model.clear();

    model.setBars (4);

    // Starts are spread over 16 beats whatever the count: 3 notes begin at 0, 5.33 and 10.67,
    // while 1024 begin 1/64 beat apart and overlap. Pitches stay within 24 to 71.
    for (int i = 0; i < count; ++i)
        model.addNote ({ 16.0 * i / count, 0.2, 24 + (i * 5) % 48, 100 });
}

// Arguments: block size, number of notes, preview (0 off, 1 saw, 2 sine).
void processBlock (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    const auto numNotes = static_cast<int> (state.range (1));
    const auto preview = static_cast<Preview> (state.range (2));

    Processor processor;
    fillWithNotes (processor.melodyModel, numNotes);
    processor.setUIStateProperty (PropertyNames::soundPreviewOn, preview != Preview::off);
    processor.setUIStateProperty (PropertyNames::sawWaveOn, preview == Preview::saw);
    processor.setUIStateProperty (PropertyNames::sineWaveOn, preview == Preview::sine);

    PlayingHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    // The tempo must match the one PlayingHead reports. A block of 512 samples covers 512 * 120 /
    // 2880000 = 0.0213 beats.
    const auto blockBeats = blockSize * 120.0 / (60.0 * sampleRate);

    for (auto _ : state)
    {
        // Emptied each time so that one call's output is not the next call's input.
        audio.clear();
        midi.clear();
        processor.processBlock (audio, midi);
        playHead.ppqPosition += blockBeats;
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        benchmark::ClobberMemory();
    }

    // 64 samples last 1333 microseconds, 512 last 10667.
    state.counters["budget_us"] = 1.0e6 * blockSize / sampleRate;
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({ "block", "notes", "preview" })
    ->ArgsProduct ({ { 64, 512 }, { 3, 1024 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The benchmarks write a library of their own, and no processor of this program
    // reads or writes the user's.
    const TemporaryHome home;
    return runBenchmarks (argc, argv);
}
