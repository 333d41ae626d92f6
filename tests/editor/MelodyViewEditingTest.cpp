// Mouse editing in the piano roll, driven by synthetic events of the desktop's main
// mouse source: every row states the table after the gesture and how many undo
// entries it left.

#include "ViewTestSupport.h"

#include "editor/PianoRollPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using ombrelune_test::leftButton;
using ombrelune_test::leftWithAlt;
using ombrelune_test::leftWithCtrl;
using ombrelune_test::note;
using ombrelune_test::rightButton;
using ombrelune_test::ViewRig;

const juce::ModifierKeys leftWithCtrlAndAlt { leftWithCtrl.getRawFlags() | juce::ModifierKeys::altModifier };

// Notes are compared by index, so the order of the table is part of what is expected. The size
// check has to be an ASSERT to keep the loop within both vectors; it leaves this helper only, and
// the calling test goes on.
void expectTable (const std::vector<Note>& actual, const std::vector<Note>& expected, const char* name)
{
    ASSERT_EQ (actual.size(), expected.size()) << name;

    for (size_t i = 0; i < actual.size(); ++i)
    {
        // Bit for bit: a gesture that changes nothing must leave every value as it was.
        EXPECT_EQ (actual[i].pos, expected[i].pos) << name << ", note " << i;
        EXPECT_EQ (actual[i].len, expected[i].len) << name << ", note " << i;
        EXPECT_EQ (actual[i].number, expected[i].number) << name << ", note " << i;
        EXPECT_EQ (actual[i].velocity, expected[i].velocity) << name << ", note " << i;
    }
}

/** A line as a generation leaves it: in the table, with its snapshot on top of the history. */
void startWith (ViewRig& rig, const std::vector<Note>& notes)
{
    // The undo counts in the tests are taken after this push, so they measure the gesture alone.
    rig.setLine (notes);
    rig.model.pushUndo();
}

using Offsets = std::vector<juce::Point<int>>;

struct GestureCase
{
    const char* name;
    std::vector<Note> before;
    // Beat and sounding pitch of the press; the rig turns them into a pixel.
    double pressBeat;
    int pressPitch;
    juce::ModifierKeys mods;
    // Each offset is measured from the press point, not from the previous drag: 3 and then 45
    // means 45 pixels in all. An empty list is a plain click.
    Offsets drags;
    // Also measured from the press point, and stated separately because a gesture can end
    // somewhere other than its last drag.
    juce::Point<int> release;
    std::vector<Note> after;
    // New entries left by the whole gesture: one however many drags it had, none if the table ends
    // up as it was.
    int undoEntries;
};

void runGesture (const GestureCase& c)
{
    // A fresh rig for each case, so no selection, history or open gesture carries over from the
    // case before.
    ViewRig rig;
    startWith (rig, c.before);
    const int undoBefore = rig.undoEntries();

    ombrelune_test::pressDragRelease (rig.view, rig.pointAt (c.pressBeat, c.pressPitch), c.mods, c.drags, c.release);

    expectTable (rig.table(), c.after, c.name);
    EXPECT_EQ (rig.undoEntries() - undoBefore, c.undoEntries) << c.name;
    // While a gesture is open the model treats edits differently, so each one has to be closed by
    // its release, even one that changed nothing.
    EXPECT_FALSE (rig.model.gestureActive) << c.name;
}
} // namespace

//==============================================================================
// One bar: 195.75 pixels a beat from x = 31.

TEST (MelodyViewEditing, PressNearTheEndOfANoteResizesOrMovesItByTheFirstDrag)
{
    // Integer division gives 18, plus 1 is 19, just over one row of about 18.2 pixels, so the drag
    // ends one row lower. A resized end follows the pointer: pressed at 1.37 (x = 299) and dragged
    // 45 pixels, it is at 313 / 195.75 = 1.599, which is the 469 / 783 kept with Alt and 0.5 once
    // snapped. In the trimming case the end snaps to 2.5: the note at 2.0 then starts at 2.5, the
    // one at 1.75 is swallowed, and the one at 0.5 stays whole because it starts before the
    // resized note.
    const auto rowHeight = 237 / 13 + 1; // one note: 13 rows

    // clang-format off
    const GestureCase cases[] = {
        { "3 px sideways resizes; the release snaps the end",  { note (1.5, 0.65, 36) }, 2.12, 36, leftButton,
          { { 3, 0 } }, { 3, 0 },                                { note (1.5, 0.75, 36) }, 1 },
        { "6 px down moves, and later drags keep moving",      { note (1.5, 0.65, 36) }, 2.12, 36, leftButton,
          { { 0, 6 }, { 3, 6 + rowHeight } }, { 3, 6 + rowHeight }, { note (1.5, 0.65, 35) }, 1 },
        { "a 2 px wiggle changes nothing, not even a bit",     { note (1.5, 0.65, 36) }, 2.12, 36, leftButton,
          { { 2, 0 }, { -2, 1 }, { 1, -2 } }, { 0, 0 },          { note (1.5, 0.65, 36) }, 0 },
        { "a resize to 0.1 beat becomes a sixteenth",          { note (1.0, 0.4, 36) }, 1.37, 36, leftButton,
          { { -3, 0 }, { -53, 0 } }, { -53, 0 },                 { note (1.0, 0.25, 36) }, 1 },
        { "a resize to 0.6 beat snaps to 0.5",                 { note (1.0, 0.4, 36) }, 1.37, 36, leftButton,
          { { 3, 0 }, { 45, 0 } }, { 45, 0 },                    { note (1.0, 0.5, 36) }, 1 },
        { "a resize to 3.9 beats stops at the loop end",       { note (1.0, 0.4, 36) }, 1.37, 36, leftButton,
          { { 3, 0 }, { 691, 0 } }, { 691, 0 },                  { note (1.0, 3.0, 36) }, 1 },
        { "with Alt a resize keeps the dragged length",        { note (1.0, 0.4, 36) }, 1.37, 36, leftWithAlt,
          { { 3, 0 }, { 45, 0 } }, { 45, 0 },                    { note (1.0, 469.0 / 783.0, 36) }, 1 },
        { "a resize trims same-pitch notes starting inside it",
          { note (1.0, 0.4, 36), note (2.0, 1.0, 36), note (1.5, 1.0, 38), note (0.5, 1.0, 36), note (1.75, 0.25, 36) },
          1.37, 36, leftButton, { { 3, 0 }, { 221, 0 } }, { 221, 0 },
          { note (1.0, 1.5, 36), note (2.5, 0.5, 36), note (1.5, 1.0, 38), note (0.5, 1.0, 36) }, 1 },
    };
    // clang-format on

    for (const auto& c : cases)
        runGesture (c);
}

// Release snaps the start to the nearest quarter beat, drag or no drag, and leaves the length
// alone, so 0.65 stays 0.65. At the loop end the start stops at 4 minus the length, here 2.5. The
// Alt result shows that positions come from whole pixels: 904 / 783 beats are 226 pixels, where
// 1.0 plus 30 pixels would be 225.75.
TEST (MelodyViewEditing, MovesSnapToTheSixteenthGridUnlessAltWasHeld)
{
    // clang-format off
    const GestureCase cases[] = {
        { "a click snaps 1.13 to 1.25",          { note (1.13, 0.5, 36) },  1.3, 36, leftButton,         {}, {}, { note (1.25, 0.5, 36) }, 1 },
        { "with Alt 1.13 stays",                 { note (1.13, 0.5, 36) },  1.3, 36, leftWithAlt,        {}, {}, { note (1.13, 0.5, 36) }, 0 },
        { "with Ctrl it snaps, Alt or not",      { note (1.13, 0.5, 36) },  1.3, 36, leftWithCtrlAndAlt, {}, {}, { note (1.25, 0.5, 36) }, 1 },
        { "a half goes up: 0.625 to 0.75",       { note (0.625, 0.5, 36) }, 0.8, 36, leftButton,         {}, {}, { note (0.75, 0.5, 36) }, 1 },
        { "a click on the grid changes nothing", { note (1.5, 0.65, 36) },  1.6, 36, leftButton,         {}, {}, { note (1.5, 0.65, 36) }, 0 },
        { "a dragged move snaps",                { note (1.0, 0.5, 36) },   1.1, 36, leftButton,
          { { 15, 0 }, { 30, 0 } }, { 30, 0 },                                                                    { note (1.25, 0.5, 36) }, 1 },
        { "with Alt a dragged move does not",    { note (1.0, 0.5, 36) },   1.1, 36, leftWithAlt,
          { { 30, 0 } }, { 30, 0 },                                                                               { note (904.0 / 783.0, 0.5, 36) }, 1 },
        { "a move stops at the loop end",        { note (1.0, 1.5, 36) },   1.5, 36, leftButton,
          { { 600, 0 } }, { 600, 0 },                                                                             { note (2.5, 1.5, 36) }, 1 },
        { "and at the loop start",               { note (1.0, 1.5, 36) },   1.5, 36, leftButton,
          { { -600, 0 } }, { -600, 0 },                                                                           { note (0.0, 1.5, 36) }, 1 },
    };
    // clang-format on

    for (const auto& c : cases)
        runGesture (c);
}

// Two beats are 391.5 pixels, so a drag of 392 ends just short of beat 1 and the snap brings it to
// exactly 1.0. Against [1, 2), a neighbour from 1.5 to 3.0 keeps [2, 3), one from 0.5 to 1.5 keeps
// [0.5, 1), and one over the whole loop becomes [0, 1) and [2, 4). Notes that merely touch do not
// overlap; the last case would lose bits if they were recomputed.
TEST (MelodyViewEditing, AMovedNoteResolvesItsOverlapsWithNotesOfItsPitch)
{
    // The moved note is first in the table, from [3, 4) to [1, 2): 392 px to the left.
    const Offsets toOne { { -392, 0 } };

    // clang-format off
    const GestureCase cases[] = {
        { "starts inside, ends after: starts at the end",  { note (3.0, 1.0, 40), note (1.5, 1.5, 40) },     3.5, 40, leftButton, toOne, { -392, 0 },
          { note (1.0, 1.0, 40), note (2.0, 1.0, 40) }, 1 },
        { "starts before, ends inside: cut at the start",  { note (3.0, 1.0, 40), note (0.5, 1.0, 40) },     3.5, 40, leftButton, toOne, { -392, 0 },
          { note (1.0, 1.0, 40), note (0.5, 0.5, 40) }, 1 },
        { "covered: removed",                              { note (3.0, 1.0, 40), note (1.25, 0.5, 40) },    3.5, 40, leftButton, toOne, { -392, 0 },
          { note (1.0, 1.0, 40) }, 1 },
        { "covers it: split around it, velocity kept",     { note (3.0, 1.0, 40), note (0.0, 4.0, 40, 90) }, 3.5, 40, leftButton, toOne, { -392, 0 },
          { note (1.0, 1.0, 40), note (0.0, 1.0, 40, 90), note (2.0, 2.0, 40, 90) }, 1 },
        { "another pitch is not touched",                  { note (3.0, 1.0, 40), note (1.5, 1.5, 41) },     3.5, 40, leftButton, toOne, { -392, 0 },
          { note (1.0, 1.0, 40), note (1.5, 1.5, 41) }, 1 },
        { "a touching neighbour stays, bit for bit",       { note (0.0, 0.3, 40), note (0.3, 0.7, 40) },     0.1, 40, leftButton, {}, {},
          { note (0.0, 0.3, 40), note (0.3, 0.7, 40) }, 0 },
    };
    // clang-format on

    for (const auto& c : cases)
        runGesture (c);
}

// The moved note is at index 1 and lands on [1, 2), which covers the note at index 0. Removing
// that one shifts the moved note to index 0, and the selection is an index, so it has to shift as
// well.
TEST (MelodyViewEditing, RemovingAnEarlierNoteKeepsTheSelectionOnTheMovedNote)
{
    ViewRig rig;
    startWith (rig, { note (1.25, 0.5, 40), note (3.0, 1.0, 40), note (0.0, 0.5, 45) });

    ombrelune_test::pressDragRelease (rig.view, rig.pointAt (3.5, 40), leftButton, { { -392, 0 } }, { -392, 0 });

    expectTable (rig.table(), { note (1.0, 1.0, 40), note (0.0, 0.5, 45) }, "after the move");
    EXPECT_EQ (rig.view.getSelectedNote(), 0);
}

//==============================================================================
namespace
{
// There is no release field: the test lets go at the last drag, or at the press point if there was
// none.
struct RegionCase
{
    const char* name;
    std::vector<LockedRegion> before;
    double pressBeat;
    Offsets drags;
    std::vector<LockedRegion> after;
};
} // namespace

// The start goes to the nearest sixteenth: 0.2 gives 0.25 and 0.1 gives 0.0. The end is one
// sixteenth past the nearest one under the pointer: 254 pixels from 0.3 is about 1.6, nearest to
// 1.5, so the region ends at 1.75. It keeps the furthest point reached. Beat -0.1 is about x = 11,
// on the keys, where no region may start.
TEST (MelodyViewEditing, TheRightButtonLocksAndUnlocksRegionsWithoutUndoEntries)
{
    // clang-format off
    const RegionCase cases[] = {
        { "a press at 0.2 locks the next sixteenth", {},                        0.2, {},                        { { 0.25, 0.5 } } },
        { "a press at 0.1 locks its own",            {},                        0.1, {},                        { { 0.0, 0.25 } } },
        { "a drag from 0.3 to 1.6",                  {},                        0.3, { { 254, 0 } },            { { 0.25, 1.75 } } },
        { "moving back does not shrink it",          {},                        0.3, { { 254, 0 }, { 100, 0 } }, { { 0.25, 1.75 } } },
        { "5 px are not yet a drag",                 {},                        0.2, { { 5, 0 } },              { { 0.25, 0.5 } } },
        { "a press inside removes the whole region", { { 0.25, 1.75 }, { 2, 3 } }, 1.0, {},                      { { 2.0, 3.0 } } },
        { "the keyboard column is not the loop",     {},                       -0.1, {},                        {} },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        ViewRig rig;
        // The line has one note, at 60, and the presses below go to row 58: a right press on a
        // note would delete it and not touch the regions.
        startWith (rig, { note (2.0, 0.5, 60) });

        for (const auto& r : c.before)
            rig.model.addLockedRegion (r.start, r.end);

        const int undoBefore = rig.undoEntries();
        ombrelune_test::pressDragRelease (rig.view, rig.pointAt (c.pressBeat, 58), rightButton, c.drags, c.drags.empty() ? juce::Point<int>() : c.drags.back());

        const auto regions = rig.model.getLockedRegions();
        ASSERT_EQ (regions.size(), c.after.size()) << c.name;

        for (size_t i = 0; i < regions.size(); ++i)
        {
            EXPECT_EQ (regions[i].start, c.after[i].start) << c.name;
            EXPECT_EQ (regions[i].end, c.after[i].end) << c.name;
        }

        // Regions are not part of the undo history, so locking and unlocking must leave the count
        // alone, and the notes as well.
        EXPECT_EQ (rig.undoEntries(), undoBefore) << c.name;
        expectTable (rig.table(), { note (2.0, 0.5, 60) }, c.name);
    }
}

//==============================================================================
namespace
{
struct AddCase
{
    const char* name;
    // The pitch below is the row clicked, as it sounds; the number expected in the table is that
    // pitch minus this key.
    int key;
    std::vector<Note> before;
    double beat;
    int pitch;
    bool locked;
    std::vector<Note> after;
    int undoEntries;
};
} // namespace

TEST (MelodyViewEditing, ADoubleClickAddsAShortNoteOnTheGrid)
{
    // Notes sounding at 46 and 58 show 44 to 60.
    const std::vector<Note> line { note (0.0, 0.5, 46), note (0.5, 0.5, 58) };
    // Seven lower than the other line, so with key 7 it sounds at the same 46 and 58 and shows the
    // same rows. Row 60 is then stored as 53.
    const std::vector<Note> lineInG { note (0.0, 0.5, 39), note (0.5, 0.5, 51) };

    // clang-format off
    const AddCase cases[] = {
        { "at 3.9 the grid gives 4.0: no room",   0, line,    3.9,  50, false, line, 0 },
        { "at 3.8: 3.75, 0.24 long",               0, line,    3.8,  50, false, { line[0], line[1], note (3.75, 0.24, 50, 127) }, 1 },
        { "at 3.85: also 3.75",                    0, line,    3.85, 50, false, { line[0], line[1], note (3.75, 0.24, 50, 127) }, 1 },
        { "at 1.2 in the lowest row",              0, line,    1.2,  44, false, { line[0], line[1], note (1.25, 0.24, 44, 127) }, 1 },
        { "inside a locked region: nothing",       0, line,    2.2,  50, true,  line, 0 },
        { "key 7, top row 60: number 53",          7, lineInG, 2.0,  60, false, { lineInG[0], lineInG[1], note (2.0, 0.24, 53, 127) }, 1 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        ViewRig rig;
        // Set before the line, so that the range is fitted to the pitches as they sound in this
        // key.
        rig.model.setScaleTransposition (c.key);
        startWith (rig, c.before);
        // The rows name pitches by their place in the view, so the fitted range is checked before
        // anything is clicked.
        ASSERT_EQ (rig.view.getPitchRange().highestPitch, 60) << c.name;

        if (c.locked)
            rig.model.addLockedRegion (2.0, 2.5);

        const int undoBefore = rig.undoEntries();
        ombrelune_test::doubleClick (rig.view, rig.pointAt (c.beat, c.pitch));

        expectTable (rig.table(), c.after, c.name);
        EXPECT_EQ (rig.undoEntries() - undoBefore, c.undoEntries) << c.name;
    }
}

// Unlike a move or a resize, adding does not resolve overlaps: the new note lies inside the old
// one at the same pitch and the old one keeps its full length. The old note starts on the grid, so
// the presses of the double click do not shift it.
TEST (MelodyViewEditing, ADoubleClickOnANoteAddsASecondNoteThere)
{
    ViewRig rig;
    startWith (rig, { note (1.0, 1.0, 60) });

    const auto undoBefore = rig.undoEntries();
    ombrelune_test::doubleClick (rig.view, rig.pointAt (1.5, 60));

    expectTable (rig.table(), { note (1.0, 1.0, 60), note (1.5, 0.24, 60, 127) }, "after the double click");
    EXPECT_EQ (rig.undoEntries() - undoBefore, 1);
}

//==============================================================================
TEST (MelodyViewEditing, ARightPressOnANoteDeletesItAsOneUndoStep)
{
    ViewRig rig;
    startWith (rig, { note (0.0, 0.5, 60), note (1.0, 0.5, 62), note (2.0, 0.5, 64) });
    ombrelune_test::click (rig.view, rig.pointAt (2.2, 64));
    ASSERT_EQ (rig.view.getSelectedNote(), 2);
    // Taken after the selecting click, so that only the deletions are counted.
    const int undoBefore = rig.undoEntries();

    ombrelune_test::click (rig.view, rig.pointAt (0.2, 60), rightButton);
    expectTable (rig.table(), { note (1.0, 0.5, 62), note (2.0, 0.5, 64) }, "earlier note deleted");
    EXPECT_EQ (rig.undoEntries() - undoBefore, 1);
    // Deleting index 0 moves the selected note from index 2 to 1.
    EXPECT_EQ (rig.view.getSelectedNote(), 1) << "the selection stays on its note";

    // Deleting the selected note itself leaves nothing selected; the selection does not pass to a
    // neighbour.
    ombrelune_test::click (rig.view, rig.pointAt (2.2, 64), rightButton);
    expectTable (rig.table(), { note (1.0, 0.5, 62) }, "selected note deleted");
    EXPECT_EQ (rig.view.getSelectedNote(), -1);

    // Each delete is a step of its own, so a single undo brings back the note at 64 and not the
    // one at 60.
    rig.model.undo();
    expectTable (rig.table(), { note (1.0, 0.5, 62), note (2.0, 0.5, 64) }, "one undo");
}

TEST (MelodyViewEditing, ADeleteAfterAKeyChangeIsUndoneWithoutTheKeyChange)
{
    ViewRig rig;
    startWith (rig, { note (0.0, 0.5, 60), note (1.0, 0.5, 62) });
    rig.model.setKey (3);
    // The notes now sound three higher, at 63 and 65. The refit lines the rows up with them before
    // a pixel is worked out for 63.
    rig.view.fitPitchRange();

    ombrelune_test::click (rig.view, rig.pointAt (0.2, 63), rightButton);
    ASSERT_EQ (rig.model.numNotes, 1);

    rig.model.undo();
    EXPECT_EQ (rig.model.numNotes, 2);
    // Undo restores the notes but not the key, so a key chosen between two edits survives.
    EXPECT_EQ (rig.model.getScaleTransposition(), 3);
}

//==============================================================================
TEST (MelodyViewEditing, NothingIsEditedWhileAnErrorIsShownOrWithoutALoop)
{
    const std::vector<Note> line { note (1.0, 0.5, 60) };

    for (const bool zeroBars : { false, true })
    {
        ViewRig rig;
        startWith (rig, line);
        // Both points are worked out before the loop is emptied, since without a loop there is no
        // beat to turn into a pixel.
        const auto onNote = rig.pointAt (1.2, 60);
        const auto elsewhere = rig.pointAt (3.0, 58);

        if (zeroBars)
            rig.model.setBars (0);
        else
            rig.model.errorMessage = "Service unavailable";

        const int undoBefore = rig.undoEntries();
        // One attempt at each kind of edit: move, delete, lock a region, add a note. No tick has
        // run, so in the error case it is the model's message that must block them, not the label.
        ombrelune_test::pressDragRelease (rig.view, onNote, leftButton, { { 100, 0 } }, { 100, 0 });
        ombrelune_test::click (rig.view, onNote, rightButton);
        ombrelune_test::click (rig.view, elsewhere, rightButton);
        ombrelune_test::doubleClick (rig.view, elsewhere);

        // Calls the adding step directly, so that it has to cope with an empty loop by itself and
        // not rely on the mouse handling before it.
        if (zeroBars)
            rig.view.addNoteAt (elsewhere);

        expectTable (rig.table(), line, zeroBars ? "no loop" : "error");
        EXPECT_TRUE (rig.model.getLockedRegions().empty());
        EXPECT_EQ (rig.undoEntries(), undoBefore);
        EXPECT_EQ (rig.view.getSelectedNote(), -1);
    }
}

TEST (MelodyViewEditing, TheClearButtonRemovesTheUserNotesAndIsNoUndoStep)
{
    ViewRig rig;
    EXPECT_TRUE (rig.view.getClearButtonBounds().isEmpty());

    // A note runs under the clear button, in the bottom right corner.
    const auto area = PianoRollPainter::clearButtonArea (ombrelune_test::viewWidth, ombrelune_test::viewHeight);
    const auto centre = area.getCentre().toInt() + juce::Point<int> (4, 0);
    startWith (rig, { note (0.0, 0.5, 40), note (0.0, 0.5, 70) });
    const int pitchThere = rig.view.geometry().pitchAtY (static_cast<float> (centre.y));
    // Done in two passes because the pitch under the button is known only once a range is fitted.
    // The first line spans 40 to 70; the second adds a note at the pitch found there. The ASSERT
    // that follows makes sure the third note has not shifted the range and moved itself from under
    // the button.
    startWith (rig, { note (0.0, 0.5, 40), note (0.0, 0.5, 70), note (3.5, 0.5, pitchThere) });
    ASSERT_EQ (rig.view.geometry().pitchAtY (static_cast<float> (centre.y)), pitchThere);

    rig.model.setUserNotes ({ note (0.0, 1.0, 50, 127), note (2.0, 1.0, 55, 127) });
    rig.render();
    ASSERT_EQ (rig.view.getClearButtonBounds(), area);

    rig.view.mouseMove (ombrelune_test::mouseEvent (rig.view, centre, {}, centre));
    EXPECT_TRUE (rig.view.isClearButtonHovered());
    // Leaving the view has to clear the hover by itself, since no further move arrives to do it.
    rig.view.mouseExit (ombrelune_test::mouseEvent (rig.view, { 0, 0 }, {}, { 0, 0 }));
    EXPECT_FALSE (rig.view.isClearButtonHovered());

    const int undoBefore = rig.undoEntries();
    // Button and note both lie under this point. The button wins: the user notes go and the note
    // below is not selected.
    ombrelune_test::click (rig.view, centre);
    EXPECT_EQ (rig.model.getNumUserNotes(), 0);
    EXPECT_EQ (rig.undoEntries(), undoBefore);
    EXPECT_EQ (rig.view.getSelectedNote(), -1);

    // Without user-input notes the same place is part of the note area.
    rig.render();
    EXPECT_TRUE (rig.view.getClearButtonBounds().isEmpty());
    // The same pixel as before. With the button gone the press reaches the note, which shows that
    // the earlier result came from the button and not from a missed note.
    ombrelune_test::click (rig.view, centre);
    EXPECT_EQ (rig.view.getSelectedNote(), 2);
}

TEST (MelodyViewEditing, AGestureSurvivesTheTableShrinkingUnderIt)
{
    ViewRig rig;
    startWith (rig, { note (0.0, 0.5, 60), note (1.0, 0.5, 62), note (2.0, 0.5, 64) });
    const auto onLast = rig.pointAt (2.2, 64);
    // The note ends at 2.5, so this point is about 6 pixels from its end, where a sideways drag
    // resizes; the other point is in the body, where it moves. Both kinds of gesture have to
    // survive.
    const auto nearEnd = rig.pointAt (2.47, 64);

    for (const auto& press : { onLast, nearEnd })
    {
        rig.setLine ({ note (0.0, 0.5, 60), note (1.0, 0.5, 62), note (2.0, 0.5, 64) });
        rig.view.mouseDown (ombrelune_test::mouseEvent (rig.view, press, leftButton, press));
        ASSERT_EQ (rig.view.getSelectedNote(), 2);

        // A host restores a shorter line while the button is held, whose one note lies
        // where the pressed note was: a gesture still working on the old index would
        // cut it as an overlapping neighbour.
        *rig.model.getNote (0) = note (2.0, 0.5, 64);
        // Written straight to the model, past its editing calls, so the view gets no notice. The
        // gesture began on index 2, which is now beyond the single note left.
        rig.model.numNotes = 1;
        const auto draggedTo = press + juce::Point<int> (40, 0);
        rig.view.mouseDrag (ombrelune_test::mouseEvent (rig.view, draggedTo, leftButton, press));
        rig.view.mouseUp (ombrelune_test::mouseEvent (rig.view, draggedTo, {}, press));

        expectTable (rig.table(), { note (2.0, 0.5, 64) }, "after the restore");
        // Giving up the edit must not mean giving up the clean-up: the release still closes the
        // gesture.
        EXPECT_FALSE (rig.model.gestureActive);
    }
}

// Built by hand and not with the rig, so that the view can be destroyed while the model lives on.
// Model and playhead are declared first because the view works on them until it is gone.
TEST (MelodyViewEditing, AViewClosedDuringAGestureLeavesNoGestureOpen)
{
    MelodyModel model;
    std::atomic<double> playhead { 0.0 };
    model.setScaleTransposition (0);
    model.addNote (note (0.0, 1.0, 60));
    auto view = std::make_unique<MelodyView> (model, model, playhead);
    view->setSize (ombrelune_test::viewWidth, ombrelune_test::viewHeight);

    const auto g = view->geometry();
    // x = 100 is about beat 0.35, inside the note from 0 to 1, and two pixels below the top of its
    // row.
    const juce::Point<int> onNote { 100, static_cast<int> (g.pitchToY (60) + 2.0f) };
    view->mouseDown (ombrelune_test::mouseEvent (*view, onNote, leftButton, onNote));
    ASSERT_TRUE (model.gestureActive);

    // No mouseUp will ever come, so the view's destruction has to close the gesture in its place.
    view.reset();
    EXPECT_FALSE (model.gestureActive);

    // An edit outside a gesture leaves its own undo entry, so one entry more shows that the model
    // is back to normal and not still collecting for a gesture nobody will end.
    const auto undoBefore = model.undoStack.size();
    model.setNote (0, note (0.5, 1.0, 60));
    EXPECT_EQ (model.undoStack.size(), undoBefore + 1) << "later edits are undoable again";
}
