#include "editor/Editor.h"
#include "processor/Processor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
/** Whether any window was made in this process before: the first one also makes
    the typeface and decodes every picture. */
bool& windowMadeBefore()
{
    static bool made = false;
    return made;
}

/** A window opened and closed as a host does it. */
void openAndClose (Processor& processor)
{
    auto* editor = processor.createEditorIfNeeded();
    benchmark::DoNotOptimize (editor);
    processor.editorBeingDeleted (editor);
    delete editor;
    windowMadeBefore() = true;
}

void drainMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

void editorFirstOpen (benchmark::State& state)
{
    Processor processor;

    for (auto _ : state)
    {
        if (windowMadeBefore())
        {
            state.SkipWithError ("not the first window of the process: run it alone, --benchmark_filter=editorFirstOpen");
            break;
        }

        openAndClose (processor);
    }

    drainMessages();
}

void editorOpenAgain (benchmark::State& state)
{
    Processor processor;
    openAndClose (processor);

    for (auto _ : state)
        openAndClose (processor);

    drainMessages();
}

/** The whole window painted, as a host's repaint of it paints it, at the display's
    density (1 or 2). */
void editorFullRepaint (benchmark::State& state)
{
    Processor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    const auto scale = static_cast<float> (state.range (0));
    juce::Image image (juce::Image::ARGB, Editor::windowWidth * (int) scale, Editor::windowHeight * (int) scale, true);

    const auto paint = [&]
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paintEntireComponent (g, true);
    };

    // The first paint scales the background for the density; every later one copies it.
    paint();

    for (auto _ : state)
    {
        paint();
        benchmark::ClobberMemory();
    }

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    drainMessages();
}
} // namespace

BENCHMARK (editorFirstOpen)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (editorOpenAgain)->Unit (benchmark::kMillisecond);
BENCHMARK (editorFullRepaint)->ArgName ("density")->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
