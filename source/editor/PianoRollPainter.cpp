/*
 * Draws each part of the piano roll into a Graphics it is handed, keeping no state between calls.
 * Pitches become rows counted down from the highest pitch of the geometry's range, and beats
 * become x positions, through beatToX or an even split of the note area. drawBackground and
 * drawLine bundle the parts that go into cached images, and their inner order decides what covers
 * what. Notes and locked regions are first cut to an area slightly larger than the view.
 * User-input notes are merged into bands per pitch class and repeated in every visible octave.
 */
#include "editor/PianoRollPainter.h"

#include "model/MelodyModel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// clang-format off
const juce::Colour scaleRowColour     { 0xff303030 };
const juce::Colour otherRowColour     { 0xff222222 };
const juce::Colour lineColour         { 0xff262626 };
const juce::Colour whiteKeyColour     { 0xffffffff };
const juce::Colour blackKeyColour     { 0xff494950 };
const juce::Colour bandFillColour     { 0xff494949 };
const juce::Colour bandOutlineColour  { 0xff222222 };
const juce::Colour noteStartColour    { 0xfffb960b };
const juce::Colour noteEndColour      { 0xffffc207 };
const juce::Colour shadowColour       { 0x80000000 };
const juce::Colour selectionColour    { 0x4cffffff };
// Edge and middle share one colour and differ only in alpha, so a region fades in opacity and not
// in hue.
const juce::Colour regionEdgeColour   { 0x00ffc20f };
const juce::Colour regionMiddleColour { 0x20ffc20f };
const juce::Colour playheadEdgeColour { 0xff666666 };
const juce::Colour playheadMidColour  { 0xff999999 };
const juce::Colour clearFillColour    { 0xcc222222 };
const juce::Colour clearHoverColour   { 0xcc5c5c5c };
const juce::Colour clearRingColour    { 0xff444444 };
// clang-format on

constexpr float rowLineThickness = 3.0f;
constexpr float beatLineThickness = 2.0f;
constexpr float keyLineThickness = 1.0f;
constexpr int topPitch = 127;

/** Far enough outside the view that no shadow or rounded end drawn there reaches
    into it; notes and regions are cut to it so that coordinates stay small. */
constexpr float cullMargin = 64.0f;

// Pitch class 0 is C, so these five are the sharps from C# to A#.
bool isBlackKey (int pitchClass) noexcept
{
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

// For a view of 800 by 400 this spans -64 to 864 across and -64 to 464 down.
juce::Rectangle<float> cullArea (const PianoRollGeometry& geometry) noexcept
{
    return juce::Rectangle<float> (static_cast<float> (geometry.getWidth()), static_cast<float> (geometry.getHeight()))
        .expanded (cullMargin);
}

juce::ColourGradient horizontalGradient (juce::Colour left, juce::Colour right, juce::Rectangle<float> area)
{
    return { left, area.getX(), area.getCentreY(), right, area.getRight(), area.getCentreY(), false };
}

// Three stops, edge, middle at half height, edge, along a vertical line from 0 to the height. The
// x only places that line; the colour is the same all the way across.
juce::ColourGradient verticalGradient (juce::Colour edge, juce::Colour middle, float x, float height)
{
    juce::ColourGradient gradient (edge, x, 0.0f, edge, x, height, false);
    gradient.addColour (0.5, middle);
    return gradient;
}

/** The note's rectangle rounded to whole pixels and one pixel narrower. */
juce::Rectangle<int> shadowArea (juce::Rectangle<float> noteArea)
{
    // A very narrow note can round to a width of 0, and the max keeps the subtraction from making
    // it -1.
    auto area = noteArea.toNearestInt();
    return area.withWidth (std::max (0, area.getWidth() - 1));
}

// The gradient runs over the area it is given, so a note cut at the margin shows the full colour
// change over the part that is left. A radius of half the height makes the ends round.
void drawNoteBody (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (horizontalGradient (noteStartColour, noteEndColour, area));
    g.fillRoundedRectangle (area, area.getHeight() / 2.0f);
}

// Calls visit with the cut rectangle of each note that has a positive size and meets the cull
// area, in the order of the list. A width or height that is not a number fails the > 0 tests, so
// such a note is skipped.
template <typename Visit>
void forEachVisibleNote (const PianoRollGeometry& geometry, const std::vector<Note>& notes, int transposition, Visit&& visit)
{
    const auto limit = cullArea (geometry);

    for (const auto& note : notes)
    {
        const auto area = geometry.noteBounds (note, transposition);

        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f && area.intersects (limit))
            visit (area.getIntersection (limit));
    }
}
} // namespace

const juce::Colour PianoRollPainter::panelColour { 0xff222222 };
const juce::Colour PianoRollPainter::textColour { 0xffbfc1c7 };
const char* const PianoRollPainter::dropHintText = "Drop your MIDI here to enable user input awareness.";

// Sorts the notes into one list per pitch class, orders each by start and then joins neighbours in
// a single pass. Spans 0-1, 1-2 and 3-4 of one class come out as 0-2 and 3-4.
std::vector<PianoRollPainter::UserNoteBand> PianoRollPainter::userNoteBands (const std::vector<Note>& userNotes, int loopBeats)
{
    std::array<std::vector<UserNoteBand>, 12> spans;

    for (const auto& note : userNotes)
    {
        const double end = note.pos + note.len;

        // Both tests are strict: with a loop of 8 beats, a note starting at 8 or one ending at 0
        // is left out.
        if (note.pos < loopBeats && end > 0.0)
        {
            const int pitchClass = MelodyModel::pitchClassOf (note.number);
            // The pitch class is used as an index here and must lie in 0 to 11.
            spans[static_cast<size_t> (pitchClass)].push_back ({ pitchClass, note.pos, end });
        }
    }

    std::vector<UserNoteBand> bands;

    for (auto& classSpans : spans)
    {
        std::sort (classSpans.begin(), classSpans.end(), [] (const UserNoteBand& a, const UserNoteBand& b)
                   { return a.start < b.start || (a.start == b.start && a.end < b.end); });

        // Marks where this class begins in the shared result, so that its first span is never
        // merged into the last band of the class before.
        const auto firstOfClass = bands.size();

        for (const auto& span : classSpans)
        {
            // Because starts ascend, only the last band can touch the new span. The max matters
            // for a span inside it: 0-4 followed by 1-2 must still end at 4.
            if (bands.size() > firstOfClass && span.start <= bands.back().end)
                bands.back().end = std::max (bands.back().end, span.end);
            else
                bands.push_back (span);
        }
    }

    return bands;
}

juce::Rectangle<float> PianoRollPainter::clearButtonArea (int width, int height) noexcept
{
    // In a view of 800 by 400 the button covers x 757.75 to 780.75 and y 371 to 394, so it keeps
    // to the bottom right corner on resizing.
    return { static_cast<float> (width) - 42.25f, static_cast<float> (height) - 29.0f, 23.0f, 23.0f };
}

void PianoRollPainter::drawBackground (juce::Graphics& g, const PianoRollGeometry& geometry, const PianoRollScene& scene, const juce::Font& font)
{
    drawGrid (g, geometry, scene.scalePitches);
    drawKeyboard (g, geometry, font);
    drawUserNotes (g, geometry, scene.userNotes);
}

void PianoRollPainter::drawLine (juce::Graphics& g, const PianoRollGeometry& geometry, const PianoRollScene& scene)
{
    if (! geometry.hasLoop())
        return;

    // Regions come second, so their translucent tint also lies over the notes.
    drawNotes (g, geometry, scene.notes, scene.scaleTransposition);
    drawLockedRegions (g, geometry, scene.regions);
}

void PianoRollPainter::drawGrid (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<int>& scalePitches)
{
    const auto& range = geometry.getPitchRange();
    const float rowHeight = geometry.rowHeight();
    const auto left = static_cast<float> (PianoRollGeometry::noteAreaLeft);
    const auto right = static_cast<float> (geometry.getWidth() - PianoRollGeometry::rightMargin);

    for (int i = 0; i < range.numRows(); ++i)
    {
        const int pitch = range.highestPitch - i;
        const float y = static_cast<float> (i) * rowHeight;
        // The binary search needs scalePitches in ascending order; otherwise rows of the scale
        // could get the wrong colour.
        const bool inScale = std::binary_search (scalePitches.begin(), scalePitches.end(), pitch);

        g.setColour (inScale ? scaleRowColour : otherRowColour);
        g.fillRect (left, y, geometry.noteAreaWidth(), rowHeight);
        g.setColour (lineColour);
        // The line is centred on the row's lower edge. The next row's fill then covers its lower
        // half, leaving 1.5 units visible between rows.
        g.drawLine (left, y + rowHeight, right, y + rowHeight, rowLineThickness);
    }

    if (! geometry.hasLoop())
        return;

    // Beats closer than a pixel would only fill the area with line colour, at the
    // cost of one line each: a loop of a million bars must not stall the window.
    const auto loopBeats = geometry.getLoopBeats();

    // The rows are already drawn at this point, so a very long loop loses only its beat lines.
    // With an area 700 wide, 700 beats still get lines and 701 get none.
    if (static_cast<float> (loopBeats) > geometry.noteAreaWidth())
        return;

    const auto height = static_cast<float> (geometry.getHeight());

    // The loop's start and end get no line: 4 beats over a width of 400 give lines at 100, 200 and
    // 300 from the left edge. The colour is the one the last row left set.
    for (int j = 1; j < loopBeats; ++j)
    {
        const float x = left + static_cast<float> (j) * geometry.noteAreaWidth() / static_cast<float> (loopBeats);
        g.drawLine (x, 0.0f, x, height, beatLineThickness);
    }
}

void PianoRollPainter::drawKeyboard (juce::Graphics& g, const PianoRollGeometry& geometry, const juce::Font& font)
{
    const auto& range = geometry.getPitchRange();
    const float rowHeight = geometry.rowHeight();
    const auto keyWidth = PianoRollGeometry::keyboardWidth;

    g.setColour (whiteKeyColour);
    g.fillRect (0.0f, 0.0f, keyWidth, static_cast<float> (geometry.getHeight()));
    // Labels take 60% of the row height, so a row of 20 gives 12. The limit keeps a row height of
    // zero from asking for a font of height zero.
    g.setFont (font.withHeight (juce::jlimit (0.1f, 10000.0f, rowHeight * 0.6f)));

    for (int i = 0; i < range.numRows(); ++i)
    {
        const int pitch = range.highestPitch - i;
        const int pitchClass = pitch % 12;
        const float y = static_cast<float> (i) * rowHeight;

        // The whole keyboard is already white, so only the black keys need a fill.
        if (isBlackKey (pitchClass))
        {
            g.setColour (blackKeyColour);
            g.fillRect (0.0f, y, keyWidth, rowHeight);
        }

        g.setColour (lineColour);
        // Drawn after the row's own fill, which would otherwise hide half of it.
        g.drawLine (0.0f, y, keyWidth, y, keyLineThickness);

        if (pitchClass == 0 || pitchClass == 7)
        {
            // Only C and G rows are labelled. The octave is the pitch divided by 12, less 2: pitch
            // 60 gives C3, 67 gives G3 and 0 gives C-2.
            const juce::String label = juce::String (pitchClass == 0 ? "C" : "G") + juce::String (pitch / 12 - 2);
            g.setColour (blackKeyColour);
            g.drawText (label,
                        juce::Rectangle<int> (3, static_cast<int> (y + 2.0f), 23, static_cast<int> (rowHeight)),
                        juce::Justification::centredLeft,
                        false);
        }
    }
}

void PianoRollPainter::drawUserNotes (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<Note>& userNotes)
{
    if (userNotes.empty() || ! geometry.hasLoop())
        return;

    const auto& range = geometry.getPitchRange();
    const auto loopBeats = static_cast<double> (geometry.getLoopBeats());
    // The bands leave two pixels at the bottom, unlike the rows of the grid.
    const float bandHeight = static_cast<float> (geometry.getHeight() - 2) / static_cast<float> (range.numRows());
    const auto bands = userNoteBands (userNotes, geometry.getLoopBeats());

    for (const auto& band : bands)
    {
        // The bands may reach beyond the loop: one from -1 to 2 is drawn from 0 to 2.
        const double s = std::max (band.start, 0.0);
        const double e = std::min (band.end, loopBeats);

        // A note of zero or negative length can pass the filter in userNoteBands, and is dropped
        // here.
        if (s >= e)
            continue;

        const float x = geometry.beatToX (s);
        // At least 3 wide, so that a very short note still shows.
        const float width = std::max (3.0f, geometry.beatToX (e) - x);

        // Steps through the octaves of the class: 3, 15, 27 and so on up to 123 for class 3,
        // drawing only those inside the shown range.
        for (int p = band.pitchClass; p <= topPitch; p += 12)
        {
            if (p < range.lowestPitch || p > range.highestPitch)
                continue;

            const juce::Rectangle<float> area (x, static_cast<float> (range.highestPitch - p) * bandHeight, width, bandHeight);
            g.setColour (bandFillColour);
            g.fillRoundedRectangle (area, bandHeight / 2.0f);
            g.setColour (bandOutlineColour);
            g.drawRoundedRectangle (area, bandHeight / 2.0f, 1.0f);
        }
    }
}

void PianoRollPainter::drawNotes (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<Note>& notes, int transposition)
{
    const juce::DropShadow shadow (shadowColour, 6, { 1, 4 });

    // All shadows are drawn before any body, so that no note's shadow darkens a neighbouring note.
    // Merging the two passes would lose this.
    forEachVisibleNote (geometry, notes, transposition, [&] (juce::Rectangle<float> area)
                        { shadow.drawForRectangle (g, shadowArea (area)); });
    forEachVisibleNote (geometry, notes, transposition, [&] (juce::Rectangle<float> area)
                        { drawNoteBody (g, area); });
}

void PianoRollPainter::drawLockedRegions (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<LockedRegion>& regions)
{
    const auto height = static_cast<float> (geometry.getHeight());
    const auto limit = cullArea (geometry);

    for (const auto& region : regions)
    {
        const auto area = juce::Rectangle<float>::leftTopRightBottom (geometry.beatToX (region.start), 0.0f, geometry.beatToX (region.end), height)
                              .getIntersection (limit);

        // Skips a region outside the cull area as well as one with no width.
        if (area.isEmpty())
            continue;

        // The gradient uses the full view height, not the cut area, so the tint is strongest at
        // mid-height in every region.
        g.setGradientFill (verticalGradient (regionEdgeColour, regionMiddleColour, area.getX(), height));
        g.fillRect (area);
    }
}

// Lays a translucent white over a note, with the same corner radius as drawNoteBody so that the
// two outlines match.
void PianoRollPainter::drawSelection (juce::Graphics& g, juce::Rectangle<float> noteArea)
{
    if (noteArea.getWidth() <= 0.0f || noteArea.getHeight() <= 0.0f)
        return;

    g.setColour (selectionColour);
    g.fillRoundedRectangle (noteArea, noteArea.getHeight() / 2.0f);
}

void PianoRollPainter::drawPlayhead (juce::Graphics& g, float x, int height)
{
    const auto h = static_cast<float> (height);
    g.setGradientFill (verticalGradient (playheadEdgeColour, playheadMidColour, x, h));
    // Two units wide and centred on x: at x = 100 it covers 99 to 101.
    g.fillRect (x - 1.0f, 0.0f, 2.0f, h);
}

void PianoRollPainter::drawClearButton (juce::Graphics& g, juce::Rectangle<float> area, bool hovered)
{
    g.setColour (hovered ? clearHoverColour : clearFillColour);
    g.fillEllipse (area);

    // Hovering changes the ring as well as the fill: the ring then takes the gradient of the
    // notes.
    if (hovered)
        g.setGradientFill (horizontalGradient (noteStartColour, noteEndColour, area));
    else
        g.setColour (clearRingColour);

    g.drawEllipse (area, 1.0f);

    const float x = area.getX();
    const float y = area.getY();
    g.setColour (textColour);
    // The cross runs from 8 to 15 in both directions, which centres it on 11.5, the middle of the
    // 23 by 23 area from clearButtonArea. An area of another size would need other offsets.
    g.drawLine (x + 8.0f, y + 8.0f, x + 15.0f, y + 15.0f, 1.5f);
    g.drawLine (x + 15.0f, y + 8.0f, x + 8.0f, y + 15.0f, 1.5f);
}

void PianoRollPainter::drawDropHint (juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font)
{
    // The fill hides whatever was drawn in the area before. Text too long for it is shortened with
    // an ellipsis.
    g.setColour (panelColour);
    g.fillRect (area);
    g.setColour (textColour);
    g.setFont (font.withHeight (messageFontHeight));
    g.drawText (dropHintText, area, juce::Justification::centred, true);
}
