/*
 * Times the making of a bassline from a request, and the correction of generated notes that clash
 * with user-input notes. The correction is timed in two forms on the same data: on a plain vector,
 * and on the notes held in a model, inside a transaction. Both forms take their notes from one
 * rig, built from a fixed seed so that runs can be compared. The correction changes its input, so
 * each iteration begins with the uncorrected notes again.
 */
#include "generation/BasslineGenerator.h"
#include "generation/UserInputClashes.h"
#include "model/MelodyModel.h"

#include "support/GenerateRequests.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
// Argument: bars.
void offlineGeneration (benchmark::State& state)
{
    const auto request = defaultGenerateRequest (static_cast<int> (state.range (0)));
    // Seeded once, outside the loop: successive iterations draw different numbers, but each run of
    // the benchmark repeats the same sequence.
    std::mt19937 engine (42);

    for (auto _ : state)
    {
        auto params = BasslineGenerator::parseRequestString (request);
        params.position = 50;
        params.complexity = 50;
        benchmark::DoNotOptimize (BasslineGenerator::generate (engine, params));
    }
}

/** 1024 generated notes, eight-bar lines one after the other. */
std::vector<Note> generatedNotes()
{
    std::mt19937 engine (7);
    LocalGenParams params;
    params.bars = 8;
    std::vector<Note> notes;

    // Eight bars are 32 beats, so offsets 0, 32, 64 lay the lines end to end. The last line may
    // pass maxNotes, hence the cut below.
    for (double offset = 0.0; notes.size() < MelodyModel::maxNotes; offset += 32.0)
    {
        for (auto note : BasslineGenerator::generate (engine, params).notes)
        {
            note.pos += offset;
            notes.push_back (note);
        }
    }

    notes.resize (MelodyModel::maxNotes);
    return notes;
}

/** 256 user-input notes of two beats, spread over the same time, on varied pitches. */
std::vector<Note> userNotesOver (double span)
{
    std::vector<Note> notes;

    for (int i = 0; i < 256; ++i)
        notes.push_back ({ span * i / 256.0, 2.0, 48 + (i * 7) % 24, 127 });

    return notes;
}

struct ClashRig
{
    ClashRig()
    {
        const juce::ScopedLock sl (model.lock);
        model.setScaleTransposition (0);
        model.userNotes = userNotesOver (generated.back().pos + 1.0);
    }

    void loadGenerated()
    {
        const juce::ScopedLock sl (model.lock);
        std::copy (generated.begin(), generated.end(), model.notes.begin());
        model.numNotes = static_cast<int> (generated.size());
    }

    MelodyModel model;
    UserInputClashes clashes { model };
    const std::vector<Note> generated = generatedNotes();
};

void clashCorrectionOnResult (benchmark::State& state)
{
    ClashRig rig;

    for (auto _ : state)
    {
        // This copy is inside the measured time.
        auto notes = rig.generated;
        rig.clashes.avoidUserInputClashes (notes);
        benchmark::DoNotOptimize (notes.data());
    }
}

// The correction of the notes already in the model, as one transaction. A generation
// job no longer runs it: it corrects its staged line (clashCorrectionOnResult).
void clashCorrectionInModel (benchmark::State& state)
{
    ClashRig rig;
    // Held for the whole loop; loadGenerated takes it again on this thread, which works because
    // juce::CriticalSection is re-entrant.
    const juce::ScopedLock sl (rig.model.lock);

    for (auto _ : state)
    {
        state.PauseTiming();
        rig.loadGenerated();
        state.ResumeTiming();

        rig.model.beginTransaction();
        rig.clashes.avoidUserInputClashesInModel();
        rig.model.endTransaction();
    }
}
} // namespace

BENCHMARK (offlineGeneration)->Arg (1)->Arg (8)->Unit (benchmark::kMicrosecond);
BENCHMARK (clashCorrectionOnResult)->Unit (benchmark::kMillisecond);
BENCHMARK (clashCorrectionInModel)->Unit (benchmark::kMillisecond);
