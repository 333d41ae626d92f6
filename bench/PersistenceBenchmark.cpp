#include "processor/LibraryFile.h"
#include "processor/Processor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
Melody makeEntry (int index, int numNotes)
{
    Melody entry;
    entry.name = "G Minor 120 - " + juce::String (index);
    entry.creationTime = 1700000000000 + index;

    for (int i = 0; i < numNotes; ++i)
        entry.notes.add ({ i * 0.25, 0.1875, 36 + i % 12, 100 });

    return entry;
}

juce::Array<Melody> makeLibrary (int numEntries)
{
    juce::Array<Melody> library;

    for (int i = 0; i < numEntries; ++i)
        library.add (makeEntry (i, 16));

    return library;
}

/** A library of `numEntries` entries on disk, read into `file` and `library`. */
void prepareLibrary (LibraryFile& file, juce::Array<Melody>& library, int numEntries)
{
    juce::Array<Melody> empty;
    file.load (empty);
    library = makeLibrary (numEntries);
    file.save (library);
}

void BM_StateSaveAndRestore (benchmark::State& state)
{
    Processor processor;
    auto& model = processor.melodyModel;
    model.clear();
    model.setBars (64);

    for (int i = 0; i < MelodyModel::maxNotes; ++i)
        model.addNote ({ i * 0.25, 0.1875, 36 + i % 24, 100 });

    for (auto _ : state)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        benchmark::DoNotOptimize (blob.getData());
    }
}

void BM_LibraryLoad (benchmark::State& state)
{
    LibraryFile file;
    juce::Array<Melody> library;
    prepareLibrary (file, library, 1000);

    for (auto _ : state)
    {
        LibraryFile reader;
        juce::Array<Melody> loaded;
        reader.load (loaded);
        benchmark::DoNotOptimize (loaded.size());
    }
}

void BM_LibrarySave (benchmark::State& state)
{
    LibraryFile file;
    juce::Array<Melody> library;
    prepareLibrary (file, library, 1000);
    int added = 0;

    // An entry added, then deleted again, as the editor does: each save re-reads the
    // file, applies the one change and writes 1000 or 1001 entries.
    for (auto _ : state)
    {
        if (added % 2 == 0)
            library.add (makeEntry (1000 + added, 16));
        else
            library.removeLast();

        ++added;

        if (! file.save (library).written)
            state.SkipWithError ("the library was not written");
    }
}

void BM_LibrarySaveAfterAnotherInstance (benchmark::State& state)
{
    LibraryFile first;
    LibraryFile second;
    juce::Array<Melody> firstLibrary;
    juce::Array<Melody> secondLibrary;
    prepareLibrary (first, firstLibrary, 1000);
    second.load (secondLibrary);
    int added = 0;

    // Two instances take turns adding an entry, so each save finds the file replaced
    // by the other and reads it before it writes: 1000 entries and a few more.
    for (auto _ : state)
    {
        const bool firstsTurn = added % 2 == 0;
        auto& library = firstsTurn ? firstLibrary : secondLibrary;
        library.add (makeEntry (1000 + added, 16));
        ++added;

        if (! (firstsTurn ? first : second).save (library).written)
            state.SkipWithError ("the library was not written");
    }
}
} // namespace

BENCHMARK (BM_StateSaveAndRestore)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LibraryLoad)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LibrarySave)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LibrarySaveAfterAnotherInstance)->Unit (benchmark::kMillisecond);
