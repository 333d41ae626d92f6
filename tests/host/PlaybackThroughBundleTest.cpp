#include "CaseName.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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
// Zero-padded sample first, so that sorting orders events by time.
std::string describeNote (juce::int64 sample, bool isOn, int pitch, int velocity, int channel)
{
    auto text = juce::String (sample).paddedLeft ('0', 9) + (isOn ? " on " : " off ") + juce::String (pitch);

    if (isOn)
        text << " v" << velocity;

    return (text << " ch" << channel).toStdString();
}

std::vector<std::string> describeNotes (const std::vector<TimedMidiEvent>& events)
{
    std::vector<std::string> result;

    for (const auto& event : events)
    {
        const auto& m = event.message;

        if (m.isNoteOnOrOff())
            result.push_back (describeNote (event.sample, m.isNoteOn(), m.getNoteNumber(), m.getVelocity(), m.getChannel()));
    }

    std::sort (result.begin(), result.end());
    return result;
}

//==============================================================================
// The plug-in places an event inside a block by truncating its distance from the
// block's loop position, in samples. The beat grid falls exactly on sample
// boundaries, so that product lands a hair either side of a whole number: the
// expectation has to repeat the same double arithmetic to agree to the sample.
std::optional<int> offsetInBlock (double beatInLoop, double loopPosition, double blockBeats)
{
    // An event early in the loop can fall in a block that started in the loop before.
    for (const auto beat : { beatInLoop, beatInLoop + loopBeats })
    {
        const auto beatsIntoBlock = beat - loopPosition;

        if (beatsIntoBlock >= 0.0 && beatsIntoBlock < blockBeats)
            return static_cast<int> (beatsIntoBlock * sampleRate / tempo * 60.0);
    }

    return std::nullopt;
}

/** What the default bass line must send while the transport plays from ppq 0 for
    playingBlocks blocks and then stops. */
std::vector<std::string> expectedNotes (int playingBlocks)
{
    // A replica of the host's transport gives the positions the plug-in saw.
    HostPlayHead transport;
    transport.setTempo (tempo);
    transport.setPlaying (true);

    const auto blockBeats = blockSize / sampleRate * tempo / 60.0;
    std::vector<std::string> notes;
    int sounding = 0;

    for (int block = 0; block < playingBlocks; ++block)
    {
        const auto loopPosition = std::fmod (transport.getPpqPosition(), loopBeats);
        const auto blockStart = static_cast<juce::int64> (block) * blockSize;

        for (const auto& note : defaultBassLine)
        {
            if (const auto on = offsetInBlock (note.start, loopPosition, blockBeats))
            {
                notes.push_back (describeNote (blockStart + *on, true, bassPitch, bassVelocity, bassChannel));
                ++sounding;
            }

            if (const auto off = offsetInBlock (note.start + note.length, loopPosition, blockBeats))
            {
                notes.push_back (describeNote (blockStart + *off, false, bassPitch, 0, bassChannel));
                --sounding;
            }
        }

        transport.advance (blockSize, sampleRate);
    }

    // Whatever still sounds when the transport stops ends at once, never later.
    const auto stopSample = static_cast<juce::int64> (playingBlocks) * blockSize;

    for (; sounding > 0; --sounding)
        notes.push_back (describeNote (stopSample, false, bassPitch, 0, bassChannel));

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

    EXPECT_EQ (describeNotes (events), expected);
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
