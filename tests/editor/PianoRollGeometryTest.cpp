// Geometry of the piano roll: pitch range, time and pitch axes, note rectangles,
// hit tests, the playhead and the user-input bands.

#include "editor/PianoRollGeometry.h"
#include "editor/PianoRollPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The pixel values expected below are worked out from this size: the note area runs from x = 31 to
// 814, which is 783 px, so a loop of 4 beats has 783 / 4 = 195.75 px a beat. Another size means
// working them out again.
constexpr int viewWidth = 816;
constexpr int viewHeight = 237;

// The loop is 4 beats long. The default pitches 48 to 72 count both ends, so the height holds 25
// rows of 237 / 25 = 9.48 px.
PianoRollGeometry oneBar (PianoRollGeometry::PitchRange range = { 48, 72 })
{
    return { viewWidth, viewHeight, range, 4 };
}

Note noteAt (double pos, double len, int number)
{
    return { pos, len, number, 100 };
}
} // namespace

//==============================================================================
namespace
{
struct RangeCase
{
    const char* name;
    std::vector<int> numbers;
    int transposition;
    int lowest;
    int highest;
};
} // namespace

// Two semitones of margin stay around the notes (36 and 60 give 34 to 62), and a narrow range is
// widened: a lone 60 gives 54 to 66. At the ends of 0..127 the range is cut but keeps 8 rows, so
// 127 gives 120 to 127. In the last case number plus key does not fit an int; a sum wrapped to -2
// would land on the bottom rows instead of the expected top ones.
TEST (PianoRollGeometry, FitsThePitchRangeToTheSoundingNotes)
{
    // clang-format off
    const RangeCase cases[] = {
        { "empty model",              {},             0,    58,  73 },
        { "one note at 60",           { 60 },         0,    54,  66 },
        { "36 and 60",                { 36, 60 },     0,    34,  62 },
        { "one note at 127",          { 127 },        0,   120, 127 },
        { "one note at 0",            { 0 },          0,     0,   7 },
        { "key added",                { 36 },         7,    37,  49 },
        { "numbers beyond 0..127",    { -50, 300 },   0,     0, 127 },
        { "extreme key",              { 2147483647 }, 2147483647, 120, 127 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        std::vector<Note> notes;

        for (const int n : c.numbers)
            notes.push_back (noteAt (0.0, 1.0, n));

        // For the empty model data() may be null, so the count of 0 has to keep the fit from
        // reading a note.
        const auto range = PianoRollGeometry::fitPitchRange (notes.data(), static_cast<int> (notes.size()), c.transposition);
        EXPECT_EQ (range.lowestPitch, c.lowest) << c.name;
        EXPECT_EQ (range.highestPitch, c.highest) << c.name;
        EXPECT_EQ (range.numRows(), c.highest - c.lowest + 1) << c.name;
    }
}

// A beat is rounded in units of 0.25: 0.625 is 2.5 units, which goes to 3 and gives 0.75, where
// rounding halves to even would give 0.5. -0.125 is -0.5 units and goes to -1, so -0.25, where
// adding a half and flooring would give 0. Multiples of 0.25 are exact in binary, which is why
// plain equality works.
TEST (PianoRollGeometry, PutsBeatsOnTheSixteenthGridWithHalvesAwayFromZero)
{
    // clang-format off
    const double cases[][2] = {
        { 1.13,   1.25 }, { 0.625, 0.75 }, { 0.375, 0.5 }, { 0.1, 0.0 }, { 0.2, 0.25 },
        { 3.9,    4.0 },  { 3.85,  3.75 }, { -0.125, -0.25 }, { 2.0, 2.0 },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (PianoRollGeometry::onSixteenthGrid (c[0]), c[1]) << c[0];
}

// Columns 31 to 813 belong to the note area, and -1 stands for a column outside it. Column 226 is
// 195 px in, so it lies at 195 / 195.75, just short of beat 1.
TEST (PianoRollGeometry, MapsBeatsAndColumnsOfTheNoteArea)
{
    const auto g = oneBar();
    EXPECT_FLOAT_EQ (g.noteAreaWidth(), 783.0f);

    // clang-format off
    const struct { int x; double beat; } cases[] = {
        { 30, -1.0 },  { 31, 0.0 }, { 226, 195.0 / 195.75 }, { 813, 782.0 / 195.75 }, { 814, -1.0 }, { 0, -1.0 },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (g.xToBeat (c.x), c.beat) << c.x;

    EXPECT_FLOAT_EQ (g.beatToX (0.0), 31.0f);
    EXPECT_FLOAT_EQ (g.beatToX (2.0), 31.0f + 391.5f);
    EXPECT_FLOAT_EQ (g.beatToX (4.0), 814.0f);
}

// Rows count down from the highest pitch, so 72 starts at y = 0 and 48 at 24 * 9.48 = 227.52. The
// values near 3e38 divide to a row number far beyond int, so they have to be limited before any
// conversion to a whole number.
TEST (PianoRollGeometry, MapsPitchesAndRows)
{
    const auto g = oneBar ({ 48, 72 }); // 25 rows
    const float rowHeight = 237.0f / 25.0f;
    EXPECT_FLOAT_EQ (g.rowHeight(), rowHeight);
    EXPECT_FLOAT_EQ (g.pitchToY (72), 0.0f);
    EXPECT_FLOAT_EQ (g.pitchToY (48), 24.0f * rowHeight);

    // clang-format off
    const struct { float y; int pitch; } cases[] = {
        { 0.0f, 72 }, { rowHeight - 0.01f, 72 }, { rowHeight, 71 }, { 236.9f, 48 },
        { -0.5f * rowHeight, 72 },   // truncated towards zero: still the top row
        { -5.0f * rowHeight, 72 },   // clamped into the range
        { 1000.0f, 48 }, { 3.0e38f, 48 }, { -3.0e38f, 72 },
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (g.pitchAtY (c.y), c.pitch) << c.y;

    // The reverse of adding the key, held within 0..127: 60 - 7 = 53, 3 - 7 = -4 becomes 0, and
    // 127 + 5 = 132 becomes 127.
    EXPECT_EQ (PianoRollGeometry::numberForPitch (60, 7), 53);
    EXPECT_EQ (PianoRollGeometry::numberForPitch (3, 7), 0);
    EXPECT_EQ (PianoRollGeometry::numberForPitch (127, -5), 127);
}

TEST (PianoRollGeometry, GivesNoteRectanglesOnlyInsideTheShownRange)
{
    const auto g = oneBar ({ 48, 72 });
    const float rowHeight = g.rowHeight();

    const auto belowRange = g.noteBounds (noteAt (1.0, 0.5, 36), 7); // sounds at 43
    EXPECT_TRUE (belowRange.isEmpty());

    // Row 72 - 60 = 12 puts the top at 12 * 9.48 = 113.76, and beat 1 puts the left edge at 31 +
    // 195.75 = 226.75. The sounding pitch picks the row, not the stored number.
    const auto drawn = g.noteBounds (noteAt (1.0, 0.5, 53), 7); // sounds at 60
    EXPECT_FLOAT_EQ (drawn.getX(), 31.0f + 195.75f);
    EXPECT_FLOAT_EQ (drawn.getWidth(), 0.5f * 195.75f);
    EXPECT_FLOAT_EQ (drawn.getY(), 12.0f * rowHeight);
    EXPECT_FLOAT_EQ (drawn.getHeight(), rowHeight);

    EXPECT_TRUE (g.noteBounds (noteAt (1.0, 0.5, 73), 0).isEmpty());
    EXPECT_FALSE (g.noteBounds (noteAt (1.0, 0.5, 72), 0).isEmpty());
    EXPECT_FALSE (g.noteBounds (noteAt (1.0, 0.5, 48), 0).isEmpty());

    // A loop of 0 beats has no width per beat to divide by, so there is neither a rectangle nor a
    // beat for a column.
    const PianoRollGeometry noLoop (viewWidth, viewHeight, { 48, 72 }, 0);
    EXPECT_TRUE (noLoop.noteBounds (noteAt (1.0, 0.5, 60), 0).isEmpty());
    EXPECT_EQ (noLoop.xToBeat (100), -1.0);
}

TEST (PianoRollGeometry, HitsTheFirstNoteWhoseRectangleHoldsThePoint)
{
    const auto g = oneBar ({ 48, 72 });
    const std::vector<Note> notes { noteAt (1.0, 1.0, 60), noteAt (1.5, 1.0, 60), noteAt (0.0, 4.0, 62) };
    // The edges fall between pixels, so they are rounded up to the first whole pixel inside: beat
    // 1 at 226.75 becomes 227. Beat 2.5 at 520.375 becomes 521, the first pixel outside, while 520
    // still hits.
    const int top = static_cast<int> (std::ceil (g.pitchToY (60)));
    const int left = static_cast<int> (std::ceil (g.beatToX (1.0)));
    const int right = static_cast<int> (std::ceil (g.beatToX (2.5)));

    // clang-format off
    const struct { int x; int y; int index; } cases[] = {
        { left, top, 0 },            // left and top edges inside
        { left - 1, top, -1 },
        { left + 120, top, 0 },      // both notes: the first in table order wins
        { right - 1, top, 1 },
        { right, top, -1 },          // right edge outside
        { left, static_cast<int> (g.pitchToY (59)) + 1, -1 },
        { 500, static_cast<int> (g.pitchToY (62)) + 2, 2 },
        { 20, static_cast<int> (g.pitchToY (62)) + 2, -1 }, // keyboard column
    };
    // clang-format on

    for (const auto& c : cases)
        EXPECT_EQ (g.noteIndexAt ({ c.x, c.y }, notes.data(), static_cast<int> (notes.size()), 0), c.index) << c.x << ", " << c.y;

    EXPECT_EQ (g.noteIndexAt ({ left, top }, notes.data(), 0, 0), -1);
}

// The beat is taken modulo the loop of 8 and must come out from 0 up to but not including 8, also
// for negative input: -8.25 leaves -0.25, which becomes 7.75. 1e12 is a multiple of 8, so the
// large case leaves 2, provided the remainder is taken in double before any narrowing to float.
TEST (PianoRollGeometry, WrapsThePlayheadIntoTheLoop)
{
    const PianoRollGeometry twoBars (viewWidth, viewHeight, { 48, 72 }, 8);
    const float beatWidth = 783.0f / 8.0f;

    // clang-format off
    const struct { double beats; float beatInLoop; } cases[] = {
        { 9.5, 1.5f }, { 0.0, 0.0f }, { 8.0, 0.0f }, { -0.5, 7.5f }, { -8.25, 7.75f }, { 1.0e12 + 2.0, 2.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        const auto x = twoBars.playheadX (c.beats);
        ASSERT_TRUE (x.has_value()) << c.beats;
        EXPECT_NEAR (*x, 31.0f + c.beatInLoop * beatWidth, 1.0e-3f) << c.beats;
    }

    EXPECT_FALSE (twoBars.playheadX (std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE (twoBars.playheadX (std::numeric_limits<double>::infinity()).has_value());

    const PianoRollGeometry noLoop (viewWidth, viewHeight, { 48, 72 }, 0);
    EXPECT_FALSE (noLoop.playheadX (1.0).has_value());
}

//==============================================================================
namespace
{
struct BandCase
{
    const char* name;
    std::vector<Note> userNotes;
    std::vector<PianoRollPainter::UserNoteBand> bands;
};
} // namespace

// A band's class is the number modulo 12, so 64 and 40 both fall in class 4. Their spans 1 to 2
// and 0 to 1 come in reverse order and still merge to 0 to 2. With a loop of 4 beats, a note
// counts if it starts before 4 and ends after 0; one that runs past 4 keeps its full end, such as
// 5.
TEST (PianoRollGeometry, MergesUserNotesIntoBandsPerPitchClass)
{
    // clang-format off
    const BandCase cases[] = {
        { "across the loop end, kept whole until drawn", { noteAt (3.0, 2.0, 50) },                         { { 2, 3.0, 5.0 } } },
        { "starting at the loop end: none",              { noteAt (4.0, 1.0, 50), noteAt (6.0, 1.0, 50) },   {} },
        { "ending at the loop start: none",              { noteAt (-1.0, 1.0, 50) },                         {} },
        { "touching spans merge across octaves",         { noteAt (1.0, 1.0, 64), noteAt (0.0, 1.0, 40) },   { { 4, 0.0, 2.0 } } },
        { "a gap keeps two bands",                       { noteAt (0.0, 1.0, 40), noteAt (1.5, 0.5, 52) },   { { 4, 0.0, 1.0 }, { 4, 1.5, 2.0 } } },
        { "a contained span adds nothing",               { noteAt (0.0, 3.0, 40), noteAt (1.0, 0.5, 40) },   { { 4, 0.0, 3.0 } } },
        { "classes in ascending order",                  { noteAt (0.0, 1.0, 47), noteAt (2.0, 1.0, 36) },   { { 0, 2.0, 3.0 }, { 11, 0.0, 1.0 } } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        const auto bands = PianoRollPainter::userNoteBands (c.userNotes, 4);
        // The sizes must agree before the loop, which indexes both lists by the same i.
        ASSERT_EQ (bands.size(), c.bands.size()) << c.name;

        for (size_t i = 0; i < bands.size(); ++i)
        {
            EXPECT_EQ (bands[i].pitchClass, c.bands[i].pitchClass) << c.name;
            EXPECT_EQ (bands[i].start, c.bands[i].start) << c.name;
            EXPECT_EQ (bands[i].end, c.bands[i].end) << c.name;
        }
    }
}
