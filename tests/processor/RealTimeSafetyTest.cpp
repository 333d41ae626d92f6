#include "support/GenerateRequests.h"
#include "support/TestPlayHead.h"

#include "model/Melody.h"
#include "processor/Processor.h"
#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#define OMBRELUNE_COUNT_ALLOCATIONS 1
#endif

#if OMBRELUNE_COUNT_ALLOCATIONS
// Every allocation and release in this executable goes through these, so a block
// that touches the heap anywhere (JUCE's containers use malloc directly) is seen.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

namespace
{
thread_local bool countingThisThread = false;
std::atomic<int> heapCalls { 0 };

inline void noteHeapCall()
{
    if (countingThisThread)
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

extern "C"
{
    void* malloc (size_t size)
    {
        noteHeapCall();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteHeapCall();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        noteHeapCall();
        return __libc_realloc (pointer, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteHeapCall();
        *result = __libc_memalign (alignment, size);
        return *result == nullptr ? 12 /* ENOMEM */ : 0;
    }

    void free (void* pointer)
    {
        if (pointer != nullptr)
            noteHeapCall();

        __libc_free (pointer);
    }
}

struct CountHeapCallsOnThisThread
{
    CountHeapCallsOnThisThread()
    {
        heapCalls = 0;
        countingThisThread = true;
    }
    ~CountHeapCallsOnThisThread() { countingThisThread = false; }
    int count() const { return heapCalls.load(); }
};
#endif

namespace
{
constexpr double sampleRate = 48000.0;

void fillWithNotes (MelodyModel& model, int count, int bars)
{
    model.setBars (bars);
    const auto loopBeats = 4.0 * bars;

    for (int i = 0; i < count; ++i)
    {
        const auto pos = loopBeats * i / count;
        model.addNote ({ pos, 0.1 + 0.01 * (i % 50), 24 + (i * 7) % 60, static_cast<uint8_t> (60 + i % 60) });
    }
}

/** Runs blocks as a host's audio callback does, with the buffers sized up front. */
struct AudioCallback
{
    AudioCallback (Processor& p, int size) : processor (p), audio (2, size), blockSize (size)
    {
        midi.ensureSize (8192);
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void runBlock()
    {
        audio.clear();
        midi.clear();
        processor.processBlock (audio, midi);

        if (playHead.isPlaying)
            playHead.ppqPosition += blockSize * playHead.bpm / (60.0 * sampleRate);
    }

    Processor& processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    int blockSize;
};
} // namespace

#if OMBRELUNE_COUNT_ALLOCATIONS
TEST (RealTimeSafety, ProcessingNeverTouchesTheHeapOncePrepared)
{
    Processor processor;
    fillWithNotes (processor.melodyModel, 1024, 2);
    AudioCallback callback (processor, 256);

    struct Setting
    {
        bool preview, saw, sine, playing;
    };
    const Setting settings[] { { false, true, false, true },
                               { true, true, false, true },
                               { true, false, true, true },
                               { true, true, true, true },
                               { true, true, false, false },
                               { false, false, false, true } };

    int heapCallsSeen = 0;
    for (const auto& setting : settings)
    {
        processor.setUIStateProperty (PropertyNames::soundPreviewOn, setting.preview);
        processor.setUIStateProperty (PropertyNames::sawWaveOn, setting.saw);
        processor.setUIStateProperty (PropertyNames::sineWaveOn, setting.sine);
        callback.playHead.isPlaying = setting.playing;

        const CountHeapCallsOnThisThread counter;
        for (int block = 0; block < 1000; ++block)
            callback.runBlock();

        callback.playHead.bpm = callback.playHead.bpm == 120.0 ? 97.0 : 120.0;
        callback.runBlock();
        processor.processBlockBypassed (callback.audio, callback.midi);
        heapCallsSeen += counter.count();
    }

    EXPECT_EQ (heapCallsSeen, 0);
}
#endif

/** Every operation of the message thread, again and again, while the audio thread
    plays, stops, changes tempo and is bypassed, and while generation jobs run on
    their own thread. Nothing here can be checked by a
    count: a race is seen only by ThreadSanitizer, which is the judge of this test
    (ctest registers it on its own under that name); elsewhere it shows no more
    than that nothing crashes or deadlocks. */
TEST (ConcurrencyStress, EveryMessageThreadOperationWhileTheAudioThreadPlays)
{
    Processor processor;
    fillWithNotes (processor.melodyModel, 200, 1);
    processor.setUIStateProperty (PropertyNames::soundPreviewOn, true);
    AudioCallback callback (processor, 128);

    std::atomic<bool> stop { false };
    std::thread audioThread ([&]
                             {
                                 for (int block = 0; ! stop.load(); ++block)
                                 {
                                     // Start, stop and change tempo now and then, as a host does.
                                     if (block % 300 == 0)
                                         callback.playHead.isPlaying = ! callback.playHead.isPlaying;
                                     if (block % 170 == 0)
                                         callback.playHead.bpm = callback.playHead.bpm == 120.0 ? 133.0 : 120.0;

                                     if (block % 450 == 0)
                                         processor.processBlockBypassed (callback.audio, callback.midi);
                                     else
                                         callback.runBlock();
                                 } });

    auto& model = processor.melodyModel;
    juce::Random random (42);
    processor.midiUpdater.offlineMode = true;

    Melody libraryEntry;
    libraryEntry.bars = 2;
    for (int i = 0; i < 64; ++i)
        libraryEntry.notes.add ({ i * 0.125, 0.1, 30 + i % 30, 100 });

    const auto randomNote = [&random]
    { return Note { random.nextDouble() * 4.0, random.nextDouble(), 20 + random.nextInt (80), 100 }; };
    const auto randomIndex = [&random, &model]
    { return random.nextInt (juce::jmax (1, model.numNotes)); };

    const std::function<void()> operations[] {
        [&]
        { model.addNote (randomNote()); },
        [&]
        {
            model.removeNote (randomIndex());
            model.pushUndo();
        },
        [&]
        { model.setNote (randomIndex(), randomNote()); },
        [&]
        { model.setKey (random.nextInt (12)); },
        [&]
        { model.setMode (random.nextInt (3)); },
        [&]
        { model.undo(); },
        [&]
        { model.redo(); },
        [&]
        {
            model.setBars (1 << random.nextInt (4));
            processor.setUIStateProperty (PropertyNames::sawWaveOn, random.nextBool());
            processor.setUIStateProperty (PropertyNames::sineWaveOn, random.nextBool());
        },
        [&]
        {
            model.setOctaveOffset (random.nextInt (3) - 1);
            processor.midiUpdater.generateAndApply (defaultGenerateRequest (1 << random.nextInt (4)));
        },
        [&]
        {
            // GENERATE: the job runs on its own thread while the operations after
            // this one go on; a start while it runs is refused.
            processor.midiUpdater.startGeneration (defaultGenerateRequest (1 << random.nextInt (4)));
        },
        [&]
        {
            // The message loop hands a finished job's line to the model.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        },
        [&]
        {
            // A host saving and reopening its project while the transport runs.
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        },
        [&]
        { model.loadMelody (libraryEntry); },
        [&]
        { model.snapToScale(); },
        [&]
        {
            // The editor's octave control.
            model.beginTransaction();
            model.shiftOctave (random.nextBool() ? 1 : -1);
            model.pushUndo();
            model.endTransaction();
        },
        [&]
        {
            // A dropped MIDI file.
            std::vector<Note> dropped;
            for (int i = 0, count = random.nextInt (40); i < count; ++i)
                dropped.push_back ({ random.nextDouble() * 4.0, 0.5, 30 + random.nextInt (40), 127 });
            model.setUserNotes (std::move (dropped));
        },
        [&]
        { model.clearUserNotes(); },
        [&]
        {
            const auto start = random.nextDouble() * 4.0;
            model.addLockedRegion (start, start + random.nextDouble());
            model.removeLockedRange (random.nextDouble() * 4.0, 4.0);
            if (random.nextInt (4) == 0)
                model.clearLockedRegions();
        },
        [&]
        {
            // A drag in the piano roll.
            model.beginGesture();
            for (int step = 0; step < 3; ++step)
                model.setNote (randomIndex(), randomNote());
            model.endGesture();
        },
    };

    for (int round = 0; round < 200; ++round)
        for (const auto& operation : operations)
            operation();

    stop = true;
    audioThread.join();
}
