#include "generation/MidiUpdater.h"

#include "support/GenerateRequests.h"

#include <benchmark/benchmark.h>

namespace
{
/** The notes of a dropped MIDI file: `count` of them spread over the loop, on every pitch class. */
void addUserNotes (MelodyModel& model, int bars, int count)
{
    const juce::ScopedLock sl (model.lock);

    for (int i = 0; i < count; ++i)
        model.userNotes.push_back ({ 4.0 * bars * i / count, 0.5, 40 + (i * 7) % 24, 127 });
}

// Arguments: bars, user-input notes. One whole offline job, as a Generate click
// runs it once the service is out of reach: generation, octave, clash retries and
// correction, the write into the model and its undo snapshot.
void offlineJob (benchmark::State& state)
{
    const auto bars = static_cast<int> (state.range (0));
    const auto numUserNotes = static_cast<int> (state.range (1));

    MelodyModel model;
    MidiUpdater updater (&model, ServiceSettings {});
    updater.offlineMode = true;
    updater.userInputAware = true;
    updater.rng.seed (1);
    model.setOctaveOffset (-1);
    addUserNotes (model, bars, numUserNotes);

    const auto request = defaultGenerateRequest (bars);

    for (auto _ : state)
    {
        updater.generateAndApply (request);
        benchmark::DoNotOptimize (model.numNotes);
    }
}
} // namespace

BENCHMARK (offlineJob)
    ->ArgNames ({ "bars", "userNotes" })
    ->ArgsProduct ({ { 1, 8 }, { 0, 256 } })
    ->Unit (benchmark::kMicrosecond);
