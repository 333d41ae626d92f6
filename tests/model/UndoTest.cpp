// Undo, redo and edit transactions, and that every edit undoes to exactly the state before it.

#include "model/MelodyModel.h"
#include "model/ModelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using ombrelune_test::addDefaultBassLine;
using ombrelune_test::ChangeCounter;
using ombrelune_test::makeNote;
using ombrelune_test::numbersOf;
using ombrelune_test::playsTheLineAsItStands;
using ombrelune_test::positionsOf;
using ::testing::ElementsAre;

namespace
{
/** What undo restores: count, key, mode, notes, name and bars, read from the
    model's public members rather than through its own snapshot code. */
using Picture = UndoState;

// Copies the first numNotes entries, as the line ends there. The octave offset is not copied, so
// it is TheOctaveOffsetComesBackWithTheNotesItMoved that checks it.
Picture pictureOf (MelodyModel& model)
{
    Picture p;
    p.numNotes = model.numNotes;
    p.scaleTransposition = model.getScaleTransposition();
    p.mode = model.mode;
    p.notes.assign (model.notes.begin(), model.notes.begin() + model.numNotes);
    p.melodyName = model.getMelodyName();
    p.bars = model.bars;
    return p;
}

// Compares positions and lengths exactly, without the tolerance a gesture is judged by, since undo
// has to give back the stored values themselves. The sizes are compared before the loop, so an
// index into a.notes is also valid in b.notes.
bool samePicture (const Picture& a, const Picture& b)
{
    if (a.numNotes != b.numNotes || a.scaleTransposition != b.scaleTransposition || a.mode != b.mode || a.melodyName != b.melodyName || a.bars != b.bars
        || a.notes.size() != b.notes.size())
        return false;

    for (size_t i = 0; i < a.notes.size(); ++i)
        if (a.notes[i].pos != b.notes[i].pos || a.notes[i].len != b.notes[i].len
            || a.notes[i].number != b.notes[i].number || a.notes[i].velocity != b.notes[i].velocity)
            return false;

    return true;
}

// Text for a failed assertion. It shows count, key, mode and notes, with six decimals from
// std::to_string, so pictures that differ in name, bars or a smaller fraction print alike.
std::string describe (const Picture& p)
{
    std::string s = "{n=" + std::to_string (p.numNotes) + " key=" + std::to_string (p.scaleTransposition) + " mode="
                    + std::to_string (p.mode) + " notes=";

    for (const auto& n : p.notes)
        s += "(" + std::to_string (n.pos) + "," + std::to_string (n.len) + "," + std::to_string (n.number) + ","
             + std::to_string (n.velocity) + ")";

    return s + "}";
}

/** The piano roll's right-button delete: removeNote, then pushUndo. */
void deleteLikeThePianoRoll (MelodyModel& model, int i)
{
    // The removal comes first because pushUndo records the line as it stands at that moment; the
    // other way round it would record the note that is about to go.
    model.removeNote (i);
    model.pushUndo();
}

// Starts each test from three notes at 0.0, 1.5 and 3.0, with key -5, mode 1, one bar and no name.
// googletest builds a new fixture for each test, so no history carries over from one to the next.
class FreshProcessorLine : public ::testing::Test
{
protected:
    void SetUp() override { addDefaultBassLine (model); }

    MelodyModel model;
};
} // namespace

//==============================================================================
// Snapshots, undo and redo of single edits, gestures and transactions

TEST_F (FreshProcessorLine, HistoryHoldsTheEmptyLineAndOneSnapshotPerDefaultNote)
{
    // Asserted, because the lines below index the stack. Snapshot i holds i notes, so the top one
    // is the line as it stands now.
    ASSERT_EQ (model.undoStack.size(), 4u);
    EXPECT_EQ (model.undoStack[0].numNotes, 0);
    EXPECT_EQ (model.undoStack[1].numNotes, 1);
    EXPECT_EQ (model.undoStack[2].numNotes, 2);
    EXPECT_EQ (model.undoStack[3].numNotes, 3);
    EXPECT_TRUE (model.redoStack.empty());
}

TEST_F (FreshProcessorLine, ThreeUndosThenThreeRedos)
{
    // The stack holds the lines of 0, 1, 2 and 3 notes. The first undo passes over the top, which
    // equals the current line, and restores the two-note line, leaving the lines of 0 and 1 notes.
    // The next two undos restore the top itself, so three undos use up four snapshots.
    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0));
    model.undo();
    EXPECT_EQ (model.numNotes, 0);
    EXPECT_TRUE (model.undoStack.empty());
    EXPECT_EQ (model.redoStack.size(), 3u);

    model.undo(); // empty stack: nothing
    EXPECT_EQ (model.numNotes, 0);
    EXPECT_EQ (model.redoStack.size(), 3u);

    model.redo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0));
    model.redo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
    model.redo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
    EXPECT_TRUE (model.redoStack.empty());

    model.redo(); // empty stack: nothing
    EXPECT_EQ (model.numNotes, 3);
}

TEST (Undo, ThreeAddsThenUndoLeavesTwoNotesAndOneRedoState)
{
    MelodyModel model;
    model.addNote (makeNote (0.0, 1.0, 36));
    model.addNote (makeNote (1.0, 1.0, 38));
    model.addNote (makeNote (2.0, 1.0, 40));

    model.undo();

    EXPECT_THAT (numbersOf (model), ElementsAre (36, 38));
    EXPECT_EQ (model.redoStack.size(), 1u);
}

// Counterpart of the next test: pushUndo empties the redo stack when it really stacks a snapshot,
// because the undone states no longer follow from the line.
TEST_F (FreshProcessorLine, ADifferentSnapshotAfterUndoEmptiesTheRedoStack)
{
    model.undo();
    ASSERT_EQ (model.redoStack.size(), 1u);

    model.pushUndo(); // the current two-note line differs from the top (one note)
    EXPECT_TRUE (model.redoStack.empty());
}

// A pushUndo that finds nothing new must not cost the user the redo states, so both stacks have to
// keep their sizes here.
TEST_F (FreshProcessorLine, AnEqualSnapshotAfterUndoLeavesTheRedoStack)
{
    model.undo();
    model.undo(); // one note left; the top is the empty line
    ASSERT_EQ (model.redoStack.size(), 2u);
    const auto undoSize = model.undoStack.size();

    model.clear(); // now equal to the top, without a snapshot of its own
    model.pushUndo();

    EXPECT_EQ (model.redoStack.size(), 2u);
    EXPECT_EQ (model.undoStack.size(), undoSize);
}

TEST (Undo, SixtyAddsKeepFiftySnapshots)
{
    MelodyModel model;

    // The notes lie end to end and their numbers run from 36 to 47 and start again, so no two
    // snapshots that follow each other are equal and none is left out.
    for (int i = 0; i < 60; ++i)
        model.addNote (makeNote (i * 0.25, 0.25, 36 + (i % 12)));

    ASSERT_EQ (model.undoStack.size(), 50u);
    // 61 snapshots were taken (the empty line and one per note): the eleven oldest are gone.
    EXPECT_EQ (model.undoStack.front().numNotes, 11);
    EXPECT_EQ (model.undoStack.back().numNotes, 60);
}

TEST_F (FreshProcessorLine, GestureWithinTheToleranceAddsNoSnapshot)
{
    const auto undoSize = model.undoStack.size();

    model.beginGesture();
    auto moved = *model.getNote (1);
    // Position and length change by opposite amounts, so the end of the note stays where it was.
    // Both differences are within what counts as no change.
    moved.pos += 0.00005;
    moved.len -= 0.00005;
    model.setNote (1, moved);
    model.endGesture();

    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_FALSE (model.gestureActive);
}

TEST_F (FreshProcessorLine, AWholeDragIsOneUndoStep)
{
    const auto undoSize = model.undoStack.size();

    model.beginGesture();
    EXPECT_TRUE (model.gestureActive);

    // Moves the note to 0.1, 0.2 and so on up to 0.5. These five calls and the add below belong to
    // one step, which endGesture records, so a single undo takes back the drag and the added note
    // together.
    for (int step = 1; step <= 5; ++step)
    {
        auto n = *model.getNote (0);
        n.pos = 0.1 * step;
        model.setNote (0, n);
    }

    model.addNote (makeNote (2.0, 0.5, 40));
    EXPECT_EQ (model.undoStack.size(), undoSize); // nothing taken during the gesture

    model.endGesture();
    EXPECT_EQ (model.undoStack.size(), undoSize + 1);

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

// One undo has to reach the line from before the drag, so neither the repeated begin nor the
// repeated end may leave a step of its own.
TEST_F (FreshProcessorLine, BeginAndEndGestureTwiceAreHarmless)
{
    model.beginGesture();
    model.beginGesture();
    model.setNote (0, makeNote (0.5, 0.9, 36, 127));
    model.endGesture();
    model.endGesture();

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

TEST_F (FreshProcessorLine, TransactionOfThreeAddsIsOneStep)
{
    const auto undoSize = model.undoStack.size();

    model.beginTransaction();
    model.addNote (makeNote (0.5, 0.25, 40));
    model.addNote (makeNote (1.0, 0.25, 41));
    model.addNote (makeNote (2.0, 0.25, 43));
    // The edits themselves set this flag, so it can be read while the transaction is still open.
    EXPECT_TRUE (model.changedInTransaction);
    model.endTransaction();

    // The opening snapshot equals the top and is dropped; the result is one snapshot.
    EXPECT_EQ (model.undoStack.size(), undoSize + 1);

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

// After the undo the two-note line is no longer on the stack, which holds the lines of 0 and 1
// notes. beginTransaction stacks the two-note line and endTransaction the five-note result.
// Without the opening snapshot the undo would go back to one note.
TEST_F (FreshProcessorLine, TransactionAfterUndoStacksItsOpeningSnapshot)
{
    model.undo(); // two notes; the top is the one-note line
    const auto undoSize = model.undoStack.size();

    model.beginTransaction();
    model.addNote (makeNote (0.5, 0.25, 40));
    model.addNote (makeNote (1.0, 0.25, 41));
    model.addNote (makeNote (2.0, 0.25, 43));
    model.endTransaction();

    EXPECT_EQ (model.undoStack.size(), undoSize + 2); // one before, one after

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
}

TEST_F (FreshProcessorLine, TransactionsDoNotNest)
{
    model.beginTransaction();
    model.addNote (makeNote (0.5, 0.25, 40));
    model.beginTransaction(); // changes nothing
    EXPECT_TRUE (model.changedInTransaction);
    model.addNote (makeNote (1.0, 0.25, 41));
    model.endTransaction(); // closes the one transaction
    EXPECT_FALSE (model.inTransaction);

    model.endTransaction(); // nothing open: nothing
    model.addNote (makeNote (2.0, 0.25, 43)); // an individual step

    // The line has six notes: three from the fixture, two from the transaction and one added after
    // it. The first undo takes off the last add, the second both notes of the transaction, which
    // shows that the inner begin did not split it.
    model.undo();
    EXPECT_EQ (model.numNotes, 5);
    model.undo();
    EXPECT_EQ (model.numNotes, 3);
}

TEST_F (FreshProcessorLine, TransactionWithoutChangeAddsNoSnapshotButPostsAMessage)
{
    ChangeCounter changes (model);
    // Clears the count of what the setup may have posted, so that the next collect tells about the
    // transaction alone.
    changes.collect();
    const auto undoSize = model.undoStack.size();

    model.beginTransaction();
    model.endTransaction();

    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_GE (changes.collect(), 1);

    model.endTransaction(); // none open: no message
    EXPECT_EQ (changes.collect(), 0);
}

TEST_F (FreshProcessorLine, TransactionInsideAGestureTakesNoSnapshots)
{
    const auto undoSize = model.undoStack.size();

    model.beginGesture();
    model.beginTransaction();
    model.addNote (makeNote (0.5, 0.25, 40));
    model.endTransaction();
    // endTransaction would stack its result here if no gesture were active. Inside one it leaves
    // that to endGesture, or a single drag would take two undos.
    EXPECT_EQ (model.undoStack.size(), undoSize);
    model.endGesture();

    EXPECT_EQ (model.undoStack.size(), undoSize + 1);
}

TEST_F (FreshProcessorLine, SetModeEndsTheCallersTransactionAndTheNextAddIsItsOwnStep)
{
    model.beginTransaction();
    // setMode closes the open transaction itself, which is why no endTransaction follows. A caller
    // cannot join a mode change and the edits after it into one step by wrapping them this way.
    model.setMode (0);
    EXPECT_FALSE (model.inTransaction);

    model.addNote (makeNote (2.0, 0.5, 37));

    model.undo(); // only the add
    EXPECT_EQ (model.numNotes, 3);
    EXPECT_EQ (model.mode, 0);

    model.undo(); // then the mode change
    EXPECT_EQ (model.numNotes, 3);
    EXPECT_EQ (model.mode, 1);
}

// Two comparisons are at work: pushUndo ignores the name, undo does not. If undo ignored it as
// well, it would pass over the top snapshot as equal and restore the two-note line, so the user
// would lose a note along with the name.
TEST_F (FreshProcessorLine, NameOnlyDifferencesAreNotStackedButUndoRestoresThem)
{
    const auto undoSize = model.undoStack.size();

    model.setMelodyName ("Liked line");
    model.pushUndo();
    EXPECT_EQ (model.undoStack.size(), undoSize); // equal to the top in count, key, mode and notes

    model.undo(); // the top differs in the name: a real step
    EXPECT_TRUE (model.getMelodyName().isEmpty());
    EXPECT_EQ (model.numNotes, 3);
    EXPECT_EQ (model.undoStack.size(), undoSize - 1);
}

TEST_F (FreshProcessorLine, BarsOnlyDifferencesAreNotStackedButUndoRestoresThem)
{
    const auto undoSize = model.undoStack.size();

    model.setBars (4);
    model.pushUndo();
    EXPECT_EQ (model.undoStack.size(), undoSize);

    // The top snapshot has one bar and three notes. Restoring it brings the bars back from 4 to 1,
    // and the note count shows that undo did not go one snapshot too far.
    model.undo();
    EXPECT_EQ (model.bars, 1);
    EXPECT_EQ (model.numNotes, 3);
}

TEST_F (FreshProcessorLine, UndoAndRedoLeaveTheUnsnapshottedState)
{
    model.setBpm (99.0);
    model.setId ("pattern-7");
    model.errorMessage = "";
    model.addLockedRegion (1.0, 2.0);
    model.userNotes.push_back (makeNote (0.0, 1.0, 60, 127));

    // Two undos and a redo restore a line three times. A restore that also wrote back tempo, id,
    // locked regions or user notes would show in the checks below.
    model.undo();
    model.undo();
    model.redo();

    EXPECT_DOUBLE_EQ (model.getBpm(), 99.0);
    EXPECT_EQ (model.getId(), "pattern-7");
    ASSERT_EQ (model.getLockedRegions().size(), 1u);
    EXPECT_DOUBLE_EQ (model.getLockedRegions()[0].start, 1.0);
    EXPECT_EQ (model.getNumUserNotes(), 1);
}

TEST_F (FreshProcessorLine, TheOctaveOffsetComesBackWithTheNotesItMoved)
{
    // The octave control: one step that moves the notes and the offset together.
    const auto stepOctave = [this] (int octave)
    {
        model.beginTransaction();
        // shiftOctave takes a difference and setOctaveOffset the new value, so the old offset has
        // to be read before it is overwritten. Going from 1 to 2 shifts by 1, which moves the
        // notes by twelve; in the other order the difference would come out as 0.
        model.shiftOctave (octave - model.getOctaveOffset());
        model.setOctaveOffset (octave);
        model.endTransaction();
    };

    const auto atZero = model.notes[0].number;
    stepOctave (1);
    stepOctave (2);
    ASSERT_EQ (model.notes[0].number, atZero + 24);

    model.undo();
    EXPECT_EQ (model.getOctaveOffset(), 1);
    EXPECT_EQ (model.notes[0].number, atZero + 12);
    model.undo();
    EXPECT_EQ (model.getOctaveOffset(), 0);
    EXPECT_EQ (model.notes[0].number, atZero);

    model.redo();
    EXPECT_EQ (model.getOctaveOffset(), 1);
    EXPECT_EQ (model.notes[0].number, atZero + 12);

    // On an empty line only the offset changes, and it is still a step of its own.
    model.clear();
    // clear takes no snapshot, so this gives the empty line one, still with offset 1. The step
    // below then calls shiftOctave with -2, finds no note to move and sets the offset to -1, and
    // the undo has to bring back the 1.
    model.pushUndo();
    stepOctave (-1);
    model.undo();
    EXPECT_EQ (model.getOctaveOffset(), 1);
}

TEST_F (FreshProcessorLine, UndoRestoresKeyModeNameAndBars)
{
    model.setKey (4);
    model.setMode (2);
    model.setMelodyName ("x");
    model.setBars (2);

    // Undoes until the key is back instead of a fixed number of times, so the test does not depend
    // on how many steps the four setters make. The key was set first, so mode, name and bars must
    // have come back by then too. The check for an empty stack ends the loop if the key never
    // returns.
    while (! model.undoStack.empty() && model.getScaleTransposition() != -5)
        model.undo();

    EXPECT_EQ (model.getScaleTransposition(), -5);
    EXPECT_EQ (model.mode, 1);
    EXPECT_TRUE (model.getMelodyName().isEmpty());
    EXPECT_EQ (model.bars, 1);
}

TEST_F (FreshProcessorLine, UndoAndRedoPostMessagesOnlyWithAHistory)
{
    ChangeCounter changes (model);
    changes.collect();

    model.undo();
    EXPECT_GE (changes.collect(), 1);
    model.redo();
    EXPECT_GE (changes.collect(), 1);

    model.redo(); // empty redo stack
    EXPECT_EQ (changes.collect(), 0);

    MelodyModel empty;
    empty.undo(); // takes the empty line's snapshot
    // Attached after the undo that still had a snapshot to take, so it counts the one that has
    // none.
    ChangeCounter emptyChanges (empty);
    empty.undo(); // empty undo stack
    EXPECT_EQ (emptyChanges.collect(), 0);
}

//==============================================================================
// Every edit is undone to exactly the state before it, also after an undo, a redo,
// a key change or a mode change.

TEST_F (FreshProcessorLine, DeleteAfterUndoIsUndoneToTheTwoNotes)
{
    model.undo();
    ASSERT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));

    // The stack holds the lines of 0 and 1 notes, but not the two-note line on screen. The
    // deletion has to stack that line before it changes it, or the undo below would give back one
    // note at 0.0 instead of two.
    deleteLikeThePianoRoll (model, 0);
    ASSERT_THAT (positionsOf (model), ElementsAre (1.5));

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));

    model.redo();
    EXPECT_THAT (positionsOf (model), ElementsAre (1.5));
}

TEST_F (FreshProcessorLine, DeleteAfterKeyChangeUndoesOnlyTheDeletion)
{
    // setKey records its own step. The first undo must therefore stop at key 7 with the note
    // restored, and only the second may go back to -5.
    model.setKey (7);
    deleteLikeThePianoRoll (model, 0);

    model.undo();
    EXPECT_EQ (model.getScaleTransposition(), 7);
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));

    model.undo();
    EXPECT_EQ (model.getScaleTransposition(), -5);
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

TEST_F (FreshProcessorLine, EditAfterModeChangeUndoesOnlyTheEdit)
{
    model.setMode (0);
    model.setNote (1, makeNote (1.75, 0.65, 36, 127));

    // Mode 0 after this undo shows that the edit and the mode change were kept as two steps.
    model.undo();
    EXPECT_EQ (model.mode, 0);
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));

    model.undo();
    EXPECT_EQ (model.mode, 1);
}

TEST_F (FreshProcessorLine, AddAfterUndoIsUndoneToTheTwoNotes)
{
    model.undo();
    // As with a deletion, the two-note line has to be stacked before the new note goes in, or undo
    // would fall back to one note.
    model.addNote (makeNote (2.0, 0.5, 43));

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
}

TEST_F (FreshProcessorLine, EditAfterRedoIsUndoneToTheRedoneState)
{
    model.undo();
    model.redo(); // three notes; the top is now the two-note line
    // The redone line itself is not on the stack, so setNote must stack it first. Otherwise the
    // undo would skip it and leave two notes.
    model.setNote (0, makeNote (0.25, 0.9, 36, 127));

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

TEST_F (FreshProcessorLine, SingleEditsAfterAnUndoTakeNoSnapshotInsideAGesture)
{
    model.undo();
    model.beginGesture(); // takes the state before the gesture
    const auto undoSize = model.undoStack.size();
    // Of the two notes one is left after this, so index 0 in the next call is the remaining note.
    // After an undo these edits would each see to a snapshot of the state before them; inside the
    // gesture beginGesture has already taken it.
    model.removeNote (0);
    model.setNote (0, makeNote (2.0, 0.5, 40));
    model.addNote (makeNote (3.0, 0.5, 40));
    EXPECT_EQ (model.undoStack.size(), undoSize);
    model.endGesture();

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
}

TEST_F (FreshProcessorLine, RemoveWithoutPushUndoIsUndoneAsWell)
{
    model.undo();
    model.removeNote (1); // no snapshot after it

    // The line of one note is on no snapshot here. undo compares it with the top, the two-note
    // line that removeNote stacked, finds them different and restores the top.
    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5));
}

TEST_F (FreshProcessorLine, RemoveInsideATransactionMarksItChanged)
{
    model.beginTransaction();
    model.removeNote (0);
    EXPECT_TRUE (model.changedInTransaction);
    model.endTransaction();

    model.undo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
}

TEST_F (FreshProcessorLine, OrdinaryEditsStillStackOneSnapshotEach)
{
    // The current line is already the top of the stack, so the state before each edit needs no
    // second snapshot: three edits give three, not six. Index 3 below exists only because the add
    // comes first.
    const auto undoSize = model.undoStack.size();
    model.addNote (makeNote (2.0, 0.5, 43));
    model.setNote (3, makeNote (2.25, 0.5, 43));
    deleteLikeThePianoRoll (model, 0);
    EXPECT_EQ (model.undoStack.size(), undoSize + 3);
}

/** Random sequences of edits, undos, redos, gestures and transactions, as the editor
    makes them: after every edit that changes the line, one undo gives back exactly the
    state before it and one redo the state after it. Renaming and changing the bars
    take no snapshot of their own, but the edit after them still undoes to them. */
TEST (UndoProperty, EveryEditIsUndoneToExactlyTheStateBeforeIt)
{
    // The fixed seed makes mt19937 give the same numbers in each run. How uniform_int_distribution
    // maps them is left to the standard library, so a round number from a failure may mean another
    // edit elsewhere.
    std::mt19937 random (20240611u);
    const auto pick = [&random] (int lo, int hi)
    { return std::uniform_int_distribution<int> (lo, hi) (random); };
    // Positions run from 0.0 to 3.75 and lengths from 0.25 to 2.0 in steps of 0.25, so the notes
    // often overlap or coincide. The order in which the arguments draw their numbers is
    // unspecified in C++.
    const auto randomNote = [&pick]
    { return makeNote (pick (0, 15) * 0.25, pick (1, 8) * 0.25, pick (24, 60), pick (1, 127)); };

    MelodyModel model;
    addDefaultBassLine (model);
    int checkedEdits = 0;

    for (int round = 0; round < 3000; ++round)
    {
        const int action = pick (0, 11);

        if (action == 11)
        {
            // The bars become 1, 2, 4 or 8. Nothing is checked in this round, but the new name or
            // bar count is part of the picture taken before the next edit, and the undo of that
            // edit has to keep it.
            if (pick (0, 1) == 0)
                model.setMelodyName ("line " + juce::String (pick (0, 3)));
            else
                model.setBars (1 << pick (0, 3));
            continue;
        }

        // Undo and redo are left unchecked here. They bring the history into states where the top
        // snapshot is not the current line, which are the hard ones for the next edit.
        if (action == 0)
        {
            model.undo();
            continue;
        }

        if (action == 1)
        {
            model.redo();
            continue;
        }

        const auto before = pictureOf (model);

        switch (action)
        {
            case 2:
                model.addNote (randomNote());
                break;
            case 3:
                if (model.numNotes > 0)
                    model.setNote (pick (0, model.numNotes - 1), randomNote());
                break;
            case 4:
                if (model.numNotes > 0)
                    deleteLikeThePianoRoll (model, pick (0, model.numNotes - 1));
                break;
            case 5:
                model.setKey (pick (0, 11));
                break;
            case 6:
                model.setMode (pick (0, 2));
                break;
            case 7: // a drag
                // The number of steps is drawn once, from 0 to 4. With 0 it is a click without a
                // move: the picture stays the same and the undo check is skipped.
                model.beginGesture();
                for (int step = 0, steps = pick (0, 4); step < steps && model.numNotes > 0; ++step)
                    model.setNote (pick (0, model.numNotes - 1), randomNote());
                model.endGesture();
                break;
            case 8: // the octave control
                model.beginTransaction();
                model.shiftOctave (pick (0, 1) == 0 ? -1 : 1);
                // A pushUndo within the open transaction must not make a second step, or the
                // single undo below would not reach the state before.
                model.pushUndo();
                model.endTransaction();
                break;
            case 9: // a double-click add
                model.beginTransaction();
                model.addNote (randomNote());
                model.endTransaction();
                break;
            case 10: // a state-restore-like rewrite inside a transaction
                model.beginTransaction();
                model.clear();
                for (int k = 0, count = pick (0, 4); k < count; ++k)
                    model.addNote (randomNote());
                model.endTransaction();
                break;
            default:
                break;
        }

        const auto after = pictureOf (model);
        ASSERT_TRUE (playsTheLineAsItStands (model)) << "round " << round << " action " << action;

        // An edit without effect, such as setting the key that is already set, stacks no step. An
        // undo would then take back some earlier edit and the comparison would fail for no reason.
        if (samePicture (before, after))
            continue;

        ++checkedEdits;
        model.undo();
        ASSERT_TRUE (samePicture (pictureOf (model), before))
            << "round " << round << " action " << action << "\nexpected " << describe (before) << "\ngot      "
            << describe (pictureOf (model));

        ASSERT_TRUE (playsTheLineAsItStands (model)) << "round " << round << " action " << action << " undone";

        // The redo also puts the edit back, so the line keeps developing from round to round and
        // the next edit starts from a redone state.
        model.redo();
        ASSERT_TRUE (samePicture (pictureOf (model), after)) << "round " << round << " action " << action;
        ASSERT_TRUE (playsTheLineAsItStands (model)) << "round " << round << " action " << action << " redone";

        ASSERT_LE (model.undoStack.size(), 51u);
    }

    // Guards against a run that skips nearly all its checks. Nine of the twelve actions are edits,
    // so about 2250 of the 3000 rounds reach the comparison.
    EXPECT_GT (checkedEdits, 1000);
}
