// The preview synthesiser's cost as a host pays it: blocks played through the built
// bundle, with the preview off, on with the saw and on with the sine, while a note
// sounds all the time.

#include "BenchmarkMain.h"
#include "TestHost.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;

enum class Preview
{
    off,
    saw,
    sine
};

juce::String flag (bool on) { return on ? "1" : "0"; }

/** A stored state with the preview switches set and a line of two notes, each
    beginning as the other ends, so that the voice never falls silent. */
juce::MemoryBlock stateWith (Preview preview)
{
    const auto settings = "<UIState soundPreviewOn=\"" + flag (preview != Preview::off) + "\" sawWaveOn=\""
                          + flag (preview == Preview::saw) + "\" sineWaveOn=\"" + flag (preview == Preview::sine) + "\"/>";
    const juce::String line = "<CurrentMidiBuffer bpm=\"120.0\" bars=\"1\" scaleTransposition=\"0\" mode=\"1\"><CurrentNotes>"
                              "<Note pos=\"0.0\" len=\"2.0\" noteNumber=\"36\" velocity=\"100\"/>"
                              "<Note pos=\"2.0\" len=\"2.0\" noteNumber=\"43\" velocity=\"100\"/>"
                              "</CurrentNotes></CurrentMidiBuffer>";

    const auto state = juce::parseXML ("<PluginState>" + settings + line + "</PluginState>");
    juce::MemoryBlock blob;

    if (state != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*state, blob);

    return blob;
}

// Arguments: block size, preview (0 off, 1 saw, 2 sine).
void previewThroughBundle (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    const auto preview = static_cast<Preview> (state.range (1));

    TestHost host;

    if (! host.setComponentState (stateWith (preview)))
    {
        state.SkipWithError ("the bundle refused the state");
        return;
    }

    host.prepare (sampleRate, blockSize);
    host.getPlayHead().setTempo (120.0);
    host.getPlayHead().setPpqPosition (0.0);
    host.getPlayHead().setPlaying (true);
    host.runBlocks (100); // the first note is sounding

    for (auto _ : state)
        benchmark::DoNotOptimize (host.runBlocks (1));

    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (previewThroughBundle)
    ->ArgNames ({ "block", "preview" })
    ->ArgsProduct ({ { 64, 512, 4096 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv);
}
