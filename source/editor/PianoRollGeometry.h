#pragma once

#include "model/Note.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** Where things lie in the piano roll, for one size of the view, one shown pitch
    range and one loop length. Drawing, hit tests and edits all ask this class, so
    they agree to the pixel; it holds values only and reads no model.

    Time runs left to right over the note area, from x = 31 to width − 2; pitch runs
    bottom to top, one row per semitone. A loop of 0 beats or fewer has no time
    axis: nothing lies on it and every beat query answers "outside".
*/
class PianoRollGeometry
{
public:
    /** The sounding pitches shown, bottom row to top row. */
    struct PitchRange
    {
        int lowestPitch = 58;
        int highestPitch = 73;

        int numRows() const noexcept { return highestPitch - lowestPitch + 1; }
        bool operator== (const PitchRange& other) const noexcept;
        bool operator!= (const PitchRange& other) const noexcept { return ! operator== (other); }
    };

    static constexpr float keyboardWidth = 27.0f;
    static constexpr int noteAreaLeft = 31;
    static constexpr int rightMargin = 2;
    static constexpr double sixteenth = 0.25;

    PianoRollGeometry (int width, int height, PitchRange range, int loopBeats) noexcept;

    /** The range that shows every note (sounding at number + transposition) with two
        spare rows at each side, widened to 13 rows around its middle where it is
        narrower, within 0..127; 60..71 widened so when there are no notes. */
    static PitchRange fitPitchRange (const Note* notes, int numNotes, int transposition) noexcept;

    /** A value in beats on the 1/16 grid, halves away from zero. */
    static double onSixteenthGrid (double beats) noexcept;
    /** The key-relative number that sounds at a pitch, limited to 0..127. */
    static int numberForPitch (int pitch, int transposition) noexcept;

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }
    const PitchRange& getPitchRange() const noexcept { return range; }
    int getLoopBeats() const noexcept { return loopBeats; }
    bool hasLoop() const noexcept { return loopBeats > 0; }

    float noteAreaWidth() const noexcept;
    float rowHeight() const noexcept;
    bool isInNoteArea (int x) const noexcept;

    /** The beat under a column of the note area; −1 outside it or without a loop. */
    double xToBeat (int x) const noexcept;
    /** The beat at any x, also left or right of the note area (0 without a loop). */
    double beatAtX (double x) const noexcept;
    float beatToX (double beat) const noexcept;

    /** Top of the row that shows a pitch. */
    float pitchToY (int pitch) const noexcept;
    /** The pitch of the row under y (rows counted from the top, truncated towards
        zero), limited to the shown range. */
    int pitchAtY (float y) const noexcept;

    /** The rectangle of a key-relative note; empty when it sounds outside the shown
        range or there is no loop. */
    juce::Rectangle<float> noteBounds (const Note& note, int transposition) const noexcept;
    /** Index of the first note whose rectangle holds the point (left and top edges
        inside, right and bottom edges outside); −1 for none or outside the note area. */
    int noteIndexAt (juce::Point<int> point, const Note* notes, int numNotes, int transposition) const noexcept;

    /** Where the playhead stands for a host position in beats, wrapped into the loop
        (so a pre-roll position lands inside it); none without a loop or for a
        position that is not finite. */
    std::optional<float> playheadX (double beats) const noexcept;

    bool operator== (const PianoRollGeometry& other) const noexcept;

private:
    int width;
    int height;
    PitchRange range;
    int loopBeats;
};
