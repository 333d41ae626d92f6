/*
 * Plays short melodies through the processor block by block and checks the MIDI that comes out,
 * down to the sample. A test builds a processor holding a known line, wraps it in a runner with a
 * sample rate and block size, adjusts the runner's play head, runs, and then compares the recorded
 * events with samples worked out by hand. Recorded samples count on from the first block run,
 * whatever the play head does, so they differ from song position after a jump, a pre-roll or a
 * stop. Sounding notes are kept in the processor between blocks, so the order of runs and play
 * head changes within a test matters. Many tests use 32000 Hz at 120 beats per minute because a
 * beat is then 16000 samples.
 */
#include "support/ProcessorRunner.h"
#include "support/ProcessorWithLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using Fixture = ProcessorWithLine;

/** Tempo at which one beat lasts exactly `samplesPerBeat` samples: every beat
    position that is a multiple of a power of two then falls on a whole sample, so
    the expected samples below are exact. */
double tempoFor (double sampleRate, double samplesPerBeat)
{
    // Dividing by a power of two is exact in binary floating point: 48000 Hz with 16384 samples
    // per beat gives exactly 175.78125. With another divisor the tempo could be rounded and an
    // event could slip by a sample.
    return 60.0 * sampleRate / samplesPerBeat;
}

// Sample, direction and pitch are what the comparisons rest on. The zeros stand in fields that the
// expected lists do not describe, which is why offset, velocity and channel have assertions of
// their own.
RecordedEvent on (int64_t sample, int pitch) { return { sample, 0, true, pitch, 0, 0 }; }
RecordedEvent off (int64_t sample, int pitch) { return { sample, 0, false, pitch, 0, 0 }; }

// An offset equal to the block size already belongs to the next block, so the upper bound is
// exclusive.
void expectEventsInsideTheirBlocks (const ProcessorRunner& runner)
{
    for (const auto& event : runner.events)
    {
        EXPECT_GE (event.offsetInBlock, 0);
        EXPECT_LT (event.offsetInBlock, runner.blockSize);
    }
}

// Reads the processor's own note table instead of the recorded events, so it also works after
// calls that bypass the runner.
void expectNothingLeftSounding (const Processor& processor)
{
    for (const auto& state : processor.activeNotes)
        EXPECT_FALSE (state.active);
}
} // namespace

//==============================================================================
struct TimingCase
{
    double sampleRate;
    int blockSize;
    int bars;

    // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
    // its messages.
    friend void PrintTo (const TimingCase& c, std::ostream* os) { *os << c.sampleRate << " Hz, " << c.blockSize << " samples, " << c.bars << " bars"; }
};

// Holds no state; it only ties the parameter type to the test.
class MidiOutputTiming : public ::testing::TestWithParam<TimingCase>
{
};

TEST_P (MidiOutputTiming, EveryNoteOnAndOffFallsOnItsSample)
{
    const auto [sampleRate, blockSize, bars] = GetParam();
    const auto loopBeats = 4.0 * bars;
    // Positions and lengths are multiples of an eighth of a beat, so they fall on whole samples.
    // No note ends where another starts, even in a loop of one bar (starts at 0, 1.25, 2.125 and
    // 3.25), because such a release would come one sample early and break the plain arithmetic
    // below.
    const Note line[] {
        { 0.0, 0.5, 40, 100 },
        { 1.25, 0.75, 43, 110 },
        { loopBeats / 2.0 + 0.125, 1.0, 45, 127 },
        { loopBeats - 0.75, 0.5, 47, 90 },
    };

    Fixture fixture ({ line[0], line[1], line[2], line[3] }, bars);
    ProcessorRunner runner (fixture.processor, sampleRate, blockSize);
    // The longer beat at 96000 Hz keeps the tempo near 176; with 16384 samples it would be about
    // 352.
    const double samplesPerBeat = sampleRate >= 96000.0 ? 32768.0 : 16384.0;
    runner.playHead.bpm = tempoFor (sampleRate, samplesPerBeat);

    const auto loopSamples = static_cast<int64_t> (loopBeats * samplesPerBeat);
    // The second pass shows that the loop wraps without drifting.
    runner.run (2 * loopSamples);

    std::vector<RecordedEvent> expectedOns, expectedOffs;
    for (int loop = 0; loop < 2; ++loop)
    {
        for (const auto& note : line)
        {
            // For one bar at 16384 samples per beat, the note at 1.25 in the second pass starts at
            // (4 + 1.25) * 16384 = 86016.
            const auto start = (loop * loopBeats + note.pos) * samplesPerBeat;
            expectedOns.push_back (on (static_cast<int64_t> (start), note.number));
            const auto end = static_cast<int64_t> (start + note.len * samplesPerBeat);
            if (end < 2 * loopSamples)
                expectedOffs.push_back (off (end, note.number));
        }
    }

    // Pitch breaks ties, so the comparison does not depend on the order in which events on one
    // sample were sent.
    auto byTime = [] (const RecordedEvent& a, const RecordedEvent& b)
    { return a.sample < b.sample || (a.sample == b.sample && a.pitch < b.pitch); };
    std::sort (expectedOns.begin(), expectedOns.end(), byTime);
    std::sort (expectedOffs.begin(), expectedOffs.end(), byTime);
    auto ons = runner.noteOns();
    auto offs = runner.noteOffs();
    std::sort (ons.begin(), ons.end(), byTime);
    std::sort (offs.begin(), offs.end(), byTime);

    EXPECT_EQ (ons, expectedOns);
    EXPECT_EQ (offs, expectedOffs);
    expectEventsInsideTheirBlocks (runner);

    for (const auto& event : ons)
        EXPECT_EQ (event.channel, 1);
}

// Sixty combinations. An eighth of a beat is at least 2048 samples, which 1, 64, 512 and 1024 all
// divide, so with those sizes the events fall on the first sample of a block. Blocks of 500 are
// the ones that put them inside: beat 1.25 at sample 20480 has offset 480.
static std::vector<TimingCase> allTimingCases()
{
    std::vector<TimingCase> cases;
    for (auto rate : { 44100.0, 48000.0, 96000.0 })
        for (auto block : { 1, 64, 500, 512, 1024 })
            for (auto bars : { 1, 2, 4, 8 })
                cases.push_back ({ rate, block, bars });
    return cases;
}

INSTANTIATE_TEST_SUITE_P (RatesBlocksAndLoops,
                          MidiOutputTiming,
                          ::testing::ValuesIn (allTimingCases()),
                          [] (const auto& testInfo)
                          {
                              // Test names may not contain a dot, and std::to_string of a double
                              // would give "44100.000000", hence the cast.
                              return std::to_string (static_cast<int> (testInfo.param.sampleRate)) + "Hz_"
                                     + std::to_string (testInfo.param.blockSize) + "samples_"
                                     + std::to_string (testInfo.param.bars) + "bars";
                          });

//==============================================================================
TEST (MidiOutput, PlaysTheDefaultLineAtItsSoundingPitch)
{
    Processor processor;
    ProcessorRunner runner (processor, 48000.0, 512);
    runner.run (2 * 96000);

    // 36 in the initial key of -5; 24000 samples per beat at 120 beats per minute.
    // clang-format off
    const std::vector<RecordedEvent> expectedOns { on (0, 31), on (36000, 31), on (72000, 31),
                                                   on (96000, 31), on (132000, 31), on (168000, 31) };
    // The lengths are 0.9, 0.65 and 0.8 beats, so the third note ends at 72000 + 0.8 * 24000 =
    // 91200. The second row is the first one moved on by a loop of 96000 samples.
    const std::vector<RecordedEvent> expectedOffs { off (21600, 31), off (51600, 31), off (91200, 31),
                                                    off (117600, 31), off (147600, 31), off (187200, 31) };
    // clang-format on
    EXPECT_EQ (runner.noteOns(), expectedOns);
    EXPECT_EQ (runner.noteOffs(), expectedOffs);

    for (const auto& event : runner.noteOns())
        EXPECT_EQ (event.velocity, 127);
}

TEST (MidiOutput, ANoteAHundredthOfABeatIntoABlockAt120BpmAnd44100HzStartsOnSample220)
{
    Fixture fixture ({ { 1.5, 0.5, 43, 127 } });
    ProcessorRunner runner (fixture.processor, 44100.0, 512);
    runner.playHead.ppqPosition = 1.49;
    runner.runBlock();

    ASSERT_EQ (runner.noteOns().size(), 1u);
    // A beat is 22050 samples here, so 0.01 beats are 220.5 samples. The fraction is dropped, not
    // rounded up to 221.
    EXPECT_EQ (runner.noteOns()[0].offsetInBlock, 220);
}

TEST (MidiOutput, WrapsTheLoopInsideABlock)
{
    Fixture fixture ({ { 0.0, 0.25, 40, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    // 16000 samples per beat: the loop ends 100 samples into the first block.
    runner.placePlayHeadAtSample (4 * 16000 - 100);
    runner.runBlock();

    // The block covers song samples 63900 to 64411 and the loop ends at 64000. The note at beat 0
    // is found only if the rest of the block is searched from the loop start again.
    ASSERT_EQ (runner.noteOns().size(), 1u);
    EXPECT_EQ (runner.noteOns()[0].offsetInBlock, 100);
}

TEST (MidiOutput, PlaysFromTheLoopStartAfterAPreRoll)
{
    Fixture fixture ({ { 0.0, 0.25, 40, 127 }, { 3.5, 0.25, 41, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.placePlayHeadAtSample (-8000); // half a beat before the song starts
    // Beat 0 comes after 8000 recorded samples, and the quarter beat of 4000 samples then ends at
    // 12000.
    runner.run (8000 + 16000);

    // The note at 3.5 is not played during the pre-roll: the position within the
    // loop is negative there, not 3.5.
    EXPECT_EQ (runner.noteOns(), (std::vector<RecordedEvent> { on (8000, 40) }));
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (12000, 40) }));
}

TEST (MidiOutput, ANoteEndsAfterItsOwnLengthWhenTheHostJumps)
{
    Fixture fixture ({ { 0.0, 1.0, 40, 127 }, { 2.0, 0.5, 45, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 500);
    runner.run (4000); // a quarter of a beat into the first note

    // The play head is now at 31000 while 4000 samples have been recorded. Beat 2, at song sample
    // 32000, therefore arrives at recorded sample 5000, and its half beat ends at 13000, before
    // the first note's release at 16000.
    runner.placePlayHeadAtSample (2 * 16000 - 1000); // jump to shortly before beat 2
    runner.run (16000);

    // The first note still ends one beat after it began, counted in blocks played.
    EXPECT_EQ (runner.noteOns(), (std::vector<RecordedEvent> { on (0, 40), on (5000, 45) }));
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (13000, 45), off (16000, 40) }));
    expectEventsInsideTheirBlocks (runner);
}

TEST (MidiOutput, FollowsATempoChange)
{
    Fixture fixture ({ { 0.0, 1.0, 40, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 500);
    runner.run (8000); // half a beat at 120
    EXPECT_EQ (fixture.processor.melodyModel.getBpm(), 120.0);

    // At 60 a beat is 32000 samples, so the remaining half takes 16000. A release sample fixed at
    // the note's start would give 16000 in total instead of 24000, so what remains has to be
    // followed in beats.
    runner.playHead.bpm = 60.0; // the other half takes twice as long
    runner.run (20000);
    EXPECT_EQ (fixture.processor.melodyModel.getBpm(), 60.0);
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (8000 + 16000, 40) }));

    // A difference of 0.005 leaves the model's tempo alone, while the full beat per minute further
    // down is taken over.
    runner.playHead.bpm = 60.005;
    runner.runBlock();
    EXPECT_EQ (fixture.processor.melodyModel.getBpm(), 60.0);

    runner.playHead.bpm = 61.0;
    runner.runBlock();
    EXPECT_EQ (fixture.processor.melodyModel.getBpm(), 61.0);
}

TEST (MidiOutput, StoppingReleasesAtOnceAndARestartPlaysOnlyNotesStillAhead)
{
    Fixture fixture ({ { 0.0, 2.0, 40, 127 }, { 1.5, 0.5, 43, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.run (512 * 10);

    runner.playHead.isPlaying = false;
    runner.runBlock();
    // The release is on the first sample of the stopped block, although the note still had most of
    // its two beats left.
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (5120, 40) }));

    runner.run (512 * 4); // stopped blocks send nothing more
    // The two are the note-on and its release.
    EXPECT_EQ (runner.events.size(), 2u);

    // Restart where it stopped: the first note is not restarted mid-way.
    runner.events.clear();
    runner.playHead.isPlaying = true;
    runner.run (2 * 16000);
    const auto restart = int64_t { 512 * 15 };
    // The play head stands still while stopped, but recording goes on through five stopped blocks,
    // from 5120 to 7680. The note at beat 1.5 (song sample 24000) is 18880 samples ahead of the
    // stopping point, so it is recorded at 26560.
    const auto stoppedAt = int64_t { 512 * 10 };
    ASSERT_FALSE (runner.noteOns().empty());
    EXPECT_EQ (runner.noteOns()[0], on (restart + 24000 - stoppedAt, 43));
}

TEST (MidiOutput, WithoutAPlayHeadBehavesAsAStoppedTransportAt120)
{
    Fixture fixture ({ { 0.0, 1.0, 40, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    // A tempo other than 120 first, so that the 120 expected below must come from the fallback.
    runner.playHead.bpm = 90.0;
    runner.runBlock();
    ASSERT_EQ (runner.noteOns().size(), 1u);

    fixture.processor.setPlayHead (nullptr);
    runner.runBlock();
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (512, 40) }));
    EXPECT_EQ (fixture.processor.melodyModel.getBpm(), 120.0);
}

TEST (MidiOutput, ALoopOfNoLengthStartsNothingButStillEndsNotes)
{
    for (auto bars : { 0, -1 })
    {
        Fixture fixture ({ { 0.0, 0.5, 40, 127 } });
        ProcessorRunner runner (fixture.processor, 32000.0, 512);
        runner.runBlock();
        ASSERT_EQ (runner.noteOns().size(), 1u);

        // Changed only once a note is sounding, so the run checks both that nothing new starts and
        // that the old note still ends on time.
        fixture.processor.melodyModel.setBars (bars);
        runner.run (2 * 16000);
        EXPECT_EQ (runner.noteOns().size(), 1u) << bars;
        EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (8000, 40) })) << bars;
    }
}

TEST (MidiOutput, SkipsANoteWhosePitchIsStillSounding)
{
    // Same pitch twice in one block, and a same-pitch successor 0.05 beats after
    // its predecessor ends, inside one block.
    // Blocks of 2048 samples cover 0.128 beats; beats 1.03 to 1.09 lie in one.
    Fixture fixture ({ { 0.0, 0.5, 40, 127 }, { 0.01, 0.5, 40, 127 }, { 1.03, 0.01, 43, 127 }, { 1.09, 0.2, 43, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 2048);
    runner.run (2 * 16000);

    // The note at 0.01 is dropped because the first one is sounding. The block from 16384 to 18431
    // holds the start at 16480, the release at 16640 and the next start at 17440; that last note
    // is dropped too, since a pitch sounding in a block is not started again in the same block.
    EXPECT_EQ (runner.noteOns(), (std::vector<RecordedEvent> { on (0, 40), on (16480, 43) }));
    EXPECT_EQ (runner.noteOffs(), (std::vector<RecordedEvent> { off (8000, 40), off (16640, 43) }));
}

TEST (MidiOutput, ReleasesANoteOneSampleBeforeTheNoteThatStartsWhereItEnds)
{
    Fixture fixture ({ { 0.0, 1.0, 40, 127 }, { 1.0, 0.5, 43, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.run (20000);

    EXPECT_EQ (runner.noteOns(), (std::vector<RecordedEvent> { on (0, 40), on (16000, 43) }));
    ASSERT_FALSE (runner.noteOffs().empty());
    // The second note starts at offset 128 of the block beginning at 15872, which leaves room to
    // release the first at offset 127.
    EXPECT_EQ (runner.noteOffs()[0], off (15999, 40));

    // At the very start of a block the release cannot go earlier than sample 0.
    Fixture atBlockStart ({ { 0.0, 1.0, 40, 127 }, { 1.0, 0.5, 43, 127 } });
    ProcessorRunner aligned (atBlockStart.processor, 32000.0, 16000);
    aligned.run (20000);
    ASSERT_FALSE (aligned.noteOffs().empty());
    // The block before has already been handed over, so release and start share sample 16000.
    EXPECT_EQ (aligned.noteOffs()[0], off (16000, 40));
    EXPECT_EQ (aligned.noteOns()[1], on (16000, 43));
}

TEST (MidiOutput, ClampsSoundingPitchesAndVelocities)
{
    // With the transposition of 7 the pitches would be 207 and -13, and the velocity of 255 is
    // above the MIDI maximum of 127.
    Fixture fixture ({ { 0.0, 0.5, 200, 255 }, { 1.0, 0.5, -20, 127 } });
    fixture.processor.melodyModel.setScaleTransposition (7);
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.run (2 * 16000);

    const auto ons = runner.noteOns();
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_EQ (ons[0].pitch, 127);
    EXPECT_EQ (ons[0].velocity, 127);
    EXPECT_EQ (ons[1].pitch, 0);
}

TEST (MidiOutput, NoStoredLengthOrPositionCanHangANoteOrLeaveTheBlock)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    // The first five notes have usable positions but mostly unusable lengths; the last three have
    // positions that no loop pass reaches, so pitches 45 to 47 must not sound.
    Fixture fixture ({ { 0.0, -3.0, 40, 127 },
                       { 0.5, nan, 41, 127 },
                       { 1.0, inf, 42, 127 },
                       { 1.5, 1.0e300, 43, 127 },
                       { 2.0, -inf, 44, 127 },
                       { nan, 1.0, 45, 127 },
                       { -inf, 1.0, 46, 127 },
                       { 1.0e300, 1.0, 47, 127 } });

    // One processor serves all three block sizes, so the stop at the end of each pass also clears
    // the notes for the next.
    for (auto blockSize : { 1, 100, 512 })
    {
        ProcessorRunner runner (fixture.processor, 44100.0, blockSize);
        runner.placePlayHeadAtSample (0);
        runner.run (3 * 4 * 22050); // three loops

        expectEventsInsideTheirBlocks (runner);

        // Every note that started has ended by the end of its loop pass.
        int sounding = 0;
        // Starts minus releases gives the number of notes still held at the end of the run.
        for (const auto& event : runner.events)
            sounding += event.isNoteOn ? 1 : -1;
        EXPECT_LE (sounding, 2) << blockSize; // only the two that last the whole loop
        for (const auto& event : runner.noteOns())
            EXPECT_LE (event.pitch, 44);

        // Notes of endless length are released only by a stop such as this one.
        runner.playHead.isPlaying = false;
        runner.runBlock();
        expectNothingLeftSounding (fixture.processor);
    }
}

TEST (MidiOutput, ReleasesItsNotesWhenBypassedOrWhenProcessingStops)
{
    for (int way = 0; way < 3; ++way)
    {
        Fixture fixture ({ { 0.0, 2.0, 40, 127 } });
        ProcessorRunner runner (fixture.processor, 32000.0, 512);
        runner.runBlock();
        ASSERT_EQ (runner.noteOns().size(), 1u);

        if (way == 0)
        {
            // The bypassed call is made directly, not through the runner, so its result is read
            // from the buffer; the note-on of the block before would otherwise be counted as well.
            runner.midi.clear();
            runner.processor.processBlockBypassed (runner.audio, runner.midi);
            ASSERT_EQ (runner.midi.getNumEvents(), 1);
            const auto message = (*runner.midi.begin()).getMessage();
            EXPECT_TRUE (message.isNoteOff());
            EXPECT_EQ (message.getNoteNumber(), 40);
            EXPECT_EQ ((*runner.midi.begin()).samplePosition, 0);
            expectNothingLeftSounding (fixture.processor);
            continue;
        }

        // Neither call is given a MIDI buffer, so the release can only be sent with the next
        // block.
        if (way == 1)
            fixture.processor.reset();
        else
            fixture.processor.releaseResources();

        // The host may jump anywhere when it resumes; the old note ends first.
        runner.placePlayHeadAtSample (16000 * 3 + 100);
        runner.runBlock();
        ASSERT_EQ (runner.noteOffs().size(), 1u) << way;
        EXPECT_EQ (runner.noteOffs()[0].offsetInBlock, 0);
        expectNothingLeftSounding (fixture.processor);
    }
}

TEST (MidiOutput, PassesIncomingMidiAndAudioThrough)
{
    Fixture fixture ({ { 0.0, 0.5, 40, 127 } });
    ProcessorRunner runner (fixture.processor, 32000.0, 512);
    runner.incoming.addEvent (juce::MidiMessage::controllerEvent (3, 7, 99), 10);

    runner.audio.setSize (2, 512);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            runner.audio.setSample (channel, i, 0.25f);

    // The block is processed by hand so that the prepared audio and the controller are exactly
    // what goes in.
    runner.midi.clear();
    runner.midi.addEvents (runner.incoming, 0, 512, 0);
    fixture.processor.processBlock (runner.audio, runner.midi);

    bool sawController = false;
    for (const auto metadata : runner.midi)
        sawController = sawController || metadata.getMessage().isController();

    EXPECT_TRUE (sawController);
    // The controller and the note-on at beat 0; the note's release is due at sample 8000, far past
    // this block.
    EXPECT_EQ (runner.midi.getNumEvents(), 2);
    EXPECT_EQ (runner.audio.getSample (0, 0), 0.25f);
    EXPECT_EQ (runner.audio.getSample (1, 511), 0.25f);
}

TEST (MidiOutput, PublishesTheHostsBeatPositionOnlyWhenFinite)
{
    Processor processor;
    ProcessorRunner runner (processor, 48000.0, 512);
    runner.playHead.ppqPosition = 9.75; // not wrapped to the loop
    runner.runBlock();
    // The published position is that of the block's start, not of its end.
    EXPECT_EQ (processor.playheadBeats.load(), 9.75);

    for (const auto hostPosition : { std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity() })
    {
        // The last finite position must survive both while playing and while stopped.
        for (const bool playing : { true, false })
        {
            runner.playHead.ppqPosition = hostPosition;
            runner.playHead.isPlaying = playing;
            runner.runBlock();
            EXPECT_EQ (processor.playheadBeats.load(), 9.75) << hostPosition << (playing ? " playing" : " stopped");
        }
    }

    // The loops above end with the transport stopped, so this also shows that a stopped host's
    // position is published, negative or not.
    runner.playHead.ppqPosition = -2.5; // a pre-roll
    runner.runBlock();
    EXPECT_EQ (processor.playheadBeats.load(), -2.5);
}
