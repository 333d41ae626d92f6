#include "editor/Editor.h"
#include "processor/Processor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int numEntries = 1000;
constexpr int notesPerEntry = 16;

/** HOME in a fresh folder of its own while it lives: the library these benchmarks
    write must meet no other benchmark's. */
class OwnHome
{
public:
    OwnHome()
    {
        previous = std::getenv ("HOME");
        folder = juce::File (previous).getNonexistentChildFile ("library-window-bench", "");
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~OwnHome()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

private:
    juce::String previous;
    juce::File folder;
};

Melody makeEntry (int index)
{
    static const char* const keys[] = { "C", "D#", "G", "A" };
    static const char* const modes[] = { "Major", "Minor", "PhrDom" };

    Melody entry;
    entry.name = "Liquid Groove" + juce::String (index % 97) + " " + keys[index % 4] + " " + modes[index % 3] + " "
                 + juce::String (1 + index % 28).paddedLeft ('0', 2) + " / Mar / 26";
    entry.bars = 1 << (index % 4);
    entry.creationTime = 1700000000000 + index;

    for (int i = 0; i < notesPerEntry; ++i)
        entry.notes.add ({ i * 0.25, 0.1875, 36 + i % 12, 100 });

    return entry;
}

/** A processor whose library file holds 1000 entries of 16 notes, and its window. */
struct WindowOnLargeLibrary
{
    WindowOnLargeLibrary()
    {
        for (int i = 0; i < numEntries; ++i)
            processor->savedMelodies.add (makeEntry (i));

        processor->saveLibrary();
        editor = dynamic_cast<Editor*> (processor->createEditorIfNeeded());
    }

    ~WindowOnLargeLibrary()
    {
        processor->editorBeingDeleted (editor);
        delete editor;
    }

    static ServiceSettings nowhere()
    {
        // The window's update check must not leave the machine.
        ServiceSettings settings;
        settings.baseUrl = "http://127.0.0.1:1";
        return settings;
    }

    OwnHome home;
    std::unique_ptr<Processor> processor = std::make_unique<Processor> (nowhere());
    Editor* editor = nullptr;
    juce::Image image { juce::Image::ARGB, Editor::windowWidth, Editor::windowHeight, true };

    void paintBrowser()
    {
        juce::Graphics g (image);
        editor->libraryOverlay->paintEntireComponent (g, true);
    }
};

// The name button's click to the first picture of the table, sorted by the column
// given (the Name column sorts by the names' fields, read from every entry).
void openLibraryTable (benchmark::State& state)
{
    WindowOnLargeLibrary window;
    auto& overlay = *window.editor->libraryOverlay;
    overlay.tableModel.sortOrderChanged (static_cast<int> (state.range (0)), true);

    for (auto _ : state)
    {
        window.editor->libraryButtonClicked();
        window.paintBrowser();

        state.PauseTiming();
        overlay.setVisible (false);
        state.ResumeTiming();
    }
}

// One step of the scroll bar and the repaint it causes, down the whole table.
void scrollLibraryTable (benchmark::State& state)
{
    WindowOnLargeLibrary window;
    window.editor->libraryButtonClicked();
    auto& scrollBar = window.editor->libraryOverlay->table.getVerticalScrollBar();
    window.paintBrowser();

    for (auto _ : state)
    {
        if (! scrollBar.moveScrollbarInSteps (1))
            scrollBar.setCurrentRangeStart (0.0);

        window.paintBrowser();
    }
}

// A heart click on an unsaved line: the name, the new entry, the save of 1001
// entries and the refresh after it. The entry is deleted again outside the timing.
void heartClickWithLargeLibrary (benchmark::State& state)
{
    WindowOnLargeLibrary window;
    auto& editor = *window.editor;
    auto& model = *editor.melodyModel;

    for (auto _ : state)
    {
        editor.heartButton->onClick();

        state.PauseTiming();
        editor.deleteLibraryEntry (editor.savedMelodies->size() - 1);
        model.setMelodyName ({});
        state.ResumeTiming();
    }

    state.counters["entries"] = editor.savedMelodies->size();
}
} // namespace

BENCHMARK (openLibraryTable)
    ->Arg (SavedMelodiesOverlay::MelodyTableListBoxModel::dateColumn)
    ->Arg (SavedMelodiesOverlay::MelodyTableListBoxModel::nameColumn)
    ->Unit (benchmark::kMillisecond);
BENCHMARK (scrollLibraryTable)->Unit (benchmark::kMillisecond);
BENCHMARK (heartClickWithLargeLibrary)->Unit (benchmark::kMillisecond);
