#include "model/Melody.h"
#include "processor/Processor.h"
#include "support/GenerateRequests.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
constexpr int runsPerOperation = 500;
constexpr int lineBars = 8;

/** Takes the lock in a loop, as the audio thread takes it in every block but as
    often as it can, and keeps the longest wait of the current run for a lock
    that another thread held. */
class LockWaitProbe
{
public:
    explicit LockWaitProbe (juce::CriticalSection& lockToProbe) : lock (lockToProbe)
    {
        thread = std::thread (&LockWaitProbe::probe, this);
    }

    ~LockWaitProbe()
    {
        stop = true;
        thread.join();
    }

    /** Starts counting once no attempt begun before the call is still waiting. */
    void beginRun()
    {
        waitForFreshAttempts();
        longestNanoseconds = 0;
        counting = true;
    }

    /** The longest wait since beginRun, in microseconds, the attempt that was
        waiting when the operation returned included. */
    double endRun()
    {
        waitForFreshAttempts();
        counting = false;
        return static_cast<double> (longestNanoseconds.load()) / 1000.0;
    }

private:
    using Clock = std::chrono::steady_clock;

    void probe()
    {
        while (! stop.load())
        {
            const bool countThis = counting.load();

            // Only a lock that someone holds makes the thread wait; timing the
            // free ones as well would count every pause of this thread by the
            // system as a wait.
            if (lock.tryEnter())
            {
                lock.exit();
            }
            else
            {
                const auto start = Clock::now();
                lock.enter();
                const auto end = Clock::now();
                lock.exit();

                if (countThis)
                    keepIfLonger (std::chrono::duration_cast<std::chrono::nanoseconds> (end - start).count());
            }

            ++attempts;
        }
    }

    void keepIfLonger (std::int64_t waited)
    {
        if (waited > longestNanoseconds.load())
            longestNanoseconds = waited;
    }

    void waitForFreshAttempts()
    {
        const auto seen = attempts.load();

        while (attempts.load() < seen + 2)
            std::this_thread::yield();
    }

    juce::CriticalSection& lock;
    std::atomic<bool> stop { false };
    std::atomic<bool> counting { false };
    std::atomic<std::int64_t> longestNanoseconds { 0 };
    std::atomic<std::uint64_t> attempts { 0 };
    std::thread thread;
};

/** 1024 notes over eight bars, on every pitch class so that a mode change and a
    snap move most of them; `variant` moves every note so that two lines differ. */
Melody makeLine (int variant)
{
    Melody line;
    line.name = "Line " + juce::String (variant);
    line.bars = lineBars;
    line.bpm = 120.0;
    line.scaleTransposition = 0;
    line.mode = 1;
    const auto spacing = 4.0 * lineBars / MelodyModel::maxNotes;

    for (int i = 0; i < MelodyModel::maxNotes; ++i)
        line.notes.add ({ i * spacing, spacing * 0.75, 36 + (i * 5 + variant) % 24, 100 });

    return line;
}

const Melody& lineVariant (int variant)
{
    static const Melody lines[] { makeLine (0), makeLine (1) };
    return lines[variant % 2];
}

/** Puts back a 1024-note line that the previous run changed or replaced. */
void reloadTheLine (Processor& processor, int run)
{
    processor.melodyModel.loadMelody (lineVariant (run));
}

std::vector<Note> makeUserNotes (int count)
{
    std::vector<Note> notes;

    for (int i = 0; i < count; ++i)
        notes.push_back ({ 4.0 * lineBars * i / count, 0.5, 40 + (i * 7) % 24, 127 });

    return notes;
}

/** The 99th percentile and the largest of the runs' longest waits. */
void reportWaits (benchmark::State& state, std::vector<double> longestWaits)
{
    if (longestWaits.empty())
        return;

    std::sort (longestWaits.begin(), longestWaits.end());
    const auto index99 = static_cast<size_t> (0.99 * static_cast<double> (longestWaits.size() - 1) + 0.5);
    state.counters["p99_wait_us"] = longestWaits[index99];
    state.counters["max_wait_us"] = longestWaits.back();
    state.counters["median_wait_us"] = longestWaits[longestWaits.size() / 2];
}

/** One processor holding the 1024-note line, a probe on its model's lock, and
    the runs: `prepare` (not counted) and then `operation` once per run. */
using Step = void (*) (Processor&, int run);

void measureLockWaits (benchmark::State& state, Step prepare, Step operation)
{
    Processor processor;
    processor.melodyModel.loadMelody (lineVariant (0));
    std::vector<double> longestWaits;

    {
        LockWaitProbe probe (processor.melodyModel.lock);
        int run = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            prepare (processor, run);
            probe.beginRun();
            state.ResumeTiming();

            operation (processor, run);

            state.PauseTiming();
            longestWaits.push_back (probe.endRun());
            ++run;
            state.ResumeTiming();
        }
    }

    reportWaits (state, std::move (longestWaits));
}

void nothingToPrepare (Processor&, int) {}

//==============================================================================
void saveState (Processor& processor, int)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    benchmark::DoNotOptimize (blob.getData());
}

void restoreState (Processor& processor, int)
{
    static const auto blob = []
    {
        Processor source;
        source.melodyModel.loadMelody (lineVariant (1));
        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    }();

    processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
}

/** The line back, and on the first run: offline, half the loop locked and 256
    user-input notes, so that the job's write merges, snaps and corrects clashes. */
void prepareGeneration (Processor& processor, int run)
{
    if (run == 0)
    {
        auto& updater = processor.midiUpdater;
        updater.offlineMode = true;
        updater.userInputAware = true;
        updater.rng.seed (1);
        processor.melodyModel.setUserNotes (makeUserNotes (256));
        processor.melodyModel.addLockedRegion (0.0, 2.0 * lineBars);
    }

    reloadTheLine (processor, run);
}

void generate (Processor& processor, int)
{
    static const auto request = defaultGenerateRequest (lineBars);
    processor.midiUpdater.generateAndApply (request);
}

void recallTheOtherLine (Processor& processor, int run) { reloadTheLine (processor, run + 1); }

void recallLineOne (Processor& processor, int) { reloadTheLine (processor, 1); }

void recallTheOtherLineAndUndo (Processor& processor, int run)
{
    reloadTheLine (processor, run + 1);
    processor.melodyModel.undo();
}

void undo (Processor& processor, int) { processor.melodyModel.undo(); }

void redo (Processor& processor, int) { processor.melodyModel.redo(); }

void changeMode (Processor& processor, int run) { processor.melodyModel.setMode (run % 2 == 0 ? 0 : 1); }

void snap (Processor& processor, int) { processor.melodyModel.snapToScale(); }

/** As the editor's octave control makes it: one transaction and one snapshot. */
void shiftOctave (Processor& processor, int run)
{
    auto& model = processor.melodyModel;
    model.beginTransaction();
    model.shiftOctave (run % 2 == 0 ? 1 : -1);
    model.pushUndo();
    model.endTransaction();
}

// clang-format off
void lockWaitStateSave (benchmark::State& state)       { measureLockWaits (state, nothingToPrepare, saveState); }
void lockWaitStateRestore (benchmark::State& state)    { measureLockWaits (state, nothingToPrepare, restoreState); }
void lockWaitGenerationWrite (benchmark::State& state) { measureLockWaits (state, prepareGeneration, generate); }
void lockWaitLibraryRecall (benchmark::State& state)   { measureLockWaits (state, nothingToPrepare, recallTheOtherLine); }
void lockWaitUndo (benchmark::State& state)            { measureLockWaits (state, recallLineOne, undo); } // the recall undone
void lockWaitRedo (benchmark::State& state)            { measureLockWaits (state, recallTheOtherLineAndUndo, redo); }
void lockWaitModeChange (benchmark::State& state)      { measureLockWaits (state, nothingToPrepare, changeMode); }
void lockWaitSnap (benchmark::State& state)            { measureLockWaits (state, reloadTheLine, snap); }
void lockWaitOctaveShift (benchmark::State& state)     { measureLockWaits (state, nothingToPrepare, shiftOctave); }
// clang-format on
} // namespace

BENCHMARK (lockWaitStateSave)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitStateRestore)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitGenerationWrite)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitLibraryRecall)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitUndo)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitRedo)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitModeChange)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitSnap)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
BENCHMARK (lockWaitOctaveShift)->Iterations (runsPerOperation)->Unit (benchmark::kMicrosecond);
