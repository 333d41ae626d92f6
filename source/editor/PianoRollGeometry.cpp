/*
 * Converts between pixels and the beats and pitches of the roll, using only the four integers
 * given at construction. Horizontal queries scale by the note area's width over the loop length,
 * vertical ones by the height over the number of rows. Sounding pitch is a note's number plus the
 * transposition, so the functions that take notes need the same transposition that fitted the
 * range. The static helpers need no instance: one chooses the range to construct with, the others
 * turn a mouse position back into note values.
 */
#include "editor/PianoRollGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int topPitch = 127;
constexpr int sparePitches = 2;
constexpr int narrowestSpan = 12;

// Summed in 64 bits so that an extreme note number cannot overflow; the range checks then see the
// true value.
std::int64_t soundingPitchOf (const Note& note, int transposition) noexcept
{
    return static_cast<std::int64_t> (note.number) + transposition;
}
} // namespace

bool PianoRollGeometry::PitchRange::operator== (const PitchRange& other) const noexcept
{
    return lowestPitch == other.lowestPitch && highestPitch == other.highestPitch;
}

PianoRollGeometry::PianoRollGeometry (int w, int h, PitchRange r, int beats) noexcept
    : width (w), height (h), range (r), loopBeats (beats)
{
}

PianoRollGeometry::PitchRange PianoRollGeometry::fitPitchRange (const Note* notes, int numNotes, int transposition) noexcept
{
    std::int64_t low = 60;
    std::int64_t high = 71;

    if (numNotes > 0)
    {
        // Starting from the opposite ends lets the first note set both bounds. A lone note at 40
        // gives 38..42, then 34..46 after widening; one at 127 gives 125..127, then only 120..127,
        // since the top is cut off.
        low = topPitch;
        high = 0;

        for (int i = 0; i < numNotes; ++i)
        {
            const auto p = soundingPitchOf (notes[i], transposition);
            low = std::min (low, p);
            high = std::max (high, p);
        }
    }

    PitchRange result;
    result.lowestPitch = static_cast<int> (std::max<std::int64_t> (0, low - sparePitches));
    result.highestPitch = static_cast<int> (std::min<std::int64_t> (topPitch, high + sparePitches));

    if (result.highestPitch - result.lowestPitch < narrowestSpan)
    {
        const int mid = (result.lowestPitch + result.highestPitch) / 2;
        result.lowestPitch = std::max (0, mid - narrowestSpan / 2);
        result.highestPitch = std::min (topPitch, mid + narrowestSpan / 2);
    }

    return result;
}

double PianoRollGeometry::onSixteenthGrid (double beats) noexcept
{
    // For example 0.375 is 1.5 steps, which rounds to 2 and gives 0.5.
    return std::round (beats / sixteenth) * sixteenth;
}

int PianoRollGeometry::numberForPitch (int pitch, int transposition) noexcept
{
    return static_cast<int> (std::clamp<std::int64_t> (static_cast<std::int64_t> (pitch) - transposition, 0, topPitch));
}

float PianoRollGeometry::noteAreaWidth() const noexcept
{
    return static_cast<float> (width - noteAreaLeft - rightMargin);
}

float PianoRollGeometry::rowHeight() const noexcept
{
    return static_cast<float> (height) / static_cast<float> (range.numRows());
}

bool PianoRollGeometry::isInNoteArea (int x) const noexcept
{
    return x >= noteAreaLeft && x < width - rightMargin;
}

double PianoRollGeometry::xToBeat (int x) const noexcept
{
    // The area test also ensures a positive width for the division in beatAtX.
    if (! hasLoop() || ! isInNoteArea (x))
        return -1.0;

    return beatAtX (x);
}

double PianoRollGeometry::beatAtX (double x) const noexcept
{
    if (! hasLoop())
        return 0.0;

    return (x - noteAreaLeft) * loopBeats / noteAreaWidth();
}

float PianoRollGeometry::beatToX (double beat) const noexcept
{
    // Needs a loop: unlike beatAtX, this divides by loopBeats without testing it.
    return static_cast<float> (noteAreaLeft + beat / loopBeats * noteAreaWidth());
}

float PianoRollGeometry::pitchToY (int pitch) const noexcept
{
    return static_cast<float> (range.highestPitch - pitch) * rowHeight();
}

int PianoRollGeometry::pitchAtY (float y) const noexcept
{
    const float rows = y / rowHeight();

    // A view of height 0 has rows of height 0, so the division gives infinity or NaN.
    if (! std::isfinite (rows))
        return range.highestPitch;

    // Limited before the conversion, which would overflow for a far-off point;
    // every row outside the range gives the same clamped pitch anyway.
    const auto limit = static_cast<float> (range.numRows() + 1);
    const auto row = static_cast<int> (std::clamp (rows, -limit, limit));
    // With range 58..73 and 10-pixel rows, y = 35 is row 3, pitch 70, whose top pitchToY puts at
    // 30.
    return std::clamp (range.highestPitch - row, range.lowestPitch, range.highestPitch);
}

juce::Rectangle<float> PianoRollGeometry::noteBounds (const Note& note, int transposition) const noexcept
{
    const auto p = soundingPitchOf (note, transposition);

    if (! hasLoop() || p < range.lowestPitch || p > range.highestPitch)
        return {};

    const auto areaWidth = static_cast<double> (noteAreaWidth());
    // In an area 200 wide with 8 beats, a note at beat 2 of length 1 starts at x = 81 and is 25
    // wide.
    return { static_cast<float> (noteAreaLeft + note.pos / loopBeats * areaWidth),
             pitchToY (static_cast<int> (p)),
             static_cast<float> (note.len / loopBeats * areaWidth),
             rowHeight() };
}

int PianoRollGeometry::noteIndexAt (juce::Point<int> point, const Note* notes, int numNotes, int transposition) const noexcept
{
    if (numNotes <= 0 || ! isInNoteArea (point.x))
        return -1;

    const auto p = point.toFloat();

    // Where notes overlap, the one earliest in the table wins; notes outside the range have empty
    // bounds and never match.
    for (int i = 0; i < numNotes; ++i)
        if (noteBounds (notes[i], transposition).contains (p))
            return i;

    return -1;
}

std::optional<float> PianoRollGeometry::playheadX (double beats) const noexcept
{
    if (! hasLoop() || ! std::isfinite (beats))
        return std::nullopt;

    auto inLoop = std::fmod (beats, static_cast<double> (loopBeats));

    // fmod keeps the sign of its input: beat -1 in a loop of 16 becomes 15.
    if (inLoop < 0.0)
        inLoop += loopBeats;

    return static_cast<float> (noteAreaLeft + inLoop * noteAreaWidth() / loopBeats);
}

bool PianoRollGeometry::operator== (const PianoRollGeometry& other) const noexcept
{
    return width == other.width && height == other.height && range == other.range && loopBeats == other.loopBeats;
}
