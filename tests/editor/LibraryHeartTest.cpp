// The heart: saving the line on screen into the library file and deleting it again,
// with what is already in the file (nameless entries, entries of the same name,
// another instance's entries), a folder that cannot be written and a file that
// cannot be read.

#include "LibraryWindowFixture.h"

#include "editor/LibraryNames.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::alertMessage;
using ombrelune_test::clickAlertButton;
using ombrelune_test::libraryEntry;
using ombrelune_test::LibraryWindowTest;
using ombrelune_test::namesIn;

const char* const deletePrompt = "Do you want to delete this bassline from the Bassline Library?";

class LibraryHeartTest : public LibraryWindowTest
{
protected:
    static void clickHeart (Editor& editor) { editor.heartButton->onClick(); }
};
} // namespace

TEST_F (LibraryHeartTest, SavesTheLineOnScreenThenDeletesItOnlyAfterYes)
{
    auto& editor = *openWindow().editor;
    auto& model = *editor.melodyModel;
    ASSERT_TRUE (model.getMelodyName().isEmpty());

    clickHeart (editor);

    auto onDisk = libraryOnDisk();
    ASSERT_EQ (onDisk.size(), 1);
    const auto saved = onDisk.getFirst();
    EXPECT_EQ (saved.name, model.getMelodyName());
    EXPECT_EQ (saved.notes.size(), model.numNotes);
    EXPECT_EQ (saved.notes.getFirst().number, model.notes[0].number);
    EXPECT_EQ (saved.scaleTransposition, model.getScaleTransposition());
    EXPECT_EQ (saved.bars, model.bars);
    EXPECT_TRUE (editor.heartButton->toggled);
    EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), LibraryNames::displayName (saved.name));
    EXPECT_FALSE (editor.alerts.isShowing());

    // The second press only asks; "No" leaves everything as it was.
    clickHeart (editor);
    EXPECT_EQ (alertMessage (editor), deletePrompt);
    ASSERT_TRUE (clickAlertButton (editor, "No"));
    EXPECT_EQ (namesIn (libraryOnDisk()), juce::StringArray (saved.name));

    clickHeart (editor);
    ASSERT_TRUE (clickAlertButton (editor, "Yes"));
    EXPECT_TRUE (libraryOnDisk().isEmpty());
    EXPECT_TRUE (editor.savedMelodies->isEmpty());
    EXPECT_FALSE (editor.heartButton->toggled);
    EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), "Init");

    // The line keeps the deleted entry's name, which names nothing now: a third
    // press saves it again, under a new name.
    clickHeart (editor);
    onDisk = libraryOnDisk();
    ASSERT_EQ (onDisk.size(), 1);
    EXPECT_NE (onDisk.getFirst().name, saved.name);
    EXPECT_TRUE (editor.heartButton->toggled);
}

TEST_F (LibraryHeartTest, ANamelessLineIsSavedEvenWhenTheFileHoldsANamelessEntry)
{
    writeLibrary ({ libraryEntry ("", 1000) });
    auto& editor = *openWindow().editor;
    ASSERT_TRUE (editor.melodyModel->getMelodyName().isEmpty());

    editor.timerCallback();
    EXPECT_FALSE (editor.heartButton->toggled);
    clickHeart (editor);

    EXPECT_FALSE (editor.alerts.isShowing());
    const auto onDisk = libraryOnDisk();
    ASSERT_EQ (onDisk.size(), 2);
    EXPECT_EQ (onDisk[0].name, "");
    EXPECT_EQ (onDisk[1].name, editor.melodyModel->getMelodyName());
}

TEST_F (LibraryHeartTest, OfEntriesSharingANameTheOneOnScreenIsDeleted)
{
    const juce::String shared = "Same Name C Major 01 / Jan / 24";
    writeLibrary ({ libraryEntry (shared, 1000, 0), libraryEntry ("Other C Major 2024", 2000, 10), libraryEntry (shared, 3000, 20) });

    for (const auto shown : { 2, 0 })
    {
        SCOPED_TRACE (shown);
        auto& editor = *openWindow().editor;
        const auto& library = *editor.savedMelodies;
        const auto time = library[shown].creationTime;
        editor.loadLibraryEntry (library[shown]);

        clickHeart (editor);
        ASSERT_EQ (alertMessage (editor), deletePrompt);
        ASSERT_TRUE (clickAlertButton (editor, "Yes"));

        auto onDisk = libraryOnDisk();
        ASSERT_EQ (onDisk.size(), 2);

        for (const auto& entry : onDisk)
            EXPECT_NE (entry.creationTime, time);

        // Put back for the other case.
        onDisk.insert (shown, libraryEntry (shared, time, shown * 10));
        writeLibrary (onDisk);
    }
}

TEST_F (LibraryHeartTest, ASaveThatCannotBeWrittenIsToldAndLeavesTheHeartOff)
{
    const auto entry = libraryEntry ("Kept C Major 01 / Jan / 24", 1000);
    const auto putAside = home.getChildFile ("put aside");

    // A file in place of the library's folder, or a folder in place of its file:
    // either way no new library can be put there, whoever runs the test.
    struct Obstacle
    {
        const char* what;
        juce::File place;
        bool isFolder;
    };

    for (const auto& obstacle : { Obstacle { "a file where the folder should be", folder(), true },
                                  Obstacle { "a folder where the file should be", libraryFile(), false } })
    {
        SCOPED_TRACE (obstacle.what);
        writeLibrary ({ entry });
        auto& editor = *openWindow().editor;
        auto& model = *editor.melodyModel;
        ASSERT_TRUE (obstacle.place.moveFileTo (putAside));
        ASSERT_TRUE (obstacle.isFolder ? obstacle.place.replaceWithText ("in the way") : obstacle.place.createDirectory().wasOk());

        // A new entry.
        clickHeart (editor);
        EXPECT_TRUE (alertMessage (editor).startsWith ("The bassline could not be saved"));
        EXPECT_TRUE (model.getMelodyName().isEmpty());
        EXPECT_EQ (namesIn (*editor.savedMelodies), juce::StringArray (entry.name));
        editor.timerCallback();
        EXPECT_FALSE (editor.heartButton->toggled);
        EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), "Init");

        // A deletion: the entry stays, as the file still holds it.
        editor.loadLibraryEntry (editor.savedMelodies->getReference (0));
        clickHeart (editor);
        ASSERT_TRUE (clickAlertButton (editor, "Yes"));
        EXPECT_TRUE (alertMessage (editor).startsWith ("The bassline could not be deleted"));
        EXPECT_EQ (namesIn (*editor.savedMelodies), juce::StringArray (entry.name));
        EXPECT_TRUE (editor.heartButton->toggled);

        // Once the way is clear again, the same press deletes it.
        ASSERT_TRUE (obstacle.place.deleteRecursively());
        ASSERT_TRUE (putAside.moveFileTo (obstacle.place));
        clickHeart (editor);
        ASSERT_TRUE (clickAlertButton (editor, "Yes"));
        EXPECT_FALSE (editor.alerts.isShowing());
        EXPECT_TRUE (libraryOnDisk().isEmpty());
        EXPECT_FALSE (editor.heartButton->toggled);

        windows.clear();
        ASSERT_TRUE (folder().deleteRecursively());
    }
}

TEST_F (LibraryHeartTest, WithoutTheProcessorsHookTheHeartSavesNothingAndSaysSo)
{
    auto& window = openWindow();
    auto& editor = *window.editor;
    window.processor.libraryChangedCallback = nullptr;

    clickHeart (editor);
    EXPECT_TRUE (alertMessage (editor).startsWith ("The bassline could not be saved"));
    EXPECT_TRUE (editor.savedMelodies->isEmpty());
    EXPECT_FALSE (libraryFile().existsAsFile());
    editor.timerCallback();
    EXPECT_FALSE (editor.heartButton->toggled);
}

TEST_F (LibraryHeartTest, ADamagedLibraryIsNamedOnceWithWhereItIsKept)
{
    ASSERT_TRUE (folder().createDirectory());
    ASSERT_TRUE (libraryFile().replaceWithText ("<SavedMelodies><Melody name="));

    auto& first = openWindow();
    const auto& unreadable = first.processor.getUnreadableLibrary();
    ASSERT_TRUE (unreadable.has_value());
    const auto keptAt = unreadable->keptAt;
    const auto notice = alertMessage (*first.editor);
    EXPECT_TRUE (notice.contains (keptAt.getFullPathName())) << notice;
    EXPECT_TRUE (notice.contains (libraryFile().getFullPathName())) << notice;

    // An update notice, which every window gets again, does not push it away.
    first.editor->showUpdateDialog ("Version 1.6 is out.");
    EXPECT_EQ (alertMessage (*first.editor), notice);
    ASSERT_TRUE (clickAlertButton (*first.editor, "OK"));

    // Not again: neither in the same instance's next window nor in another
    // instance that found the same file.
    first.close();
    first.open();
    EXPECT_FALSE (first.editor->alerts.isShowing());
    auto& second = openWindow();
    EXPECT_FALSE (second.editor->alerts.isShowing());

    // The first save moves the file to the place named, and says nothing more.
    second.editor->heartButton->onClick();
    EXPECT_FALSE (second.editor->alerts.isShowing());
    EXPECT_EQ (keptAt.loadFileAsString(), "<SavedMelodies><Melody name=");
    EXPECT_EQ (libraryOnDisk().size(), 1);
}

TEST_F (LibraryHeartTest, AfterASaveTheWindowShowsTheOtherInstancesEntriesToo)
{
    auto& mine = *openWindow().editor;
    auto& other = *openWindow().editor;

    clickHeart (other);
    const auto othersName = other.melodyModel->getMelodyName();
    ASSERT_TRUE (mine.savedMelodies->isEmpty());

    // My first save: the merged file comes back, and the browser's order covers it.
    mine.melodyModel->addNote ({ 3.0, 0.5, 5, 100 });
    clickHeart (mine);
    const auto myName = mine.melodyModel->getMelodyName();
    EXPECT_EQ (namesIn (*mine.savedMelodies), juce::StringArray (othersName, myName));

    auto& table = mine.libraryOverlay->tableModel;
    mine.libraryButtonClicked();
    ASSERT_EQ (table.getNumRows(), 2);
    EXPECT_EQ (mine.savedMelodies->getReference (table.libraryIndexAt (0)).name, myName);
    EXPECT_EQ (mine.savedMelodies->getReference (table.libraryIndexAt (1)).name, othersName);
}
