#include "generation/MidiUpdater.h"

#include "support/GenerateRequests.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
/** The notes of a dropped MIDI file: `count` of them spread over the loop, on every pitch class. */
void addUserNotes (MelodyModel& model, int bars, int count)
{
    std::vector<Note> userNotes;

    for (int i = 0; i < count; ++i)
        userNotes.push_back ({ 4.0 * bars * i / count, 0.5, 40 + (i * 7) % 24, 127 });

    model.setUserNotes (std::move (userNotes));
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

/** Takes a lock in a loop, as the audio thread takes the model's for every block,
    and keeps the longest wait since it was last asked. */
class LockProbe
{
public:
    explicit LockProbe (juce::CriticalSection& lockToProbe)
        : probed (lockToProbe),
          thread ([this]
                  { run(); })
    {
    }

    ~LockProbe()
    {
        stop = true;
        thread.join();
    }

    double takeLongestWaitMicroseconds() { return static_cast<double> (longestWaitNs.exchange (0)) / 1000.0; }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;

        while (! stop.load())
        {
            const auto before = Clock::now();
            {
                const juce::ScopedLock sl (probed);
            }
            const auto waited = std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now() - before).count();

            auto longest = longestWaitNs.load();
            while (waited > longest && ! longestWaitNs.compare_exchange_weak (longest, waited))
            {
            }

            std::this_thread::yield();
        }
    }

    juce::CriticalSection& probed;
    std::atomic<bool> stop { false };
    std::atomic<long long> longestWaitNs { 0 };
    std::thread thread;
};

/** A line of 1024 notes over eight bars, the second half locked. */
void loadLockedLine (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);
    model.bars = 8;

    for (int i = 0; i < MelodyModel::maxNotes; ++i)
        model.notes[static_cast<size_t> (i)] = { 32.0 * i / MelodyModel::maxNotes, 0.1, 36 + (i * 5) % 24, 100 };

    model.numNotes = MelodyModel::maxNotes;
}

// How long an audio-style thread waits for the model's lock while a job writes its
// line: eight bars generated offline into a 1024-note line whose second half is
// locked, corrected against 256 user-input notes. The counters are the 99th
// percentile and the maximum of the longest wait in each job.
void jobWriteLockWait (benchmark::State& state)
{
    MelodyModel model;
    model.setScaleTransposition (0);
    model.addLockedRegion (16.0, 32.0);
    addUserNotes (model, 8, 256);

    MidiUpdater updater (&model, ServiceSettings {});
    updater.offlineMode = true;
    updater.userInputAware = true;
    updater.rng.seed (1);

    const auto request = defaultGenerateRequest (8);
    std::vector<double> longestWaits;
    LockProbe probe (model.lock);

    for (auto _ : state)
    {
        state.PauseTiming();
        loadLockedLine (model);
        probe.takeLongestWaitMicroseconds();
        state.ResumeTiming();

        updater.generateAndApply (request);

        state.PauseTiming();
        longestWaits.push_back (probe.takeLongestWaitMicroseconds());
        state.ResumeTiming();
    }

    std::sort (longestWaits.begin(), longestWaits.end());
    const auto percentile99 = longestWaits[std::min (longestWaits.size() - 1, longestWaits.size() * 99 / 100)];
    state.counters["p99WaitUs"] = percentile99;
    state.counters["maxWaitUs"] = longestWaits.back();
}
} // namespace

BENCHMARK (offlineJob)
    ->ArgNames ({ "bars", "userNotes" })
    ->ArgsProduct ({ { 1, 8 }, { 0, 256 } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (jobWriteLockWait)->Iterations (1000)->Unit (benchmark::kMicrosecond);
