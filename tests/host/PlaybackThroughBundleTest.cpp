#include "CaseName.h"
#include "MidiNoteText.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 120.0;
constexpr double loopBeats = 4.0;
constexpr int stoppedBlocks = 2;

constexpr int bassPitch = 31;
constexpr int bassVelocity = 127;
constexpr int bassChannel = 1;

struct BassNote
{
    double start;
    double length;
};

constexpr BassNote defaultBassLine[] { { 0.0, 0.9 }, { 1.5, 0.65 }, { 3.0, 0.8 } };

//==============================================================================
/** What the default bass line must send while the transport plays from ppq 0 for
    playingBlocks blocks and then stops: at 120 beats per minute and 48000 Hz every
    beat of the line falls on a whole sample (a beat is 24000 samples). */
std::vector<std::string> expectedNotes (int playingBlocks)
{
    const auto samplesPerBeat = sampleRate * 60.0 / tempo;
    const auto stopSample = static_cast<juce::int64> (playingBlocks) * blockSize;
    auto sampleOf = [&] (double beat)
    { return static_cast<juce::int64> (std::llround (beat * samplesPerBeat)); };

    std::vector<std::string> notes;

    for (int loop = 0; sampleOf (loop * loopBeats) < stopSample; ++loop)
    {
        for (const auto& note : defaultBassLine)
        {
            const auto on = sampleOf (loop * loopBeats + note.start);

            if (on >= stopSample)
                continue;

            // Whatever still sounds when the transport stops ends at once, never later.
            const auto off = juce::jmin (sampleOf (loop * loopBeats + note.start + note.length), stopSample);
            notes.push_back (MidiNoteText::describe (on, true, bassPitch, bassVelocity, bassChannel));
            notes.push_back (MidiNoteText::describe (off, false, bassPitch, 0, bassChannel));
        }
    }

    std::sort (notes.begin(), notes.end());
    return notes;
}

//==============================================================================
struct PlaybackCase
{
    const char* name;
    int playingBlocks;
    size_t expectedCount;

    // Lets CTest's discovered test names stay the same from one build to the next.
    friend void PrintTo (const PlaybackCase& playbackCase, std::ostream* os) { *os << playbackCase.name; }
};

class PlaybackThroughBundleTest : public ::testing::TestWithParam<PlaybackCase>
{
};

TEST_P (PlaybackThroughBundleTest, PlaysTheDefaultBassLineInTimeAndEndsItOnStop)
{
    const auto expected = expectedNotes (GetParam().playingBlocks);
    ASSERT_EQ (expected.size(), GetParam().expectedCount);

    TestHost host;
    host.prepare (sampleRate, blockSize);
    host.getPlayHead().setTempo (tempo);
    host.getPlayHead().setPpqPosition (0.0);
    host.getPlayHead().setPlaying (true);

    auto events = host.runBlocks (GetParam().playingBlocks);
    host.getPlayHead().setPlaying (false);
    const auto stopped = host.runBlocks (stoppedBlocks);
    events.insert (events.end(), stopped.begin(), stopped.end());

    EXPECT_EQ (MidiNoteText::describeNotes (events), expected);
}

// 375 blocks of 512 samples are exactly two loops, and block 187 straddles the
// loop boundary. After 30 blocks (beat 0.64) the first note is still sounding.
INSTANTIATE_TEST_SUITE_P (
    DefaultBassLine,
    PlaybackThroughBundleTest,
    ::testing::Values (PlaybackCase { "TwoLoops", 375, 12 },
                       PlaybackCase { "StopMidNote", 30, 2 }),
    CaseName {});
} // namespace
