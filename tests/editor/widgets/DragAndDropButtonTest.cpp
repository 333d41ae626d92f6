// The DRAG / TO DAW button: the export of a press and drag, its file, its folder,
// and its look.

#include "editor/widgets/DragAndDropButton.h"
#include "editor/MidiExport.h"
#include "model/MelodyModel.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using ombrelune_test::mouseEvent;

// The local time 2026-12-18 03:45:10 (months count from 0).
const juce::Time exportTime (2026, 11, 18, 3, 45, 10, 0, true);
// juce::Time counts months from 0, so the month 11 of exportTime appears as 12 in the name.
// Because the clock stands still, two exports in one test get the same name.
const juce::String exportName ("Ombrelune 2026-12-18 03-45-10.mid");

// Gives an empty block when the file cannot be read, since the result of the load is dropped. Two
// unreadable files would therefore compare equal, so the tests check a size as well.
juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

class DragAndDropButtonTest : public ::testing::Test
{
public:
    DragAndDropButtonTest()
    {
        button.setSize (96, 97);
        // A fixed clock makes the file's name predictable, which exportedFile() relies on.
        button.clock = []
        { return exportTime; };
        // Records the files instead of starting a drag on the desktop, so the tests run without a
        // window or a drop target.
        button.startExternalDrag = [this] (const juce::StringArray& files)
        { drags.push_back (files); };

        // The example line: pitch 43 from beat 0 for 0.9 beat at 120 beats a minute.
        model.setBpm (120.0);
        // Set before the note, though the order does not matter: the note holds 36 and the export
        // adds the 7, which makes the 43 named above.
        model.scaleTransposition = 7;
        addNote ({ 0.0, 0.9, 36, 127 });
    }

    // Appends at the current count without checking for room in the table, so a caller must stay
    // within its size.
    void addNote (const Note& note) { model.notes[static_cast<size_t> (model.numNotes++)] = note; }

    void press() { button.mouseDown (mouseEvent (button, start, start)); }

    // The offset counts from the press, not from the previous drag: dragTo 30 after dragTo 5 is a
    // distance of 30, not 35.
    void dragTo (juce::Point<float> offset) { button.mouseDrag (mouseEvent (button, start + offset, start)); }

    // Leaves the button pressed, so a dragTo that follows still belongs to the same press.
    void pressAndDrag (float distance)
    {
        press();
        dragTo ({ distance, 0.0f });
    }

    // Works out the path without creating anything, and independently of MidiExport, so that the
    // tests also pin down the folder's name with the effective user id in it.
    juce::File folder() const { return temporary.getFolder().getChildFile ("Ombrelune-" + juce::String (::geteuid())); }
    juce::File exportedFile() const { return folder().getChildFile (exportName); }

    ScopedTemporaryFolder temporary;
    MelodyModel model;
    // Works on the model through a pointer, so the model is declared first and outlives it. Later
    // changes to the model show up in the next export.
    DragAndDropButton button { "DRAG TO DAW", &model };
    // One entry for each drag started, holding the list of files handed over.
    std::vector<juce::StringArray> drags;
    const juce::Point<float> start { 40.0f, 40.0f };
};

TEST_F (DragAndDropButtonTest, DragWritesTheLineByteForByteAndDragsThatFile)
{
    pressAndDrag (5.0f);

    ASSERT_EQ (drags.size(), 1u);
    EXPECT_EQ (drags[0], juce::StringArray (exportedFile().getFullPathName()));

    const auto golden = contentOf (juce::File (OMBRELUNE_EDITOR_FIXTURES).getChildFile ("drag-export-example.mid"));
    // Checked before the comparison because a missing fixture would load as an empty block.
    ASSERT_EQ (golden.getSize(), 75u);
    EXPECT_EQ (contentOf (exportedFile()), golden);
}

TEST_F (DragAndDropButtonTest, ExportNeedsFivePixelsAndHappensOncePerPress)
{
    struct GestureCase
    {
        std::string name;
        // Receives the fixture, so a case can press, drag, release or change the model.
        std::function<void (DragAndDropButtonTest&)> gesture;
        size_t expectedDrags;
    };

    // The threshold is 5 pixels of straight distance: an offset of (3, 4) gives the root of 9 +
    // 16, which is 5, and exports, while 4.4 rounds down to 4 and does not. Most cases end without
    // a release, so a new mouseDown alone has to allow the next export.
    const std::vector<GestureCase> cases {
        { "4 px", [] (DragAndDropButtonTest& t)
          { t.pressAndDrag (4.0f); },
          0 },
        { "4.4 px rounds to 4", [] (DragAndDropButtonTest& t)
          { t.pressAndDrag (4.4f); },
          0 },
        { "5 px", [] (DragAndDropButtonTest& t)
          { t.pressAndDrag (5.0f); },
          1 },
        { "5 px diagonally", [] (DragAndDropButtonTest& t)
          { t.press(); t.dragTo ({ 3.0f, 4.0f }); },
          1 },
        { "dragging on in the same press", [] (DragAndDropButtonTest& t)
          { t.pressAndDrag (5.0f); t.dragTo ({ 30.0f, 0.0f }); t.dragTo ({ 60.0f, 9.0f }); },
          1 },
        { "a second press", [] (DragAndDropButtonTest& t)
          { t.pressAndDrag (6.0f); t.button.mouseUp (mouseEvent (t.button, t.start, t.start)); t.pressAndDrag (6.0f); },
          2 },
        { "no notes", [] (DragAndDropButtonTest& t)
          { t.model.numNotes = 0; t.pressAndDrag (20.0f); },
          0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        drags.clear();
        folder().deleteRecursively();
        // Brings back the example note after a case that set the count to 0. The note itself is
        // still in slot 0, as only the count was changed.
        model.numNotes = 1;

        c.gesture (*this);

        EXPECT_EQ (drags.size(), c.expectedDrags);
        // The file must exist exactly when a drag was started. The second press writes to the same
        // path again, so two drags still leave one file.
        EXPECT_EQ (exportedFile().existsAsFile(), c.expectedDrags > 0);
    }
}

TEST_F (DragAndDropButtonTest, ASecondExportInTheSameSecondHoldsOnlyItsOwnBytes)
{
    // Starts at 1 because slot 0 holds the example note. This makes 40 notes in all, the last at
    // beat 9.75, so the first file is much longer than the second.
    for (int i = 1; i < 40; ++i)
        addNote ({ i * 0.25, 0.2, 36 + i % 12, 100 });

    pressAndDrag (5.0f);
    // Read now, since the second export takes over the same path.
    const auto first = contentOf (exportedFile());

    model.numNotes = 1;
    pressAndDrag (5.0f);

    ASSERT_EQ (drags.size(), 2u);
    EXPECT_LT (contentOf (exportedFile()).getSize(), first.getSize());
    // A tail left over from the longer first file would make this differ. The name is passed
    // without its ".mid" ending.
    EXPECT_EQ (contentOf (exportedFile()), MidiExport::createFileData (model, exportName.upToLastOccurrenceOf (".", false, false)));
    // Counts everything in the folder, so a helper file left behind by either export would fail
    // here.
    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (DragAndDropButtonTest, ALinkAtTheFilesPathIsReplacedNotFollowed)
{
    const auto victim = temporary.getFolder().getChildFile ("victim");
    victim.replaceWithText ("keep me");
    // The call also makes the folder, which has to exist before a link can be put into it.
    ASSERT_NE (MidiExport::exportFolder(), juce::File());
    ASSERT_EQ (::symlink (victim.getFullPathName().toRawUTF8(), exportedFile().getFullPathName().toRawUTF8()), 0);

    pressAndDrag (5.0f);

    EXPECT_EQ (drags.size(), 1u);
    // Writing through the link would have replaced this text with MIDI data.
    EXPECT_EQ (victim.loadFileAsString(), "keep me");
    EXPECT_FALSE (exportedFile().isSymbolicLink());
    EXPECT_EQ (contentOf (exportedFile()).getSize(), 75u);
}

TEST_F (DragAndDropButtonTest, TheFolderIsThisUsersOwnOrNothingIsWritten)
{
    const auto outside = temporary.getFolder().getChildFile ("elsewhere");

    struct FolderCase
    {
        std::string name;
        // Called with a path where nothing exists yet, and puts there what the export is to find.
        std::function<void (const juce::File& folder)> prepare;
        bool exports;
    };

    // A folder of this user's with mode 0755 is accepted but must be narrowed to 0700. A plain
    // file or a link at the path refuses the export, even though the link leads to a folder this
    // user owns.
    std::vector<FolderCase> cases {
        { "missing: made", [] (const juce::File&) {}, true },
        { "this user's, open to others: closed", [] (const juce::File& f)
          { f.createDirectory(); ::chmod (f.getFullPathName().toRawUTF8(), 0755); },
          true },
        { "a file in its place", [] (const juce::File& f)
          { f.replaceWithText ("x"); },
          false },
        { "a link to a folder", [outside] (const juce::File& f)
          { outside.createDirectory(); ::symlink (outside.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()); },
          false },
    };

    // Only root can give a folder to another user.
    if (::geteuid() == 0)
        cases.push_back ({ "another user's folder", [] (const juce::File& f)
                           { f.createDirectory(); ASSERT_EQ (::chown (f.getFullPathName().toRawUTF8(), 12345, 12345), 0); },
                           false });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        drags.clear();
        ::unlink (folder().getFullPathName().toRawUTF8());
        // The unlink before this removes a file or a link left by the previous case. It fails on a
        // real folder, which is left for this call to clear.
        folder().deleteRecursively();
        outside.deleteRecursively();
        c.prepare (folder());

        pressAndDrag (5.0f);

        EXPECT_EQ (drags.size(), c.exports ? 1u : 0u);
        EXPECT_EQ (exportedFile().existsAsFile(), c.exports);
        // In the link case this folder exists and must stay empty. In the others it does not
        // exist, which also counts as 0.
        EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

        struct stat info
        {
        };

        if (c.exports)
        {
            // lstat describes the entry itself, where stat would follow a link and report on its
            // target.
            ASSERT_EQ (::lstat (folder().getFullPathName().toRawUTF8(), &info), 0);
            // The mask drops the file type bits and keeps the permissions, so 0755 would show here
            // if the folder had not been closed.
            EXPECT_EQ (info.st_mode & 0777, 0700u);
        }
    }
}

TEST_F (DragAndDropButtonTest, WithoutAUsableTemporaryFolderNoDragStarts)
{
    ::setenv ("TMPDIR", temporary.getFolder().getChildFile ("missing").getFullPathName().toRawUTF8(), 1);

    pressAndDrag (5.0f);

    EXPECT_TRUE (drags.empty());
    // The missing folder must not be created on the way either.
    EXPECT_EQ (temporary.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

/** Files this process writes may grow to `bytes` while the object lives; writing
    past that fails (EFBIG) instead of raising SIGXFSZ. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        // Ignored before the limit is lowered, because the default action of SIGXFSZ ends the
        // process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        ::getrlimit (RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit changes. The hard one stays as it was, so the destructor may raise
        // the soft limit again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &limited);
    }

    // Undoes the constructor in reverse, so the signal is still ignored for as long as the low
    // limit applies.
    ~ScopedFileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (DragAndDropButtonTest, AFileThatCannotBeWrittenWholeIsRemovedAndNotDragged)
{
    // Makes the folder first, so that the file size is the only thing left to fail.
    ASSERT_NE (MidiExport::exportFolder(), juce::File());

    {
        // 40 bytes cut the 75 byte export short. The limit covers the whole process, so the block
        // ends it before the expectations, which may write output of their own.
        const ScopedFileSizeLimit limit (40);
        pressAndDrag (5.0f);
    }

    EXPECT_TRUE (drags.empty());
    EXPECT_EQ (folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

//==============================================================================
const juce::Colour backdrop { 0xff202020 };

/** The button's snapshot over an opaque backdrop, as the window shows it. */
juce::Image renderOverBackdrop (DragAndDropButton& button)
{
    // The snapshot has transparent parts. Drawing it on an opaque image makes each pixel read
    // later a finished, blended colour.
    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds());
    juce::Image image (juce::Image::RGB, snapshot.getWidth(), snapshot.getHeight(), false);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    g.drawImageAt (snapshot, 0, 0);
    return image;
}

int redOverBlue (juce::Colour c) { return static_cast<int> (c.getRed()) - static_cast<int> (c.getBlue()); }

/** How far red exceeds blue at most along a short column of pixels that the
    ring crosses: about 0 for grey, far above it for the orange gradient. */
int ringWarmth (const juce::Image& image, int x, int yFrom, int yTo)
{
    // Starts below any possible difference, so a column where blue exceeds red still reports its
    // true, negative maximum.
    auto warmth = std::numeric_limits<int>::min();

    for (int y = yFrom; y <= yTo; ++y)
        warmth = std::max (warmth, redOverBlue (image.getPixelAt (x, y)));

    return warmth;
}

// On a dark backdrop the brightest pixel lies in the core of a stroke, not on its softened edge.
// An area that is empty or wholly black gives transparent black.
juce::Colour brightestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best = juce::Colours::transparentBlack;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > best.getPerceivedBrightness())
                best = image.getPixelAt (x, y);

    return best;
}

// Each channel is held to the same level, so a tinted colour fails even if its brightness fits.
// With 0xb0 and 0x14, each must lie from 156 to 196.
bool isGreyNear (juce::Colour c, int level, int tolerance)
{
    return std::abs (c.getRed() - level) <= tolerance && std::abs (c.getGreen() - level) <= tolerance && std::abs (c.getBlue() - level) <= tolerance;
}

TEST_F (DragAndDropButtonTest, PaintsRingVeilTextAndIconByState)
{
    button.loadAssets();

    const auto snapshot = [this] (bool over, bool down)
    {
        // Only the two flags are set. Painting derives drawState from them, which is why it is
        // checked after each snapshot.
        button.isOver = over;
        button.isDown = down;
        return renderOverBackdrop (button);
    };

    const auto idle = snapshot (false, false);
    EXPECT_EQ (button.drawState, 0);
    const auto hovered = snapshot (true, false);
    EXPECT_EQ (button.drawState, 1);
    const auto pressed = snapshot (true, true);
    EXPECT_EQ (button.drawState, 2);

    // The ring is fitted into the picture square, 0.8 of the width, and crosses
    // the middle column at the square's bottom edge.
    const auto ringY = juce::roundToInt (97.0f / 2.0f + 0.4f * 96.0f) - 1;
    // 48.5 + 38.4 is 86.9, rounded to 87, less 1 gives row 86. Rows 84 to 88 are searched to allow
    // for rounding and soft edges.
    EXPECT_LT (ringWarmth (idle, 48, ringY - 2, ringY + 2), 8);
    EXPECT_LT (ringWarmth (hovered, 48, ringY - 2, ringY + 2), 8);
    EXPECT_GT (ringWarmth (pressed, 48, ringY - 2, ringY + 2), 60);

    // The veil lightens the disc below the icon while the mouse is over it.
    const auto insideDisc = [] (const juce::Image& image)
    { return image.getPixelAt (48, 74).getPerceivedBrightness(); };
    EXPECT_GT (insideDisc (hovered), insideDisc (idle) + 0.03f);
    // Pressing adds no second veil here: the disc stays as light as when hovered.
    EXPECT_NEAR (insideDisc (pressed), insideDisc (hovered), 0.01f);

    // Both lines of text where the font in use puts them, in 0xffb0b0b0.
    const auto lineHeight = HouseTypeface().font (0.152f * 97.0f).getHeight();
    // The block is 1.85 line heights tall, as the second line starts 0.85 of a height below the
    // first. For a height of 14.7 this gives (53.35 - 27.2) / 2 + 13, about 26.1, and the second
    // line starts near 38.6.
    const auto y1 = (0.55f * 97.0f - 1.85f * lineHeight) / 2.0f + 13.0f;
    const juce::Rectangle<int> dragLine (0, juce::roundToInt (y1), 96, juce::roundToInt (lineHeight));
    const auto toDawLine = dragLine.withY (juce::roundToInt (y1 + 0.85f * lineHeight));

    for (const auto& image : { idle, hovered, pressed })
    {
        EXPECT_TRUE (isGreyNear (brightestIn (image, dragLine), 0xb0, 0x14)) << brightestIn (image, dragLine).toDisplayString (true);
        EXPECT_TRUE (isGreyNear (brightestIn (image, toDawLine), 0xb0, 0x14));
        // Nothing as bright as text may appear above the first line, which catches text placed too
        // high.
        EXPECT_LT (brightestIn (image, { 0, 0, 96, dragLine.getY() - 1 }).getPerceivedBrightness(), 0.45f);
    }

    // The icon's cross meets in the middle of its box, in 0xff707070 over the glow.
    const auto iconCentreY = juce::roundToInt (0.5f * 97.0f + 0.133f * 97.0f - 5.0f + 0.133f * 97.0f / 2.0f);
    // The centre works out at 62.85, so row 63, and rows 62 to 64 are searched. The tolerance is
    // wide because the glow shows through.
    EXPECT_TRUE (isGreyNear (brightestIn (idle, { 46, iconCentreY - 1, 4, 3 }), 0x70, 0x20))
        << brightestIn (idle, { 46, iconCentreY - 1, 4, 3 }).toDisplayString (true);
}

TEST_F (DragAndDropButtonTest, WithoutItsPicturesOnlyTheTextIsDrawn)
{
    // loadAssets() has not been called, so the button has no pictures to draw.
    const auto image = renderOverBackdrop (button);

    // If the brightest pixel equals the backdrop, nothing lighter was drawn in this area.
    EXPECT_EQ (brightestIn (image, { 30, 72, 36, 10 }), backdrop); // where veil, ring and glow would be
    EXPECT_TRUE (isGreyNear (brightestIn (image, { 0, 20, 96, 30 }), 0xb0, 0x14));
}
} // namespace
