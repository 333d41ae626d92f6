/*
 * Times the import of a dropped MIDI file, from a path on disk to user-input notes in a model.
 * Three kinds of generated file go through the same routine, two of them requested at the
 * importer's size limit. File size and resulting note count are reported beside the time.
 */
#include "editor/MidiFileImport.h"
#include "editor/MidiFixtures.h"
#include "model/MelodyModel.h"

#include <benchmark/benchmark.h>

namespace
{
/** Drops one file of the given bytes on a model, as the piano roll does. */
void dropFile (benchmark::State& state, const juce::MemoryBlock& bytes)
{
    // Written once before the loop, and deleted when this object goes out of scope, so it must
    // outlive every drop.
    const juce::TemporaryFile temporary (".mid");
    temporary.getFile().replaceWithData (bytes.getData(), bytes.getSize());
    const juce::StringArray files { temporary.getFile().getFullPathName() };
    MelodyModel model;

    for (auto _ : state)
    {
        MidiFileImport::filesDropped (files, model);
        benchmark::DoNotOptimize (model.getNumUserNotes());
    }

    state.counters["bytes"] = static_cast<double> (bytes.getSize());
    state.counters["userNotes"] = model.getNumUserNotes();
}

void dropTypicalFile (benchmark::State& state)
{
    dropFile (state, ombrelune_test::typicalMidiFile (50 * 1024));
}

void dropWorstAcceptedFile (benchmark::State& state)
{
    dropFile (state, ombrelune_test::hostileMidiFile (static_cast<size_t> (MidiFileImport::maxFileBytes)));
}

void dropManyTracksFile (benchmark::State& state)
{
    dropFile (state, ombrelune_test::manyTracksMidiFile (static_cast<size_t> (MidiFileImport::maxFileBytes)));
}
} // namespace

BENCHMARK (dropTypicalFile)->Unit (benchmark::kMillisecond);
BENCHMARK (dropWorstAcceptedFile)->Unit (benchmark::kMillisecond);
BENCHMARK (dropManyTracksFile)->Unit (benchmark::kMillisecond);
