/*
 * Checks a random bass line generator, in part by replaying its draws: a test copies the
 * std::mt19937 before a call, works out the expected result from the copy, then compares the two
 * engines or counts the draws between them. Where one particular draw matters, makeEngineYielding
 * supplies an engine with chosen raw values. The stages come first, then generate as a whole,
 * which draws twice for the id, then for the rhythm, then for the pitches. The order and number of
 * draws are pinned too, so an extra or moved draw fails tests even if the notes remain plausible.
 */
#include "generation/BasslineGenerator.h"
#include "support/GenerateRequests.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
using ombrelune_test::drawsBetween;
using ombrelune_test::makeEngineYielding;

/** U as the generator reads it: the top 24 bits of a draw, in single precision. */
float uniformFrom (std::mt19937& engine)
{
    // A float holds 24 bits exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216. Dividing all 32 bits could round up to 1.0. A draw of 0x80000000 gives 0.5.
    return static_cast<float> (static_cast<std::uint32_t> (engine()) >> 8) / 16777216.0f;
}

// Lower case and without padding, so 0 gives "0" and 0x00000abc gives "abc". Eight digits and the
// terminator are the longest text, which the buffer holds.
std::string hex (std::uint32_t value)
{
    char text[16];
    std::snprintf (text, sizeof (text), "%x", value);
    return text;
}

//==============================================================================
TEST (BasslineGeneratorParsing, ReadsTheKeysItKnowsAndKeepsValuesInRange)
{
    struct Case
    {
        juce::String request;
        int bars, scale, position, complexity;
        bool lockRoot;
    };

    // The first row shows the defaults that a missing key leaves in place. Bar counts of 3 or
    // below 1 fall back to 1, but 16 comes down to 8. Sliders are held to 0..100, and one without
    // a number reads as 0, not as the default 50. Keys and values match by exact case, the last of
    // two equal keys wins, and text after a second "=" is dropped.
    const Case cases[] = {
        { "", 1, 1, 50, 50, false },
        { "bars=2", 2, 1, 50, 50, false },
        { "bars=3", 1, 1, 50, 50, false },
        { "bars=0", 1, 1, 50, 50, false },
        { "bars=-4", 1, 1, 50, 50, false },
        { "bars=16", 8, 1, 50, 50, false },
        { "bars=abc", 1, 1, 50, 50, false },
        { "bars", 1, 1, 50, 50, false },
        { " bars = 4 ", 4, 1, 50, 50, false },
        { "bars=+2beats", 2, 1, 50, 50, false },
        { "bars=2=4", 2, 1, 50, 50, false },
        { "bars=99999999999999999999999", 8, 1, 50, 50, false },
        { "bars=-99999999999999999999999", 1, 1, 50, 50, false },
        { "Bars=4", 1, 1, 50, 50, false },
        { "bars=4&bars=2", 2, 1, 50, 50, false },
        { "&&bars=4&", 4, 1, 50, 50, false },
        { "scale=maj", 1, 0, 50, 50, false },
        { "scale=phr", 1, 2, 50, 50, false },
        { "scale=min", 1, 1, 50, 50, false },
        { "scale=MAJ", 1, 1, 50, 50, false },
        { "scale=", 1, 1, 50, 50, false },
        { "position_slider=30&complexity_slider=70", 1, 1, 30, 70, false },
        { "position_slider=150&complexity_slider=-5", 1, 1, 100, 0, false },
        { "position_slider=99999999999999999999&complexity_slider=-99999999999999999999", 1, 1, 100, 0, false },
        { "position_slider=x&complexity_slider=  7", 1, 1, 0, 7, false },
        { "lock_root=yes", 1, 1, 50, 50, true },
        { "lock_root=Yes", 1, 1, 50, 50, false },
        { "lock_root", 1, 1, 50, 50, false },
        { "lock_root_note_at_start=yes", 1, 1, 50, 50, false },
        { defaultGenerateRequest (8, "maj"), 8, 0, 50, 50, false },
    };

    for (const auto& c : cases)
    {
        // All rows share the checks below, so the request has to be added to a failure message to
        // tell which row it came from.
        SCOPED_TRACE (c.request);
        const auto params = BasslineGenerator::parseRequestString (c.request);
        EXPECT_EQ (params.bars, c.bars);
        EXPECT_EQ (params.scale, c.scale);
        EXPECT_EQ (params.position, c.position);
        EXPECT_EQ (params.complexity, c.complexity);
        EXPECT_EQ (params.lockRoot, c.lockRoot);
    }
}

//==============================================================================
TEST (BasslineGeneratorRhythm, EachStepSoundsWhenItsDrawFallsUnderTheWeightedGain)
{
    // Bar 0 sounds with the table weights themselves; later bars scale them by
    // a gain of 0.75 + 0.4 U, drawn first.
    constexpr std::array<float, 16> quarters { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
    // clang-format off
    constexpr std::array<float, 16> groove { 0.88f, 0.08f, 0.32f, 0.09f, 0.52f, 0.09f, 0.24f, 0.09f,
                                             0.65f, 0.09f, 0.27f, 0.09f, 0.48f, 0.09f, 0.22f, 0.06f };
    // clang-format on
    constexpr std::array<float, 16> all { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    // Weights of 0 and 1 leave nothing to chance at a gain of 1: no U lies under 0, and each U
    // lies under 1.
    const std::pair<int, const std::array<float, 16>*> tables[] = { { 0, &quarters }, { 50, &groove }, { 100, &all } };

    for (const auto& [position, weights] : tables)
    {
        for (unsigned seed = 0; seed < 200; ++seed)
        {
            SCOPED_TRACE (testing::Message() << "position " << position << ", seed " << seed);
            std::mt19937 engine (seed);
            // The copy has to be taken before buildRhythm runs, so that both engines start from
            // the same state.
            auto replay = engine;
            std::vector<double> expected;

            for (int bar = 0; bar < 2; ++bar)
            {
                // Bar 0 takes no draw for its gain. In a later bar U = 0.5 gives a gain of 0.95,
                // which turns the weight 0.88 into 0.836. The arithmetic stays in float because a
                // rounding difference could flip a step that lies right at its threshold.
                const float gain = bar == 0 ? 1.0f : 0.75f + 0.4f * uniformFrom (replay);
                const auto before = expected.size();

                // Each step uses up a draw whether or not it sounds, which keeps the later steps
                // aligned with the generator. Step 6 of bar 1 lies at 4 + 1.5 = 5.5 beats.
                for (int j = 0; j < 16; ++j)
                    if (uniformFrom (replay) < std::min (1.0f, gain * (*weights)[static_cast<size_t> (j)]))
                        expected.push_back (4.0 * bar + 0.25 * j);

                // An unchanged size means that no step of this bar sounded; the bar then gets an
                // onset on its first beat, without a further draw.
                if (expected.size() == before)
                    expected.push_back (4.0 * bar);
            }

            // Exact comparison of doubles works here because multiples of a quarter have no
            // rounding error.
            EXPECT_EQ (BasslineGenerator::buildRhythm (engine, 2, position), expected);
            // Equal engine states show that buildRhythm took exactly the draws replayed above, no
            // more and no fewer.
            EXPECT_TRUE (engine == replay);
        }
    }
}

TEST (BasslineGeneratorRhythm, DrawsSixteenTimesABarPlusAGainForEveryLaterBar)
{
    // The counts are 16 * bars + (bars - 1): four bars take 64 + 3 = 67 draws. They must not
    // depend on the position, or the pitches drawn afterwards would shift.
    for (const auto& [bars, draws] : { std::pair { 1, 16 }, { 2, 33 }, { 4, 67 }, { 8, 135 } })
    {
        for (const int position : { 0, 50, 100 })
        {
            std::mt19937 engine (7u + static_cast<unsigned> (bars));
            const auto before = engine;
            BasslineGenerator::buildRhythm (engine, bars, position);
            EXPECT_EQ (drawsBetween (before, engine), draws) << bars << " bars at " << position;
        }
    }
}

TEST (BasslineGeneratorRhythm, ExtremePositionsGiveQuartersOrEverySixteenthInTheFirstBar)
{
    // One bar is enough and the seed cannot matter, since bar 0 has a gain of 1. A later bar may
    // lose a quarter: with a gain of 0.8, a draw of 0.9 stays silent.
    for (unsigned seed = 0; seed < 50; ++seed)
    {
        std::mt19937 engine (seed);
        EXPECT_EQ (BasslineGenerator::buildRhythm (engine, 1, 0), (std::vector<double> { 0, 1, 2, 3 }));
        EXPECT_EQ (BasslineGenerator::buildRhythm (engine, 1, 100).size(), 16u);
    }
}

TEST (BasslineGeneratorRhythm, ABarWithoutOnsetsStillStartsWithOne)
{
    // 33 draws cover 16 steps, one gain and 16 more steps. Each U is just below 1, so in bar 0 it
    // misses even the largest weight, 0.88, and the onset at 0 is the one added to an empty bar.
    // In bar 1 the gain is close to 1.15, which lifts 0.88 to the cap of 1, so the step at 4
    // sounds by its own draw.
    auto engine = makeEngineYielding (std::vector<std::uint32_t> (33, 0xffffffffu));
    EXPECT_EQ (BasslineGenerator::buildRhythm (engine, 2, 50), (std::vector<double> { 0, 4 }));
}

//==============================================================================
TEST (BasslineGeneratorPalette, RowsHoldNineteenNotesFromTwentyFourToFiftyFive)
{
    // Two full octaves from 24 give 14 notes, and 48 to 55 adds the first five degrees, which
    // makes 19.
    const std::vector<int> minor { 24, 26, 27, 29, 31, 32, 34, 36, 38, 39, 41, 43, 44, 46, 48, 50, 51, 53, 55 };
    std::vector<int> notes;

    for (const auto& entry : BasslineGenerator::buildScalePalette (1))
        notes.push_back (entry.note);

    EXPECT_EQ (notes, minor);

    // The row index is the scale number that parseRequestString yields: 0 for "maj", 1 for "min"
    // and 2 for "phr".
    const int intervals[3][7] = { { 0, 2, 4, 5, 7, 9, 11 }, { 0, 2, 3, 5, 7, 8, 10 }, { 0, 1, 3, 5, 7, 8, 10 } };

    for (int row = 0; row < 3; ++row)
    {
        const auto palette = BasslineGenerator::buildScalePalette (row);
        ASSERT_EQ (palette.size(), 19u);

        for (size_t k = 0; k < palette.size(); ++k)
        {
            // Adding 24 keeps the left operand of % from going negative for notes below 36. Note
            // 34 gives 22 % 12 = 10, the interval of degree 6.
            EXPECT_EQ ((palette[k].note - 36 + 24) % 12, intervals[row][palette[k].degree]) << palette[k].note;
            // Strictly rising notes also rule out duplicates, so a note number identifies one
            // entry, as the lookups in NoteChoice need.
            EXPECT_TRUE (k == 0 || palette[k - 1].note < palette[k].note);
        }
    }

    // A row outside 0..2 gives an empty palette, which generate turns into a failed result.
    EXPECT_TRUE (BasslineGenerator::buildScalePalette (3).empty());
    EXPECT_TRUE (BasslineGenerator::buildScalePalette (-1).empty());
}

//==============================================================================
/** The chance of every palette entry for one choice, found exactly by steering the
    one draw: the choice only moves up the palette as U grows. */
class NoteChoice : public testing::Test
{
protected:
    // Row 1 serves all the tests of this fixture, so the notes compared in their cases must belong
    // to the minor row. The previous note need not: 35 and 37 are used below to get the wanted
    // distances.
    const std::vector<ScaleNote> palette = BasslineGenerator::buildScalePalette (1);

    size_t indexFor (std::uint32_t top24, int previous, int direction, int run, int complexity) const
    {
        // The shift undoes the one by which the generator reads U, so top24 / 2^24 is the U it
        // sees. top24 must stay below 2^24, or its upper bits are lost.
        auto engine = makeEngineYielding ({ top24 << 8 });
        // The root is left unlocked and the note index is 1, so the choice really depends on the
        // draw.
        const int note = BasslineGenerator::chooseNextNote (engine, palette, previous, direction, run, false, 1, complexity);
        const auto it = std::find_if (palette.begin(), palette.end(), [note] (const ScaleNote& e)
                                      { return e.note == note; });
        return static_cast<size_t> (it - palette.begin());
    }

    // For each entry k this finds the smallest draw that selects entry k or a later one. The
    // distance to the next such boundary, divided by 2^24, is the chance of entry k. Bisection
    // needs about 24 calls per boundary instead of one for each of the 16 million draws.
    std::vector<double> shares (int previous, int direction, int run, int complexity) const
    {
        constexpr std::uint32_t range = 1u << 24;
        // The additional last element stays at range and closes the interval of the last entry, so
        // the shares add up to 1.
        std::vector<std::uint32_t> firstValue (palette.size() + 1, range);
        firstValue[0] = 0;

        for (size_t k = 1; k < palette.size(); ++k)
        {
            // high starts one past the largest draw, and mid stays below it. If no draw reaches
            // entry k, low ends at range and the entries from k on get a share of 0.
            std::uint32_t low = 0, high = range;

            while (low < high)
            {
                const auto mid = low + (high - low) / 2;
                if (indexFor (mid, previous, direction, run, complexity) >= k)
                    high = mid;
                else
                    low = mid + 1;
            }

            firstValue[k] = low;
        }

        // Boundaries of 4194304 and 6291456, for example, give a share of 2097152 / 16777216 =
        // 0.125.
        std::vector<double> result;
        for (size_t k = 0; k < palette.size(); ++k)
            result.push_back ((firstValue[k + 1] - firstValue[k]) / static_cast<double> (range));
        return result;
    }

    double shareOf (const std::vector<double>& s, int note) const
    {
        for (size_t k = 0; k < palette.size(); ++k)
            if (palette[k].note == note)
                return s[k];
        // A non-fatal failure is used because gtest's fatal ones return without a value, which a
        // function returning double cannot do.
        ADD_FAILURE() << note << " is not in the palette";
        return 0;
    }
};

TEST_F (NoteChoice, WeighsDegreeDistanceAndRegister)
{
    // Each ratio isolates one factor: the other factors of the two notes are equal.
    struct Case
    {
        const char* what;
        int previous, complexity, noteA, noteB;
        double ratio;
    };

    // The pairs are picked so that the remaining factors cancel. From 36, the notes 38 and 34 are
    // both two semitones away, which leaves their degree weights 0.05 and 0.09. From 35, the notes
    // 29 and 41 are six semitones away and share a degree, which leaves the register factor 0.65.
    // Where two factors differ, both are written out: 48 is an octave from 36 (0.45) and also lies
    // high (0.65).
    const Case cases[] = {
        { "degree weights at 50", 36, 50, 38, 34, 0.05 / 0.09 },
        { "every degree alike at 100", 36, 100, 38, 34, 1.0 },
        { "root only at 0, others at the floor", 36, 0, 38, 36, 0.001 / 1.4 },
        { "same note against the octave", 36, 0, 36, 48, 1.4 / (0.45 * 0.65) },
        { "tritone against fifth", 37, 50, 43, 44, (0.22 * 0.45) / (0.07 * 1.1) },
        { "three and five semitones alike", 36, 50, 39, 41, 0.14 / 0.08 },
        { "more than an octave away", 36, 50, 55, 43, (0.08 * 0.35) / 1.1 },
        { "low register", 35, 50, 29, 41, 0.65 },
        { "high register", 40, 50, 46, 34, 0.65 },
        { "lowest against highest register", 39, 50, 27, 51, 1.0 },
    };

    for (const auto& c : cases)
    {
        // Direction 0 and run 0 keep the damping of long runs out of these ratios.
        const auto s = shares (c.previous, 0, 0, c.complexity);
        // Dividing two shares of the same choice cancels the sum of all weights. The tolerance is
        // relative, so a ratio of 0.0007 is held as tightly as one of 4.8.
        EXPECT_NEAR (shareOf (s, c.noteA) / shareOf (s, c.noteB), c.ratio, c.ratio * 1e-3) << c.what;
    }
}

TEST_F (NoteChoice, DampsFurtherStepsInTheDirectionOfALongRun)
{
    const auto plain = shares (36, 0, 0, 50);
    const double plainRatio = shareOf (plain, 38) / shareOf (plain, 34); // one above, one below

    struct Case
    {
        int direction, run;
        double factorAbove, factorBelow;
    };

    // Damping starts at a run of two (0.25) and stays at 0.08 from three on. It hits only the side
    // the run is heading for, and without a direction it does not apply.
    const Case cases[] = {
        { 1, 1, 1, 1 },
        { 1, 2, 0.25, 1 },
        { 1, 3, 0.08, 1 },
        { 1, 6, 0.08, 1 },
        { -1, 2, 1, 0.25 },
        { -1, 4, 1, 0.08 },
        { 0, 3, 1, 1 },
    };

    for (const auto& c : cases)
    {
        const auto s = shares (36, c.direction, c.run, 50);
        // Note 38 gains factorAbove, and the reference note 34 carries factorBelow, which
        // therefore divides. With direction -1 and run 4 the ratio grows by 1 / 0.08 = 12.5.
        const double expected = plainRatio * c.factorAbove / c.factorBelow;
        EXPECT_NEAR (shareOf (s, 38) / shareOf (s, 34), expected, expected * 1e-3)
            << "direction " << c.direction << ", run " << c.run;

        // A repeat of the previous note lies in no direction and is never damped.
        const double expectedRepeat = shareOf (plain, 36) / shareOf (plain, 34) / c.factorBelow;
        EXPECT_NEAR (shareOf (s, 36) / shareOf (s, 34), expectedRepeat, expectedRepeat * 1e-3);
    }
}

TEST_F (NoteChoice, LowestDrawTakesTheFirstEntryAndALockedRootTakesNoDraw)
{
    auto zero = makeEngineYielding ({});
    // U = 0 falls into the share of the first entry however small that share is, here note 24, an
    // octave below the previous note.
    EXPECT_EQ (BasslineGenerator::chooseNextNote (zero, palette, 36, 0, 0, false, 0, 50), 24);

    std::mt19937 engine (5);
    const auto before = engine;
    // For index 0 the lock overrides the previous note 50 and the upward run, and returns 36.
    EXPECT_EQ (BasslineGenerator::chooseNextNote (engine, palette, 50, 1, 3, true, 0, 50), 36);
    EXPECT_TRUE (engine == before);

    // From index 1 on the lock has no effect, so this choice takes its one draw like an unlocked
    // one.
    BasslineGenerator::chooseNextNote (engine, palette, 36, 0, 0, true, 1, 50);
    EXPECT_EQ (drawsBetween (before, engine), 1);
}

//==============================================================================
TEST (BasslineGeneratorLengths, FollowTheOnsetsTheBeatAndTheBar)
{
    struct Case
    {
        const char* what;
        std::vector<double> starts;
        std::vector<int> numbers;
        int bars;
        size_t index;
        double length;
    };

    // A gap of 0.05 comes off each length, and 0.15 if the same pitch follows directly: half a
    // beat becomes 0.45 or 0.35. The longer holds are cut first, then the gap is taken: 1.25 beats
    // off the beat become 0.75 and end as 0.70. The last note is measured to the end of its own
    // bar, so 3.5 gives 0.45 even in a line of two bars.
    const Case cases[] = {
        { "up to the next onset", { 0, 0.5 }, { 36, 38 }, 1, 0, 0.45 },
        { "off the beat, held long: three quarters of a beat", { 0.25, 1.5 }, { 36, 38 }, 1, 0, 0.70 },
        { "on the beat, a beat and a half: one beat", { 1, 2.5 }, { 36, 38 }, 1, 0, 0.95 },
        { "on the beat, three quarters: half a beat", { 2, 2.75 }, { 36, 38 }, 1, 0, 0.45 },
        { "two beats or more: one beat", { 0, 2.5 }, { 36, 38 }, 1, 0, 0.95 },
        { "a repeated pitch leaves more air", { 0, 0.5 }, { 36, 36 }, 1, 0, 0.35 },
        { "last note up to the end of the bar", { 0, 3.75 }, { 36, 38 }, 1, 1, 0.20 },
        { "last note before a loop to the same pitch", { 0, 3.75 }, { 36, 36 }, 1, 1, 0.10 },
        { "last note ends with its bar", { 0, 3.5 }, { 36, 38 }, 2, 1, 0.45 },
        { "onsets closer than a sixteenth", { 0, 0.1 }, { 36, 38 }, 1, 0, 0.05 },
        { "a single note held from the bar start", { 0 }, { 36 }, 1, 0, 0.95 },
    };

    for (const auto& c : cases)
    {
        std::vector<Note> notes;
        // No case expects a length of 0.25, so a note that shapeNoteLengths left untouched would
        // be noticed.
        for (size_t k = 0; k < c.starts.size(); ++k)
            notes.push_back ({ c.starts[k], 0.25, c.numbers[k], 127 });

        BasslineGenerator::shapeNoteLengths (notes, c.bars);
        // Subtracting 0.05 is not exact in binary, hence the small tolerance.
        EXPECT_NEAR (notes[c.index].len, c.length, 1e-9) << c.what;
    }
}

//==============================================================================
struct GenerationCase
{
    unsigned seed;
    LocalGenParams params;
};

// Derives each case from its seed alone, so a seed in a failure message is enough to rebuild it.
// Seed 6 gives 4 bars, scale 1, position 222 % 101 = 20, complexity 318 % 101 = 15 and no locked
// root.
std::vector<GenerationCase> manyGenerations()
{
    std::vector<GenerationCase> result;
    const int barChoices[] = { 1, 2, 4, 8 };

    for (unsigned seed = 0; seed < 400; ++seed)
    {
        LocalGenParams p;
        p.bars = barChoices[seed % 4];
        // Dividing by 4 first changes the scale only after all four bar counts have had their
        // turn, so each scale meets each bar count.
        p.scale = static_cast<int> (seed / 4 % 3);
        // 101 is prime, so the multiples of 37 and 53 spread over the whole range 0..100. The
        // middle value 50 is mixed in at regular intervals.
        p.position = seed % 5 == 0 ? 50 : static_cast<int> (seed * 37 % 101);
        p.complexity = seed % 7 == 0 ? 50 : static_cast<int> (seed * 53 % 101);
        p.lockRoot = seed % 2 == 1;
        result.push_back ({ seed, p });
    }

    return result;
}

TEST (BasslineGeneratorLines, StayInsideThePaletteTheGridAndTheirBars)
{
    for (const auto& [seed, params] : manyGenerations())
    {
        SCOPED_TRACE (testing::Message() << "seed " << seed << ", bars " << params.bars);
        std::mt19937 engine (seed);
        const auto result = BasslineGenerator::generate (engine, params);
        const auto palette = BasslineGenerator::buildScalePalette (params.scale);

        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.bars, params.bars);
        EXPECT_TRUE (result.errorMessage.isEmpty());
        ASSERT_FALSE (result.notes.empty());
        EXPECT_LE (result.notes.size(), static_cast<size_t> (16 * params.bars));

        if (params.lockRoot)
        {
            EXPECT_EQ (result.notes.front().number, 36);
        }

        std::vector<bool> barHasOnset (static_cast<size_t> (params.bars), false);

        for (size_t k = 0; k < result.notes.size(); ++k)
        {
            const auto& n = result.notes[k];
            EXPECT_TRUE (std::any_of (palette.begin(), palette.end(), [&] (const ScaleNote& e)
                                      { return e.note == n.number; }));
            EXPECT_EQ (n.velocity, 127);
            EXPECT_EQ (n.pos * 4, std::floor (n.pos * 4)); // on the sixteenth grid
            ASSERT_GE (n.pos, 0.0);
            ASSERT_LT (n.pos, 4.0 * params.bars);
            // The two fatal checks above guard this index: a position outside the line would write
            // beyond the vector. Position 5.5 marks bar 1.
            barHasOnset[static_cast<size_t> (n.pos / 4)] = true;
            EXPECT_GE (n.len, 0.05 - 1e-9);
            EXPECT_LE (n.len, 1.95 + 1e-9);

            // A note must end before the next onset, and the last one before the end of its own
            // bar: from position 3.5 the limit is 4.
            const double limit = k + 1 < result.notes.size() ? result.notes[k + 1].pos : (std::floor (n.pos / 4) + 1) * 4;
            EXPECT_LE (n.pos + n.len, limit - 0.05 + 1e-9) << "note " << k;

            if (k > 0)
            {
                // Strictly rising positions mean that no two notes share a step.
                EXPECT_LT (result.notes[k - 1].pos, n.pos);
            }
        }

        EXPECT_TRUE (std::all_of (barHasOnset.begin(), barHasOnset.end(), [] (bool b)
                                  { return b; }));
    }
}

TEST (BasslineGeneratorLines, OneSeedGivesOneLineAndTheDrawsItNeeds)
{
    for (const auto& [seed, params] : manyGenerations())
    {
        SCOPED_TRACE (testing::Message() << "seed " << seed);
        std::mt19937 engine (seed);
        auto again = engine;
        const auto before = engine;

        const auto a = BasslineGenerator::generate (engine, params);
        const auto b = BasslineGenerator::generate (again, params);

        EXPECT_EQ (a.patternId, b.patternId);
        // Fatal, because the loop below indexes both vectors by the size of the first.
        ASSERT_EQ (a.notes.size(), b.notes.size());
        for (size_t k = 0; k < a.notes.size(); ++k)
        {
            EXPECT_EQ (a.notes[k].pos, b.notes[k].pos);
            EXPECT_EQ (a.notes[k].len, b.notes[k].len);
            EXPECT_EQ (a.notes[k].number, b.notes[k].number);
        }

        // One draw per step and one gain for each bar after the first. Two bars with ten notes and
        // a locked root need 2 + 33 + 9 = 44 draws in all.
        const int rhythmDraws = 16 * params.bars + params.bars - 1;
        const int pitchDraws = static_cast<int> (a.notes.size()) - (params.lockRoot ? 1 : 0);
        EXPECT_EQ (drawsBetween (before, engine), 2 + rhythmDraws + pitchDraws);

        auto ids = before;
        // Two statements fix which draw is the first; within one expression C++ would leave the
        // order of the two calls open.
        const auto first = static_cast<std::uint32_t> (ids());
        const auto second = static_cast<std::uint32_t> (ids());
        EXPECT_EQ (a.patternId.toStdString(), "local-" + hex (second) + hex (first));
    }
}

TEST (BasslineGeneratorLines, PitchesFollowThePreviousNoteDirectionAndRun)
{
    for (const auto& [seed, params] : manyGenerations())
    {
        std::mt19937 engine (seed);
        auto replay = engine;
        const auto result = BasslineGenerator::generate (engine, params);

        replay(); // the pattern id
        replay();
        // The calls on replay must keep this order, rhythm before pitches, because both read from
        // the same stream of draws.
        const auto onsets = BasslineGenerator::buildRhythm (replay, params.bars, params.position);
        const auto palette = BasslineGenerator::buildScalePalette (params.scale);
        ASSERT_EQ (onsets.size(), result.notes.size());

        // The first note is chosen as if 36 had just sounded, with no direction yet.
        int previous = 36, direction = 0, run = 0;

        for (size_t i = 0; i < onsets.size(); ++i)
        {
            // clang-format off
            const int q = BasslineGenerator::chooseNextNote (replay, palette, previous, direction, run,
                                                             params.lockRoot, static_cast<int> (i), params.complexity);
            // clang-format on
            const int step = q > previous ? 1 : (q < previous ? -1 : 0);

            if (step != 0) // a repeat keeps the run going
            {
                // The pitches 38, 38, 41, 39 give runs of 1, 1, 2, 1: the repeat changes nothing
                // and the step down starts a new run.
                run = step == direction ? run + 1 : 1;
                direction = step;
            }

            EXPECT_EQ (result.notes[i].number, q) << "seed " << seed << ", note " << i;
            EXPECT_EQ (result.notes[i].pos, onsets[i]);
            previous = q;
        }
    }
}

TEST (BasslineGeneratorLines, PatternIdWritesTheSecondDrawThenTheFirstWithoutLeadingZeros)
{
    // In the first row the second draw is 0 and writes "0", then the first draw 0x0f writes "f".
    // The parts are not padded, so their lengths vary.
    const std::pair<std::vector<std::uint32_t>, const char*> cases[] = {
        { { 0x0000000fu, 0x00000000u }, "local-0f" },
        { { 0xffffffffu, 0x00000abcu }, "local-abcffffffff" },
        { { 0x00012345u, 0xdeadbeefu }, "local-deadbeef12345" },
    };

    for (const auto& [draws, id] : cases)
    {
        auto engine = makeEngineYielding (draws);
        EXPECT_EQ (BasslineGenerator::generate (engine, {}).patternId, id);
    }
}

TEST (BasslineGeneratorLines, AllZeroDrawsSoundEverySixteenthOnTheLowestNote)
{
    // A draw of 0 lies under any weight above 0, so all 16 steps of the single default bar sound,
    // and each pitch choice lands on the first palette entry.
    auto engine = makeEngineYielding ({});
    const auto result = BasslineGenerator::generate (engine, {});

    EXPECT_EQ (result.patternId, "local-00");
    ASSERT_EQ (result.notes.size(), 16u);
    for (const auto& n : result.notes)
        EXPECT_EQ (n.number, 24);
}

TEST (BasslineGeneratorLines, UnknownScaleRowFailsWithItsIdAndBars)
{
    LocalGenParams params;
    params.scale = 3;
    params.bars = 4;
    std::mt19937 engine (1);
    const auto result = BasslineGenerator::generate (engine, params);

    EXPECT_FALSE (result.ok);
    EXPECT_EQ (result.errorMessage, "BasslineGenerator: failed to build scale note palette.");
    // The id and the bar count are filled in even when the palette is empty and no notes follow.
    EXPECT_TRUE (result.patternId.startsWith ("local-"));
    EXPECT_EQ (result.bars, 4);
    EXPECT_TRUE (result.notes.empty());
}
} // namespace
