#pragma once

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

/** The body of a benchmark program's main: JUCE set up as a host sets it up, then
    every benchmark the arguments select. */
inline int runBenchmarks (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
