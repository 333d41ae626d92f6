/*
 * Checks how generated notes are kept from rubbing against notes the user plays. Generated numbers
 * are relative to the key and sound at number plus key, while user notes are given as they sound.
 * Detection reports only semitones, but correction also moves notes a whole tone away. The tests
 * run the correction both on a plain vector and on the model's own notes, where locked regions and
 * undo steps matter as well.
 */
#include "generation/UserInputClashes.h"
#include "model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using ombrelune_test::makeNote;
using ombrelune_test::numbersOf;

/** A model in a given key (Minor unless told otherwise) holding user-input notes. */
class UserInputClashesTest : public testing::Test
{
protected:
    // Not gtest's SetUp: each test calls it itself. It replaces the user's notes, so table rows do
    // not pile up, but leaves the model's own notes alone.
    void setUp (int key, std::vector<Note> userInput, int mode = 1)
    {
        const juce::ScopedLock sl (model.lock);
        model.setScaleTransposition (key);
        model.mode = mode;
        model.userNotes = std::move (userInput);
    }

    // The correction edits its vector in place, so the note goes in as a list of one and its
    // number is read back.
    int correct (const Note& note)
    {
        std::vector<Note> notes { note };
        clashes.avoidUserInputClashes (notes);
        return notes.front().number;
    }

    MelodyModel model;
    // Bound to model, which must therefore be declared first.
    UserInputClashes clashes { model };
};

TEST_F (UserInputClashesTest, SemitonesClashWhileBothSoundWholeTonesDoNot)
{
    struct Case
    {
        const char* what;
        int key;
        Note user, note;
        bool clash;
    };

    // Pitches are compared by class, after adding the key. In key 7, 36 sounds at 43, class 7,
    // next to class 8 of 68. In key -5, 2 sounds at -3, which must wrap to class 9 and not stay
    // negative, next to class 10 of 70.
    const Case cases[] = {
        { "semitone apart, overlapping", 0, makeNote (0, 1, 61), makeNote (0.5, 1, 36), true },
        { "notes that only touch", 0, makeNote (0, 1, 61), makeNote (1, 1, 36), false },
        { "key 7: 36 sounds as G against G sharp", 7, makeNote (0, 4, 68), makeNote (1, 0.5, 36), true },
        { "key 7: 36 against A is a whole tone", 7, makeNote (0, 4, 57), makeNote (1, 0.5, 36), false },
        { "negative sum: 2 in key -5 sounds as A against B flat", -5, makeNote (0, 4, 70), makeNote (0, 1, 2), true },
        { "octaves do not matter", 0, makeNote (0, 4, 13), makeNote (0, 1, 96), true },
        { "same pitch class", 0, makeNote (0, 4, 48), makeNote (0, 1, 36), false },
    };

    for (const auto& c : cases)
    {
        setUp (c.key, { c.user });
        EXPECT_EQ (clashes.clashesWithUserInput ({ c.note }), c.clash) << c.what;
    }
}

TEST_F (UserInputClashesTest, ClosePitchesMoveToTheNearestScaleNoteWithoutNeighbours)
{
    // Key 0, Minor: the candidates are the numbers on C D Eb F G Ab Bb.
    struct Case
    {
        const char* what;
        std::vector<int> userPitchClasses;
        int number, expected;
    };

    // First row: 43 (G) is a whole tone off A. 44 and 46 are semitones off it, so 41, two below,
    // beats 48, five above. Last row: 36 is a whole tone off D, and 34 and 38 are both free and
    // two away, so the lower wins. A user's own pitch class counts as free.
    const Case cases[] = {
        { "a whole tone away: nearest free note", { 9 }, 43, 41 },
        { "a semitone away: nearest free note, here the user's own pitch class", { 8 }, 43, 44 },
        { "no close neighbour: stays", { 0 }, 43, 43 },
        { "only whole-tone candidates left: keeps its own scale number", { 1, 6, 9 }, 39, 39 },
        { "only whole-tone candidates left: nearest of them", { 1, 6, 9 }, 40, 39 },
        { "every candidate a semitone off: stays", { 1, 4, 6, 9, 11 }, 38, 38 },
        { "equally close above and below: the lower", { 2 }, 36, 34 },
    };

    for (const auto& c : cases)
    {
        // The octave starting at 60 is arbitrary, since only pitch classes count; the four beats
        // cover the tested note at beat 1.
        std::vector<Note> user;
        for (const int pc : c.userPitchClasses)
            user.push_back (makeNote (0, 4, 60 + pc));

        setUp (0, user);
        EXPECT_EQ (correct (makeNote (1, 1, c.number)), c.expected) << c.what;
    }
}

TEST_F (UserInputClashesTest, CorrectionHearsOnlyOverlappingNotesInTheSoundingKey)
{
    // Key 7 in Major: 36 sounds as G. The user plays A (a whole tone) from beat 0 to 2.
    setUp (7, { makeNote (0, 2, 57) }, 0);

    std::vector<Note> notes { makeNote (1, 0.5, 36, 90), makeNote (2, 0.5, 36), makeNote (-0.5, 0.5, 36) };
    clashes.avoidUserInputClashes (notes);

    // Candidates sound at number + 7, in G major: G and B are a whole tone off A, so the
    // nearest free one is 35 (sounding F sharp).
    EXPECT_EQ (notes[0].number, 35);
    // A correction changes the number and leaves position, length and velocity as they were.
    EXPECT_EQ (notes[0].pos, 1);
    EXPECT_EQ (notes[0].len, 0.5);
    EXPECT_EQ (notes[0].velocity, 90);
    EXPECT_EQ (notes[1].number, 36); // starts as the user's note ends
    EXPECT_EQ (notes[2].number, 36); // ends as it starts
    EXPECT_FALSE (clashes.clashesWithUserInput (notes));
}

TEST_F (UserInputClashesTest, InTheModelNotesStartingInALockedRegionStayAndEachChangeIsUndoable)
{
    setUp (0, { makeNote (0, 8, 56) }); // A flat: 43 (G) and 45 (A) rub against it
    model.addNote (makeNote (0.5, 0.5, 43)); // inside [0, 1)
    model.addNote (makeNote (1.5, 1.0, 43)); // reaches into [2, 3)
    model.addNote (makeNote (2.0, 0.5, 45)); // at the start of [2, 3)
    model.addNote (makeNote (3.0, 0.5, 45)); // at its end
    model.addLockedRegion (0, 1);
    model.addLockedRegion (2, 3);

    clashes.avoidUserInputClashesInModel();
    // Where a note starts decides: 1.5 moves although it reaches into a locked region, 2.0 is
    // locked, and 3.0 is already outside. The last 45 goes to 44, because 46, just as near, is a
    // whole tone off the A flat.
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 43, 44, 45, 44 }));

    // Undo takes back the latest correction first, here that of the note at beat 3.
    model.undo();
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 43, 44, 45, 45 }));
    model.undo();
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 43, 43, 45, 45 }));
}

TEST_F (UserInputClashesTest, InATransactionTheCorrectionsBecomeOneStep)
{
    setUp (0, { makeNote (0, 8, 56) });
    model.addNote (makeNote (0, 1, 43));
    model.addNote (makeNote (1, 1, 45));
    const auto depth = model.undoStack.size();

    {
        // Held over the whole transaction, so no other thread taking this lock can change the
        // model between its start and end. The block releases it before the undo.
        const juce::ScopedLock sl (model.lock);
        model.beginTransaction();
        clashes.avoidUserInputClashesInModel();
        model.endTransaction();
    }

    EXPECT_EQ (numbersOf (model), (std::vector<int> { 44, 44 }));
    // Two notes moved, yet the stack grew by one, and a single undo brings both back.
    EXPECT_EQ (model.undoStack.size(), depth + 1);
    model.undo();
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 43, 45 }));
}

TEST_F (UserInputClashesTest, WithoutUserInputNothingChanges)
{
    setUp (0, {});
    // 37 is outside the scale of key 0 Minor, so a correction that snapped notes to the scale
    // without any user input would show.
    model.addNote (makeNote (0, 4, 37));
    std::vector<Note> notes { makeNote (0, 4, 37) };
    const auto depth = model.undoStack.size();

    EXPECT_FALSE (clashes.clashesWithUserInput (notes));
    clashes.avoidUserInputClashes (notes);
    clashes.avoidUserInputClashesInModel();

    EXPECT_EQ (notes.front().number, 37);
    EXPECT_EQ (numbersOf (model), (std::vector<int> { 37 }));
    // A run that changes nothing must not leave an empty undo step.
    EXPECT_EQ (model.undoStack.size(), depth);
}
} // namespace
