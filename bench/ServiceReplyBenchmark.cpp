/*
 * Times BasslineService::parseReply on a synthetic reply of 16 or 1024 notes, built once before
 * the timed loop.
 */
#include "generation/BasslineService.h"

#include <benchmark/benchmark.h>

namespace
{
juce::String replyWithNotes (int count)
{
    juce::String reply ("OK;bench-pattern;;8");

    // Four fields per note; i = 33 appends ";0.25;0.25;45;97". Positions wrap after 32 notes, so
    // longer replies repeat them.
    for (int i = 0; i < count; ++i)
        reply << ";" << (i % 32) * 0.25 << ";0.25;" << 36 + i % 12 << ";" << 64 + i % 64;

    return reply;
}

void parseReply (benchmark::State& state)
{
    const auto reply = replyWithNotes (static_cast<int> (state.range (0)));

    for (auto _ : state)
    {
        auto result = BasslineService::parseReply (reply);
        benchmark::DoNotOptimize (result);
    }

    state.SetLabel (juce::String (reply.getNumBytesAsUTF8()).toStdString() + " bytes");
}
} // namespace

BENCHMARK (parseReply)->Arg (16)->Arg (1024)->Unit (benchmark::kMicrosecond);
