// Stepping through the library with the arrows, recalling an entry at the selected
// octave with its undo step, and the names the heart gives new entries.

#include "LibraryWindowFixture.h"

#include "editor/LibraryNames.h"
#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::alertMessage;
using ombrelune_test::libraryEntry;
using ombrelune_test::LibraryWindowTest;

class LibraryBrowsingTest : public LibraryWindowTest
{
};

// Stops at numNotes, the length of the line, so whatever the storage holds past it never enters a
// comparison.
std::vector<int> numbersIn (MelodyModel& model)
{
    std::vector<int> numbers;

    for (int i = 0; i < model.numNotes; ++i)
        numbers.push_back (model.notes[(size_t) i].number);

    return numbers;
}

// For plain containers of notes, such as an entry's or an undo step's. The shift is added to each
// number, which turns a stored line into the one expected at another octave. A MelodyModel that is
// not const still picks the overload above.
template <typename Notes>
std::vector<int> numbersIn (const Notes& notes, int shift = 0)
{
    std::vector<int> numbers;

    for (const auto& note : notes)
        numbers.push_back (note.number + shift);

    return numbers;
}
} // namespace

TEST_F (LibraryBrowsingTest, TheArrowsStepThroughTheLibraryAndWrapAroundAtBothEnds)
{
    // Two entries share this name, so a search by name alone would stop at the first of them and
    // never get past it. Their first notes, 10 and 20, show which one was reached.
    const juce::String twin = "Twin C Major 01 / Jan / 24";
    writeLibrary ({ libraryEntry ("First C Major 2024", 1000, 0),
                    libraryEntry (twin, 2000, 10),
                    libraryEntry (twin, 3000, 20),
                    libraryEntry ("Last C Major 2024", 4000, 30) });
    auto& editor = *openWindow().editor;
    auto& model = *editor.melodyModel;

    struct Step
    {
        int direction;
        int expectedFirstNumber; // tells the entries of the same name apart
    };

    // From an unnamed line: next gives the first entry, previous the last. Then on,
    // past both entries of the same name, and around both ends.
    const std::vector<std::vector<Step>> walks {
        { { 1, 0 }, { 1, 10 }, { 1, 20 }, { 1, 30 }, { 1, 0 }, { -1, 30 }, { -1, 20 }, { -1, 10 } },
        { { -1, 30 } },
    };

    for (const auto& steps : walks)
    {
        // The first walk ends on a twin, the entry starting at 10. Without clearing the name the
        // second walk would step on from there instead of entering the library at its last entry.
        model.setMelodyName ({});

        for (const auto& step : steps)
        {
            (step.direction > 0 ? editor.nextEntryButton : editor.previousEntryButton)->onClick();
            EXPECT_EQ (model.notes[0].number, step.expectedFirstNumber);
            EXPECT_FALSE (model.getMelodyName().isEmpty());
        }
    }
}

TEST_F (LibraryBrowsingTest, ArrowsOnAnEmptyLibraryDoNothingAndTheNameButtonSaysSo)
{
    auto& editor = *openWindow().editor;
    auto& model = *editor.melodyModel;
    const auto before = numbersIn (model);

    // An empty library has no entry to wrap around to, so both directions must leave the line
    // alone, and without an alert. Only the name button explains why nothing is there.
    editor.browseLibrary (1);
    editor.browseLibrary (-1);
    EXPECT_EQ (numbersIn (model), before);
    EXPECT_FALSE (editor.alerts.isShowing());

    editor.savedMelodiesButton->onClick();
    EXPECT_EQ (alertMessage (editor), "You have not saved any basslines yet.");
    EXPECT_FALSE (editor.libraryOverlay->isVisible());
}

TEST_F (LibraryBrowsingTest, ARecallTakesTheSelectedOctaveAndOneUndoGoesBackToTheLineBefore)
{
    // Four bars instead of the helper's usual two, and notes 40 to 43, so that values left over
    // from another line would show.
    const auto entry = libraryEntry ("Recalled G Minor 01 / Jan / 24", 1000, 40, 4);
    writeLibrary ({ entry });

    for (const auto octave : { 0, 1, -2 })
    {
        SCOPED_TRACE (octave);
        auto& window = openWindow();
        window.processor.setUIStateProperty (PropertyNames::octave, octave);
        auto& editor = *window.editor;
        // The octave was written straight into the processor's state. The editor has to take it
        // over before the recall, which transposes by the selected octave.
        editor.syncControlsFromState();
        auto& model = *editor.melodyModel;

        const auto lineBefore = numbersIn (model);
        const auto nameBefore = model.getMelodyName();
        // Twelve semitones to the octave: the stored 40 to 43 become 52 to 55 at octave 1 and 16
        // to 19 at octave -2.
        const auto recalled = numbersIn (entry.notes, 12 * octave);

        editor.loadLibraryEntry (editor.savedMelodies->getReference (0));
        EXPECT_EQ (numbersIn (model), recalled);
        EXPECT_EQ (model.getMelodyName(), entry.name);
        // The interface state counts keys and modes from 1, an entry from 0: the entry's key 2 is
        // stored as 3 and its mode 0 as 1.
        EXPECT_EQ ((int) window.processor.uiState[PropertyNames::key], entry.scaleTransposition + 1);
        EXPECT_EQ ((int) window.processor.uiState[PropertyNames::mode], entry.mode + 1);
        EXPECT_EQ ((int) window.processor.uiState[PropertyNames::bars], entry.bars);
        EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), "Recalled 01 / Jan / 24");
        EXPECT_TRUE (editor.undoButton->enabled);

        // The audio thread plays the line as shown.
        {
            const juce::ScopedLock sl (model.lock);
            EXPECT_EQ (model.getPlayedLine().notes[0].number, recalled.front());
        }

        // A single undo must bring back both the notes and the name, so loading and transposing
        // may not leave separate steps.
        model.undo();
        EXPECT_EQ (numbersIn (model), lineBefore);
        EXPECT_EQ (model.getMelodyName(), nameBefore);

        model.redo();
        EXPECT_EQ (numbersIn (model), recalled);

        // No step of the history holds the recalled line at another octave.
        if (octave != 0)
        {
            for (const auto& step : model.undoStack)
                EXPECT_NE (numbersIn (step.notes), numbersIn (entry.notes));
        }
    }
}

TEST_F (LibraryBrowsingTest, ANewEntryIsNamedFromTheWordListsPastTheNamesTaken)
{
    // The words the seed gives first are taken: the heart draws on.
    constexpr juce::int64 seed = 20240101;
    juce::Random firstDraw (seed);
    const auto taken = LibraryNames::chooseWords ({}, firstDraw);
    writeLibrary ({ libraryEntry (taken + " C Major 01 / Jan / 24", 1000) });

    auto& editor = *openWindow().editor;
    auto& model = *editor.melodyModel;
    juce::Random expectedDraw (seed);
    // Starts from the same seed as the first draw, but with the taken words in the library it has
    // to move on to a later pair, which the assertion below confirms.
    const auto expectedWords = LibraryNames::chooseWords (*editor.savedMelodies, expectedDraw);
    ASSERT_NE (expectedWords, taken);

    // The heart draws from this thread's shared source. Seeding it right before the press makes
    // the heart repeat the draws of expectedDraw, provided nothing else draws in between.
    LibraryNames::threadRandom().setSeed (seed);
    editor.heartButton->onClick();

    const auto name = model.getMelodyName();
    const auto expected = expectedWords + " " + LibraryNames::keyName (model.getScaleTransposition()) + " "
                          + LibraryNames::modeName (model.mode) + " " + LibraryNames::dateText (juce::Time::getCurrentTime());
    EXPECT_EQ (name, expected);
    EXPECT_EQ (editor.savedMelodiesButton->getButtonText(), expectedWords + " " + LibraryNames::dateText (juce::Time::getCurrentTime()));
}
