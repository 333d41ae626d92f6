// The piano roll rendered headless: colour samples of its layers, the error label,
// the drop hint, the clear button, the cached layer and the timer.
//
// With OMBRELUNE_VIEW_PNG_DIR set, the rendered states are also written there as
// PNG files for a person to look at.

#include "MidiFixtures.h"
#include "ViewTestSupport.h"

#include "editor/HouseTypeface.h"
#include "editor/PianoRollPainter.h"
#include "processor/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
using ombrelune_test::colourNear;
using ombrelune_test::note;
using ombrelune_test::ViewRig;

// clang-format off
const juce::Colour scaleRow      { 0xff303030 };
const juce::Colour otherRow      { 0xff222222 };
const juce::Colour whiteKey      { 0xffffffff };
const juce::Colour blackKey      { 0xff494950 };
const juce::Colour bandFill      { 0xff494949 };
const juce::Colour noteStart     { 0xfffb960b };
const juce::Colour noteEnd       { 0xffffc207 };
// The alpha of 0x20 is 32 of 255, about an eighth, so a pixel never matches this colour itself:
// the test lays it over the expected row colour first.
const juce::Colour regionMiddle  { 0x20ffc20f };
const juce::Colour playheadMid   { 0xff999999 };
const juce::Colour playheadEdge  { 0xff666666 };
// The same value as otherRow. A panel check proves something only at a point that is not bare
// otherRow underneath, which is why the tests take it on the note at 60 and on the keyboard.
const juce::Colour panel         { 0xff222222 };
// Both button fills are translucent, so their checks need the pixel that was there before the
// button appeared.
const juce::Colour clearFill     { 0xcc222222 };
const juce::Colour clearHover    { 0xcc5c5c5c };
const juce::Colour veil          { 0x4cffffff };
// clang-format on

void saveIfAsked (const juce::Image& image, const char* name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("OMBRELUNE_VIEW_PNG_DIR", {});

    if (folder.isEmpty())
        return;

    // juce::File expects an absolute path, so the variable should hold one.
    const auto file = juce::File (folder).getChildFile (juce::String (name) + ".png");
    // A juce::FileOutputStream on an existing file starts writing at its end. Without the delete,
    // a second run would append the new PNG behind the old one and viewers would go on showing the
    // old picture.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** C minor, one bar; notes sounding at 55 and 60 show 51 to 63. */
struct NormalLine : ViewRig
{
    // The order in the table is not the order in time. Tests address the notes by index: 0 is the
    // one at 60, 1 the one at 55, 2 the one at 58.
    NormalLine()
    {
        setLine ({ note (1.0, 1.0, 60), note (2.5, 0.5, 55), note (0.0, 0.5, 58) });
    }

    /** A pixel in the middle of a row, at a beat. */
    juce::Point<int> at (double beat, int pitch) const { return pointAt (beat, pitch); }

    /** The colour of the note body's gradient a proportion of the way along it. */
    static juce::Colour noteColour (double proportion) { return noteStart.interpolatedWith (noteEnd, static_cast<float> (proportion)); }
};

// Text is tested by counting pixels in a box, not by sampling points, so the checks do not depend
// on the exact shape or place of a glyph. The right and bottom edges of the area are exclusive.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, std::function<bool (juce::Colour)> test)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                ++count;

    return count;
}
} // namespace

//==============================================================================
TEST (MelodyViewDrawing, DrawsTheGridTheKeyboardAndTheNotes)
{
    NormalLine rig;
    ASSERT_EQ (rig.view.getPitchRange().lowestPitch, 51);
    ASSERT_EQ (rig.view.getPitchRange().highestPitch, 63);
    const auto image = rig.render();
    saveIfAsked (image, "normal-line");
    // The snapshot is an argument, so it is taken before saveIfAsked can return early. Drawing at
    // a scale of 2 is therefore exercised in every run, with or without the output folder.
    saveIfAsked (rig.view.createComponentSnapshot (rig.view.getLocalBounds(), true, 2.0f), "normal-line-at-2x");

    // Rows: D (62) is in C minor, C# (61) is not.
    EXPECT_TRUE (colourNear (image, rig.at (3.5, 62), scaleRow));
    // Both row samples sit at beat 3.5 because the last note ends at 3.0, which leaves the row
    // colour bare there.
    EXPECT_TRUE (colourNear (image, rig.at (3.5, 61), otherRow));

    // Keyboard: a white and a black key, and the gap before the note area left clear.
    EXPECT_TRUE (colourNear (image, { 24, rig.at (0, 62).y }, whiteKey));
    EXPECT_TRUE (colourNear (image, { 10, rig.at (0, 61).y }, blackKey));
    // The keyboard checks end at x = 26 and the note area starts at 31. Alpha is tested here
    // because an unpainted pixel has no colour worth comparing.
    EXPECT_EQ (image.getPixelAt (29, rig.at (0, 62).y).getAlpha(), 0);

    // Labels on the C and G rows only.
    const auto g = rig.view.geometry();
    const auto labelBox = [&] (int pitch)
    { return juce::Rectangle<int> (3, static_cast<int> (g.pitchToY (pitch)) + 2, 23, static_cast<int> (g.rowHeight()) - 2); };
    // The threshold works on white keys only: their brightness is 1.0, so anything under 0.6 is
    // lettering. A black key, at about 0.31, would count as dark all over. 60, 55 and 62 are all
    // white keys.
    const auto dark = [] (juce::Colour c)
    { return c.getBrightness() < 0.6f; };
    EXPECT_GT (countPixels (image, labelBox (60), dark), 4) << "C3";
    EXPECT_GT (countPixels (image, labelBox (55), dark), 4) << "G2";
    EXPECT_EQ (countPixels (image, labelBox (62), dark), 0) << "D3 has no label";

    // The note body's gradient, and its shadow below it.
    EXPECT_TRUE (colourNear (image, rig.at (1.5, 60), NormalLine::noteColour (0.5), 3));
    // The gradient runs over the note's own length, from 1.0 to 2.0, so beat 1.9 is 0.9 of the
    // way. Green climbs from 150 to 194, giving 172 in the middle and about 190 here, far enough
    // apart for a tolerance of 3 to tell them.
    EXPECT_TRUE (colourNear (image, rig.at (1.9, 60), NormalLine::noteColour (0.9), 3));
    // Pitches rise upwards, so the top of row 59 is the lower edge of the note at 60. Row 59 is a
    // B, outside C minor: without a shadow it would be exactly otherRow, and the comparison would
    // fail.
    const int belowNote = static_cast<int> (g.pitchToY (59)) + 3;
    EXPECT_LT (image.getPixelAt (rig.at (1.5, 60).x, belowNote).getBrightness(), otherRow.getBrightness());
}

TEST (MelodyViewDrawing, DrawsRegionsOverTheNotesAndThePlayheadWrappedIntoTheLoop)
{
    NormalLine rig;
    // A note in the middle row, where the region's tint is strongest.
    rig.setLine ({ note (1.0, 1.0, 60), note (2.5, 0.5, 55), note (0.0, 0.5, 58), note (1.0, 1.0, 57) });
    ASSERT_EQ (rig.view.getPitchRange().lowestPitch, 51);
    rig.playhead = 6.25; // beat 2.25 of the loop
    // Beat 1.375 is the middle of the region from 1.25 to 1.5 and lies inside the note from 1.0 to
    // 2.0. With 51 to 63 on show, 57 is the seventh of 13 rows, so the view's middle crosses that
    // note.
    const auto onNoteUnderRegion = juce::Point<int> (rig.at (1.375, 57).x, rig.view.getHeight() / 2);
    const auto withoutRegions = rig.render();
    rig.model.addLockedRegion (3.0, 3.5);
    rig.model.addLockedRegion (1.25, 1.5);
    const auto image = rig.render();
    saveIfAsked (image, "locked-regions-and-playhead");

    // A region tints the note under it; drawn below the note, it would not show.
    const auto bare = withoutRegions.getPixelAt (onNoteUnderRegion.x, onNoteUnderRegion.y);
    const auto tinted = image.getPixelAt (onNoteUnderRegion.x, onNoteUnderRegion.y);
    // The lift is small, hence a plain comparison with the earlier render and no colour match. At
    // 0.375 of the note green is about 166; the region's 194 at an eighth of opacity raises it by
    // only 3 or so, which a tolerance would swallow.
    EXPECT_GT (tinted.getGreen(), bare.getGreen()) << tinted.toDisplayString (true) << " over " << bare.toDisplayString (true);

    // At the vertical middle the region gradient is at its strongest.
    const int middle = rig.view.getHeight() / 2;
    const int rowAtMiddle = rig.view.geometry().pitchAtY (static_cast<float> (middle));
    // The pitch classes 1, 4, 6, 9 and 11 are those outside C minor. Working the row out from the
    // geometry keeps the expected colour right if the view's height or the range changes.
    const auto rowColour = juce::Colour (rowAtMiddle % 12 == 1 || rowAtMiddle % 12 == 4 || rowAtMiddle % 12 == 6 || rowAtMiddle % 12 == 9 || rowAtMiddle % 12 == 11 ? otherRow : scaleRow);
    // Only x is taken from this point, so the pitch of 0, which is not on show, does not matter.
    const auto inRegion = juce::Point<int> (rig.at (3.25, 0).x, middle);
    EXPECT_TRUE (colourNear (image, inRegion, rowColour.overlaidWith (regionMiddle), 3));

    // 31 + 2.25 * 195.75 is 471.4, so the line is looked for at x = 471. No note or region covers
    // beat 2.25 in the middle row.
    const auto playheadX = static_cast<int> (31 + 2.25 * 195.75);
    EXPECT_TRUE (colourNear (image, { playheadX, middle }, playheadMid, 3));
    EXPECT_TRUE (colourNear (image, { playheadX, 0 }, playheadEdge, 3));

    // Pre-roll: a position just before the loop's start would, unwrapped, fall into
    // the keyboard.
    for (const auto& [preRoll, beatInLoop] : { std::pair { -0.5, 3.5 }, std::pair { -0.05, 3.95 } })
    {
        SCOPED_TRACE (preRoll);
        rig.playhead = preRoll;
        const auto shown = rig.render();
        // The playhead brightens from the edge towards the middle. Five pixels down it is already
        // a little lighter than at the top, so the tolerance is wider than above.
        EXPECT_TRUE (colourNear (shown, { static_cast<int> (31 + beatInLoop * 195.75), 5 }, playheadEdge, 8));

        // Unwrapped, -0.05 would put the line at 31 - 9.8, about x = 21, within the columns
        // scanned here. -0.5 would end up left of the view, where only the check above can notice
        // it. Row 62 has no label to disturb the scan.
        for (int x = 1; x < 27; ++x)
            EXPECT_TRUE (colourNear (shown, { x, rig.at (0, 62).y }, whiteKey)) << "nothing drawn in the keyboard";
    }
}

TEST (MelodyViewDrawing, MarksEveryOctaveOfAUserNoteInsideTheLoop)
{
    NormalLine rig;
    // Pitch class 2 (D) from beat 3 to 5, cut at the loop end; pitch class 3 from the loop end on.
    rig.model.setUserNotes ({ note (3.0, 2.0, 50, 127), note (4.0, 1.0, 51, 127) });
    // Of the rows 51 to 63 only 62 has pitch class 2, so it has to carry the band although the
    // user note itself, at 50, is below the visible range.
    const auto image = rig.render();
    saveIfAsked (image, "user-input-bands");

    // Bands use rows of (height - 2) / rows: sample well inside the band of 62.
    EXPECT_TRUE (colourNear (image, rig.at (3.5, 62), bandFill));
    EXPECT_TRUE (colourNear (image, rig.at (2.5, 62), scaleRow)) << "before the user note";
    EXPECT_TRUE (colourNear (image, rig.at (3.5, 51), scaleRow)) << "a user note at the loop end is not marked";
}

TEST (MelodyViewDrawing, VeilsTheSelectedNote)
{
    NormalLine rig;
    // The note starts on the grid at 1.0, so the snap that a click applies on release leaves it in
    // place and only the selection changes.
    ombrelune_test::click (rig.view, rig.at (1.5, 60));
    ASSERT_EQ (rig.view.getSelectedNote(), 0);
    const auto image = rig.render();

    EXPECT_TRUE (colourNear (image, rig.at (1.5, 60), NormalLine::noteColour (0.5).overlaidWith (veil), 3));
    EXPECT_TRUE (colourNear (image, rig.at (2.75, 55), NormalLine::noteColour (0.5), 3)) << "the other notes stay";
}

TEST (MelodyViewDrawing, FollowsTheKeyWithTheNotesAndTheScaleRows)
{
    ViewRig rig;
    rig.model.setScaleTransposition (7);
    rig.setLine ({ note (1.0, 1.0, 36), note (0.0, 0.5, 41) }); // sounding 43 and 48: 41 to 50
    // Two spare rows on each side of 43 to 48 give 41 to 50, which is ten rows. The view shows at
    // least 13, and widening to that number brings the lowest to 39, just as 55 to 60 becomes 51
    // to 63 in the normal line.
    ASSERT_EQ (rig.view.getPitchRange().lowestPitch, 39);
    auto image = rig.render();
    EXPECT_TRUE (colourNear (image, rig.pointAt (1.5, 43), NormalLine::noteColour (0.5), 3));
    // G minor: G# (44) is outside the scale.
    EXPECT_TRUE (colourNear (image, rig.pointAt (3.5, 44), otherRow));

    rig.model.setKey (8);
    // Pitches on show are the stored number plus the key, so 36 now sounds at 44 and not 43. No
    // tick runs in this test, so the refit is called directly.
    rig.view.fitPitchRange();
    image = rig.render();
    EXPECT_TRUE (colourNear (image, rig.pointAt (1.5, 44), NormalLine::noteColour (0.5), 3)) << "the note moves with the key";
    EXPECT_EQ (rig.model.notes[0].number, 36);
    // G# minor: G# is its root.
    EXPECT_TRUE (colourNear (image, rig.pointAt (3.5, 44), scaleRow));
}

TEST (MelodyViewDrawing, ShowsTheErrorInsteadOfTheLineFromTheNextTick)
{
    NormalLine rig;
    rig.model.errorMessage = "Service unavailable";
    const auto onNote = rig.at (1.5, 60);

    // The two halves of the error state change at different times: painting stops as soon as the
    // model has a message, while the label waits for the timer. Between them the view is empty,
    // which alpha 0 shows.
    EXPECT_EQ (rig.render().getPixelAt (onNote.x, onNote.y).getAlpha(), 0) << "nothing drawn before the tick";
    EXPECT_FALSE (rig.view.getMessageLabel().isVisible());

    rig.view.timerCallback();
    ASSERT_TRUE (rig.view.getMessageLabel().isVisible());
    EXPECT_EQ (rig.view.getMessageLabel().getText(), "Service unavailable");
    EXPECT_EQ (rig.view.getMessageLabel().getBounds(), rig.view.getLocalBounds());

    // The error is still up when the drag enters, so both states are active in this render.
    rig.view.fileDragEnter ({ "a.mid" }, 10, 10);
    const auto image = rig.render();
    saveIfAsked (image, "error-label");
    EXPECT_TRUE (colourNear (image, onNote, panel));
    const auto light = [] (juce::Colour c)
    { return c.getBrightness() > 0.5f; };
    const auto centreBand = rig.view.getLocalBounds().withSizeKeepingCentre (300, 20);
    EXPECT_GT (countPixels (image, centreBand, light), 20) << "the error text";
    // The drag has to end here, or the drop hint would still cover the note in the last check of
    // this test.
    rig.view.fileDragExit ({ "a.mid" });

    rig.model.errorMessage.clear();
    // Clearing the message is not enough to hide the label; that, too, happens on a tick.
    rig.view.timerCallback();
    EXPECT_FALSE (rig.view.getMessageLabel().isVisible());
    EXPECT_TRUE (colourNear (rig.render(), onNote, NormalLine::noteColour (0.5), 3));
}

TEST (MelodyViewDrawing, CoversEverythingWithTheHintWhileFilesAreDraggedOver)
{
    NormalLine rig;
    // Interest is declared whatever the extension. Sorting out the usable files is left to the
    // drop.
    EXPECT_TRUE (rig.view.isInterestedInFileDrag ({ "notes.txt" }));
    rig.view.fileDragEnter ({ "a.mid" }, 100, 100);
    rig.view.fileDragMove ({ "a.mid" }, 120, 100);
    ASSERT_TRUE (rig.view.isFileDragOver());
    const auto image = rig.render();
    saveIfAsked (image, "drop-hint");

    EXPECT_TRUE (colourNear (image, rig.at (1.5, 60), panel));
    EXPECT_TRUE (colourNear (image, { 10, 10 }, panel));
    const auto light = [] (juce::Colour c)
    { return c.getBrightness() > 0.5f; };
    // The panel's brightness is about 0.13, so pixels above 0.5 in a band one line of text high
    // can only be the hint's lettering.
    const auto textHeight = static_cast<int> (PianoRollPainter::messageFontHeight);
    EXPECT_GT (countPixels (image, rig.view.getLocalBounds().withSizeKeepingCentre (400, textHeight), light), 20);

    rig.view.fileDragExit ({ "a.mid" });
    EXPECT_FALSE (rig.view.isFileDragOver());
    EXPECT_TRUE (colourNear (rig.render(), rig.at (1.5, 60), NormalLine::noteColour (0.5), 3));
}

TEST (MelodyViewDrawing, ShowsTheNotesOfADroppedMidiFileAsBands)
{
    NormalLine rig;
    // The temporary files are deleted when these objects go out of scope, so they must live until
    // the drop has been read. The references below point into them.
    const juce::TemporaryFile textFile (".txt");
    const juce::TemporaryFile midiFile (".mid");
    const auto& text = textFile.getFile();
    const auto& midi = midiFile.getFile();
    ASSERT_TRUE (text.replaceWithText ("not a MIDI file"));
    // With 480 ticks to the quarter, on at 480 and off at 960 make a note at beat 1 that is one
    // beat long. Both divide exactly, so the checks below can compare doubles for equality.
    const auto bytes = ombrelune_test::midiFileBytes ({ ombrelune_test::noteEvents (62, 480, 960) }, 480);
    ASSERT_TRUE (midi.replaceWithData (bytes.getData(), bytes.getSize()));

    // The text file comes first on purpose: the drop has to pass over it and still reach the MIDI
    // file.
    rig.view.fileDragEnter ({ text.getFullPathName(), midi.getFullPathName() }, 100, 100);
    rig.view.filesDropped ({ text.getFullPathName(), midi.getFullPathName() }, 100, 100);
    // No fileDragExit is sent after a drop, so filesDropped has to end the drag state itself.
    EXPECT_FALSE (rig.view.isFileDragOver());

    ASSERT_EQ (rig.model.getNumUserNotes(), 1);
    const auto userNote = rig.model.userNotes.front();
    EXPECT_EQ (userNote.pos, 1.0);
    EXPECT_EQ (userNote.len, 1.0);
    EXPECT_EQ (userNote.number, 62);

    const auto image = rig.render();
    EXPECT_TRUE (colourNear (image, rig.at (1.5, 62), bandFill));
    EXPECT_FALSE (rig.view.getClearButtonBounds().isEmpty());
}

TEST (MelodyViewDrawing, DrawsTheClearButtonWhileThereAreUserNotes)
{
    NormalLine rig;
    const auto area = PianoRollPainter::clearButtonArea (rig.view.getWidth(), rig.view.getHeight());
    // Five pixels in from the left at half height is past the ring at the edge and short of the
    // cross in the centre, so the sample sees the fill alone.
    const juce::Point<int> inFill { static_cast<int> (area.getX()) + 5, static_cast<int> (area.getCentreY()) };
    // Sampled before any user note exists. The band added below is in row 62 and ends at beat 1,
    // far from the button, so this stays the right background for both fills.
    const auto background = rig.render().getPixelAt (inFill.x, inFill.y);
    EXPECT_TRUE (rig.view.getClearButtonBounds().isEmpty());

    rig.model.setUserNotes ({ note (0.0, 1.0, 62, 127) });
    auto image = rig.render();
    EXPECT_EQ (rig.view.getClearButtonBounds(), area);
    EXPECT_TRUE (colourNear (image, inFill, background.overlaidWith (clearFill)));
    const auto cross = area.getCentre().toInt();
    EXPECT_GT (image.getPixelAt (cross.x, cross.y).getBrightness(), 0.5f);

    const auto centre = area.getCentre().toInt();
    rig.view.mouseMove (ombrelune_test::mouseEvent (rig.view, centre, {}, centre));
    image = rig.render();
    saveIfAsked (image, "clear-button-hovered");
    EXPECT_TRUE (colourNear (image, inFill, background.overlaidWith (clearHover)));
    // The leftmost column at half height is on the ring. In a grey ring red and blue would be
    // about equal, so a lead of 60 for red shows the hover colour.
    const auto ring = image.getPixelAt (static_cast<int> (area.getX()), static_cast<int> (area.getCentreY()));
    EXPECT_GT (ring.getRed(), ring.getBlue() + 60) << "the hovered ring is orange";
}

TEST (MelodyViewDrawing, WithoutALoopDrawsOnlyTheGridAndTheKeyboard)
{
    NormalLine rig;
    rig.model.addLockedRegion (1.0, 2.0);
    rig.model.setUserNotes ({ note (0.0, 4.0, 62, 127) });
    rig.playhead = 1.5;
    // The points are worked out while the loop still has a length, because they turn beats into
    // pixels. Row 60 at beat 1.5 lies in the note, in the region and under the playhead at once,
    // so one bare pixel rules out all three.
    const auto onNote = rig.at (1.5, 60);
    const auto inBand = rig.at (0.5, 62);
    rig.model.setBars (0);
    rig.view.timerCallback();
    const auto image = rig.render();
    saveIfAsked (image, "zero-bars");

    EXPECT_TRUE (colourNear (image, onNote, scaleRow)) << "no note, region or playhead";
    EXPECT_TRUE (colourNear (image, inBand, scaleRow)) << "no band";
    EXPECT_TRUE (colourNear (image, { 10, rig.at (0, 61).y }, blackKey));
    EXPECT_TRUE (rig.view.getClearButtonBounds().isEmpty());
}

//==============================================================================
TEST (MelodyViewDrawing, RedrawsTheCachedLayersOnlyWhenWhatTheyShowChanges)
{
    NormalLine rig;
    rig.render();
    ASSERT_EQ (rig.view.getLayerRedrawCount(), 1);
    ASSERT_EQ (rig.view.getBackgroundRedrawCount(), 1);

    // Counts of redraws after each step: the line (notes, regions) and the background
    // (grid, keyboard, bands) under it.
    const auto expectRedraws = [&] (int line, int background, const char* after)
    {
        // A tick and then a render, the order in which a change reaches the screen. The counts
        // passed in are totals since the view was made, not differences, so each step builds on
        // the one before and the order of the steps matters.
        rig.view.timerCallback();
        rig.render();
        EXPECT_EQ (rig.view.getLayerRedrawCount(), line) << after;
        EXPECT_EQ (rig.view.getBackgroundRedrawCount(), background) << after;
    };

    rig.playhead = 2.75;
    expectRedraws (1, 1, "an idle tick with the playhead moved");
    expectRedraws (1, 1, "another idle tick");
    // Works only because the note starts on the grid: a click that snapped it would change the
    // line and rightly cause a redraw.
    ombrelune_test::click (rig.view, rig.at (1.5, 60));
    expectRedraws (1, 1, "a selection (drawn over the layers)");
    rig.view.mouseMove (ombrelune_test::mouseEvent (rig.view, { 5, 5 }, {}, { 5, 5 }));
    expectRedraws (1, 1, "a mouse move");

    // Only the length changes, from 0.5 to 0.75. Pitch and count stay, so the range does too and
    // the background can be kept.
    rig.model.setNote (1, note (2.5, 0.75, 55));
    expectRedraws (2, 1, "a note's length");
    rig.model.addLockedRegion (0.0, 0.25);
    expectRedraws (3, 1, "a region");
    // From here on both counts rise together: the line lies over the background, and in these
    // steps a new background comes with a new line layer.
    rig.model.setScaleTransposition (2);
    expectRedraws (4, 2, "the key (and with it the scale rows)");
    rig.model.setUserNotes ({ note (0.0, 1.0, 62, 127) });
    expectRedraws (5, 3, "user-input notes");
    rig.model.setModeKeepingNotes (0);
    expectRedraws (6, 4, "the mode");
    rig.model.notes[0].number = 61; // the same count, so the refit is called for
    rig.view.fitPitchRange();
    expectRedraws (7, 5, "a note's pitch and the refit");
    rig.view.setSize (700, 200);
    expectRedraws (8, 6, "the size");
    expectRedraws (8, 6, "an idle tick again");
}

TEST (MelodyViewDrawing, EachViewRefitsWhenItsOwnNoteCountChanges)
{
    NormalLine first;
    ViewRig second;
    // Five notes against the first view's three. If the last seen count were shared between views,
    // it would flip between 3 and 5 with the alternating ticks below and each tick would refit.
    second.setLine ({ note (0.0, 1.0, 40), note (1.0, 1.0, 41), note (2.0, 1.0, 42), note (3.0, 1.0, 43), note (3.5, 0.5, 44) });
    first.view.timerCallback();
    second.view.timerCallback();
    const auto range = first.view.getPitchRange();

    // The count stays: ticks of either window do not refit the first one.
    first.model.notes[0].number = 90;

    for (int i = 0; i < 3; ++i)
    {
        first.view.timerCallback();
        second.view.timerCallback();
    }

    EXPECT_EQ (first.view.getPitchRange(), range);

    // The fourth note changes the count, so this tick refits. It also picks up the 90 set earlier,
    // and two spare rows above it make 92.
    first.model.addNote (note (3.0, 0.5, 60));
    first.view.timerCallback();
    EXPECT_EQ (first.view.getPitchRange().highestPitch, 92);
}

TEST (MelodyViewDrawing, WritesWithTheInterfaceTypefaceOrLogsTheFallback)
{
    {
        // The log is caught from before the view exists, since the typeface is loaded while the
        // view is being built. The inner scope ends this capture before the second one starts.
        CapturedLog log;
        ViewRig rig;
        EXPECT_EQ (rig.view.getMessageLabel().getFont().getTypefaceName(), "Montserrat");
        EXPECT_FLOAT_EQ (rig.view.getMessageLabel().getFont().getHeight(), PianoRollPainter::messageFontHeight);
        EXPECT_TRUE (log.lines.isEmpty());
    }

    // Must stand before the rig, whose construction looks for the typeface, and stays in force
    // until the rig is gone because locals are destroyed in reverse order.
    const HouseTypeface::ScopedUnavailable noTypeface;
    CapturedLog log;
    ViewRig rig;
    EXPECT_EQ (rig.view.getMessageLabel().getFont().getTypefaceName(), juce::Font().getTypefaceName());
    // Comparing the whole list also proves that the warning is logged once and that nothing else
    // is.
    EXPECT_EQ (log.lines, juce::StringArray ("MelodyView WARNING: Could not load Montserrat-Medium.ttf from BinaryData. Using default font."));
}
