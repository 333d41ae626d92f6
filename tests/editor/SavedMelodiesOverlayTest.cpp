// The library browser in the window: its order, its sorting by each column, the
// choice of a row, the zone that closes it, and how it looks.

#include "LibraryWindowFixture.h"

#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::isNear;
using ombrelune_test::libraryEntry;
using ombrelune_test::LibraryWindowTest;
using ombrelune_test::pumpUntil;
using Table = SavedMelodiesOverlay::MelodyTableListBoxModel;

// The tests act on the real editor and reach into its overlay, table model and melody model, so
// the path from a click to the recalled melody is the one the window uses.
class SavedMelodiesOverlayTest : public LibraryWindowTest
{
protected:
    /** A window on a library of these entries, with the browser open. */
    Editor& openBrowserOn (const juce::Array<Melody>& entries)
    {
        // The library is written before the window opens, so that the entries are there when the
        // window comes to read them.
        writeLibrary (entries);
        auto& editor = *openWindow().editor;
        editor.libraryButtonClicked();
        return editor;
    }

    /** The names of the rows, top to bottom, as the Name column shows them. */
    static juce::StringArray rowNames (Editor& editor)
    {
        juce::StringArray names;
        auto& table = editor.libraryOverlay->tableModel;

        // A row number is a position in the sorted view. libraryIndexAt turns it into an index in
        // the library, whose own order the sorting leaves alone, and displayFields then takes the
        // short name out of the stored one: "Beta G Minor 01 / Feb / 24" shows as "Beta".
        for (int row = 0; row < table.getNumRows(); ++row)
            names.add (Table::displayFields (editor.savedMelodies->getReference (table.libraryIndexAt (row))).name);

        return names;
    }

    /** Presses and releases the mouse on a row of the table, as a click does. */
    static void clickRow (Editor& editor, int row)
    {
        auto& table = editor.libraryOverlay->table;
        auto* rowComponent = table.getComponentForRowNumber (row);
        // A list box has components only for rows in view, so a row scrolled away gives null. The
        // assertion leaves this helper alone, and the calling test goes on to its own checks.
        ASSERT_NE (rowComponent, nullptr);
        const juce::Point<float> where (20.0f, 10.0f);
        rowComponent->mouseDown (ombrelune_test::mouseEvent (*rowComponent, where, where));
        rowComponent->mouseUp (ombrelune_test::mouseEvent (*rowComponent, where, where));
    }
};

// The entries are chosen so that wrong orders show. Names compared by character code would put
// "alpha" after the capitals, bar counts compared as text would put 10 before 2, and the months in
// the names (Feb, Jan, Mar) disagree with the order of saving.
juce::Array<Melody> threeEntries()
{
    // File order (the order of saving): beta, alpha, GAMMA.
    return { libraryEntry ("Beta G Minor 01 / Feb / 24", 1000, 0, 10),
             libraryEntry ("alpha C# Major 03 / Jan / 24", 2000, 10, 1),
             libraryEntry ("GAMMA A PhrDom 02 / Mar / 24", 3000, 20, 2) };
}
} // namespace

TEST_F (SavedMelodiesOverlayTest, OpensNewestFirstAndSortsByEachColumnNamesIgnoringCase)
{
    auto& editor = openBrowserOn (threeEntries());
    auto& overlay = *editor.libraryOverlay;
    ASSERT_TRUE (overlay.isVisible());
    EXPECT_EQ (rowNames (editor), juce::StringArray ("GAMMA", "alpha", "Beta"));

    struct Case
    {
        int column;
        bool forwards;
        juce::StringArray expected;
    };

    // clang-format off
    const Case cases[] = {
        { Table::nameColumn,  true,  { "alpha", "Beta", "GAMMA" } },
        { Table::nameColumn,  false, { "GAMMA", "Beta", "alpha" } },
        { Table::scaleColumn, true,  { "GAMMA", "alpha", "Beta" } }, // A PhrDom, C# Major, G Minor
        { Table::scaleColumn, false, { "Beta", "alpha", "GAMMA" } },
        { Table::barsColumn,  true,  { "alpha", "GAMMA", "Beta" } }, // 1, 2, 10: as numbers
        { Table::barsColumn,  false, { "Beta", "GAMMA", "alpha" } },
        { Table::dateColumn,  true,  { "Beta", "alpha", "GAMMA" } }, // the order of saving
        { Table::dateColumn,  false, { "GAMMA", "alpha", "Beta" } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.column) + (c.forwards ? " forwards" : " backwards"));
        overlay.table.getHeader().setSortColumnId (c.column, c.forwards);
        // The table header reports a new sort column through a later message, not inside the call,
        // so the messages have to run before the rows are read.
        ASSERT_TRUE (pumpUntil ([&overlay, &c]
                                { return overlay.tableModel.sortColumn == c.column && overlay.tableModel.sortForwards == c.forwards; }));
        EXPECT_EQ (rowNames (editor), c.expected);
    }
}

TEST_F (SavedMelodiesOverlayTest, ChoosingARowRecallsItAndClosesEvenWhenItWasChosenBefore)
{
    auto& editor = openBrowserOn (threeEntries());
    auto& overlay = *editor.libraryOverlay;
    auto& model = *editor.melodyModel;

    // The second round clicks the row that the first one chose.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        clickRow (editor, 1); // alpha, newest first
        EXPECT_EQ (model.getMelodyName(), "alpha C# Major 03 / Jan / 24");
        EXPECT_EQ (model.notes[0].number, 10);
        EXPECT_FALSE (overlay.isVisible());
        // A list box reports a change of selection only when there is one. A row left selected
        // would therefore give no such report when it is clicked again.
        EXPECT_EQ (overlay.table.getNumSelectedRows(), 0);

        // Something else on screen, then the same row again.
        editor.browseLibrary (1);
        // Makes sure that browsing really moved to another melody; otherwise the next round would
        // find the expected name without any recall.
        ASSERT_NE (model.getMelodyName(), "alpha C# Major 03 / Jan / 24");
        editor.libraryButtonClicked();
        ASSERT_TRUE (overlay.isVisible());
    }
}

TEST_F (SavedMelodiesOverlayTest, APressBesideTheTableClosesItAndOneJustBelowDoesNot)
{
    auto& editor = openBrowserOn (threeEntries());
    auto& overlay = *editor.libraryOverlay;
    const auto table = overlay.table.getBounds();
    // The presses are placed relative to these bounds, so the bottom edge is at 86 + 393 = 479. A
    // press at 489 keeps the browser open and one at 504 closes it.
    ASSERT_EQ (table, juce::Rectangle<int> (153, 86, 506, 393));

    struct Press
    {
        const char* where;
        juce::Point<int> position;
        bool closes;
    };

    const Press presses[] = {
        { "10 px below the table", { table.getCentreX(), table.getBottom() + 10 }, false },
        { "25 px below the table", { table.getCentreX(), table.getBottom() + 25 }, true },
        { "left of the table", { table.getX() - 5, table.getCentreY() }, true },
        { "above the table", { table.getCentreX(), table.getY() - 5 }, true },
    };

    for (const auto& press : presses)
    {
        SCOPED_TRACE (press.where);
        // The browser is already open at the first press, so the button has to leave an open
        // browser open and not toggle it. After a press that closed it, this opens it again.
        editor.libraryButtonClicked();
        const auto at = press.position.toFloat();
        overlay.mouseDown (ombrelune_test::mouseEvent (overlay, at, at));
        EXPECT_EQ (overlay.isVisible(), ! press.closes);
    }
}

// The two added entries, one without a name and one with a name too long for its column, are the
// newest and so take the top rows: the long name is row 0 and the empty one row 1.
TEST_F (SavedMelodiesOverlayTest, ShowsADimmedVeilAnOrangeFramedPanelAndStripedRows)
{
    auto entries = threeEntries();
    entries.add (libraryEntry ("", 4000));
    entries.add (libraryEntry ("A name much too long to fit into the name column at all", 5000));
    auto& editor = openBrowserOn (entries);
    auto& overlay = *editor.libraryOverlay;
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds());
    juce::PNGImageFormat png;
    // The picture is for looking at and decides nothing: if the file cannot be opened, the test
    // goes on with the image in memory.
    juce::FileOutputStream out (juce::File (OMBRELUNE_WIDGET_SHEET).getSiblingFile ("library-browser.png"));

    if (out.openedOk())
    {
        // A juce::FileOutputStream opens an existing file at its end, so without going back and
        // truncating, the new picture would be appended to the old one.
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (image, out);
    }

    const auto table = overlay.table.getBounds();
    const auto header = overlay.table.getHeader().getHeight();
    // Rows are 30 px high and start under the header. The bounds of the table serve directly as
    // positions in the snapshot, which holds as long as its parent begins at the editor's top left
    // corner.
    const auto rowTop = [&] (int row)
    { return table.getY() + header + 30 * row; };

    // clang-format off
    struct Sample { const char* what; juce::Point<int> at; juce::Colour colour; };
    // The frame's orange runs from left to right, and the sample below the table, taken at the
    // middle, is the mean of the two sides: green 0x96 and 0xc2 give 0xac. getRight() is already
    // the first column outside the table.
    const Sample samples[] = {
        { "frame, left",          { table.getX() - 1, table.getCentreY() },        juce::Colour (0xfffb960b) },
        { "frame, right",         { table.getRight(), table.getCentreY() },        juce::Colour (0xffffc20f) },
        { "frame, below",         { table.getCentreX(), table.getBottom() + 8 },   juce::Colour (0xfffdac0d) },
        { "panel under the rows", { table.getCentreX(), table.getBottom() + 4 },   juce::Colour (0xff262626) },
        { "header",               { table.getX() + 3, table.getY() + 14 },         juce::Colour (0xff2d2d2d) },
        { "even row",             { table.getX() + 20, rowTop (0) + 3 },           juce::Colour (0xff262626) },
        { "odd row",              { table.getX() + 20, rowTop (1) + 3 },           juce::Colour (0xff2a2a2a) },
        { "border beside a row",  { table.getX() + 4, rowTop (1) + 3 },            juce::Colour (0xff262626) },
    };
    // clang-format on

    for (const auto& sample : samples)
        EXPECT_TRUE (isNear (image.getPixelAt (sample.at.x, sample.at.y), sample.colour, 8)) << sample.what;
}

TEST_F (SavedMelodiesOverlayTest, WhileItShowsEscapeLeavesTheLockedRegionsAlone)
{
    auto& editor = openBrowserOn (threeEntries());
    auto& model = *editor.melodyModel;
    model.addLockedRegion (0.0, 1.0);
    const juce::KeyPress escape (juce::KeyPress::escapeKey);

    // The window is covered: the regions it would clear cannot be seen, and a
    // clearing cannot be undone.
    ASSERT_TRUE (editor.libraryOverlay->isVisible());
    // The same key is pressed twice and only the overlay's visibility differs. False means that
    // the editor did not use the key; once the overlay is hidden, it returns true and clears the
    // regions.
    EXPECT_FALSE (editor.keyPressed (escape));
    EXPECT_EQ (model.getLockedRegions().size(), 1u);

    editor.libraryOverlay->setVisible (false);
    EXPECT_TRUE (editor.keyPressed (escape));
    EXPECT_TRUE (model.getLockedRegions().empty());
}
