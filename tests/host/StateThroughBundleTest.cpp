// The state as a VST3 host keeps it in its project, through the built bundle: the
// plug-in's own blob comes back byte for byte, and a restored bass line is played.

#include "MidiNoteText.h"
#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double tempo = 120.0;
constexpr double samplesPerBeat = sampleRate * 60.0 / tempo;

juce::MemoryBlock readFixture (const char* name)
{
    juce::MemoryBlock blob;
    const auto file = juce::File (OMBRELUNE_STATE_FIXTURES).getChildFile (name);

    if (! file.loadFileAsData (blob))
        ADD_FAILURE() << "No fixture " << file.getFullPathName();

    return blob;
}

/** Whether the component's state is the plug-in's blob followed only by what
    JUCE's wrapper appends (its private data, ending in its marker). */
::testing::AssertionResult holdsBlob (const juce::MemoryBlock& componentState, const juce::MemoryBlock& blob)
{
    const std::string marker ("JUCEPrivateData");
    const auto size = componentState.getSize();

    if (size < blob.getSize() || std::memcmp (componentState.getData(), blob.getData(), blob.getSize()) != 0)
        return ::testing::AssertionFailure() << "the state does not begin with the blob";

    const auto* end = static_cast<const char*> (componentState.getData()) + size;

    if (size < blob.getSize() + marker.size() || std::memcmp (end - marker.size(), marker.data(), marker.size()) != 0)
        return ::testing::AssertionFailure() << "the blob is followed by something other than the wrapper's data";

    return ::testing::AssertionSuccess();
}

/** The stored line of full.bin as it must sound: key 2 (D), two bars, the
    numbers as stored; at 120 beats per minute and 48000 Hz every moment is a
    whole sample. */
struct StoredNote
{
    double start;
    double length;
    int number;
    int velocity;
};

// clang-format off
constexpr StoredNote storedLine[] { { 0.0, 0.5, 36, 100 }, { 0.75, 0.25, 40, 90 }, { 1.5, 0.4375, 43, 127 },
                                    { 3.0, 1.0, 38, 64 },  { 4.5, 0.0625, 45, 1 }, { 6.0, 1.75, 36, 127 } };
// clang-format on
constexpr int storedKey = 2;
constexpr double storedLoopBeats = 8.0;

std::vector<std::string> expectedNotes (juce::int64 endSample)
{
    const auto sampleOf = [] (double beat)
    { return static_cast<juce::int64> (beat * samplesPerBeat); };
    std::vector<std::string> notes;

    for (int loop = 0; sampleOf (loop * storedLoopBeats) < endSample; ++loop)
    {
        for (const auto& note : storedLine)
        {
            const auto on = sampleOf (loop * storedLoopBeats + note.start);
            const auto off = sampleOf (loop * storedLoopBeats + note.start + note.length);

            if (on < endSample)
                notes.push_back (MidiNoteText::describe (on, true, note.number + storedKey, note.velocity, 1));

            if (off < endSample)
                notes.push_back (MidiNoteText::describe (off, false, note.number + storedKey, 0, 1));
        }
    }

    std::sort (notes.begin(), notes.end());
    return notes;
}
} // namespace

TEST (StateThroughBundle, GivesBackARestoredBlobByteForByteAndPlaysItsBassLine)
{
    TestHost host;

    // A fresh instance stores its own blob, the one a fresh instance always writes.
    EXPECT_TRUE (holdsBlob (host.getComponentState(), readFixture ("fresh.bin")));

    const auto stored = readFixture ("full.bin");
    ASSERT_TRUE (host.setComponentState (stored));
    EXPECT_TRUE (holdsBlob (host.getComponentState(), stored));

    host.prepare (sampleRate, blockSize);
    host.getPlayHead().setTempo (tempo);
    host.getPlayHead().setPpqPosition (0.0);
    host.getPlayHead().setPlaying (true);

    // One loop of two bars and the start of the next.
    constexpr int blocks = 400;
    const auto events = host.runBlocks (blocks);

    EXPECT_EQ (MidiNoteText::describeNotes (events), expectedNotes (static_cast<juce::int64> (blocks) * blockSize));
}
