// Locked regions, user-input notes and the octave offset.

#include "model/MelodyModel.h"
#include "model/ModelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using ombrelune_test::addDefaultBassLine;
using ombrelune_test::ChangeCounter;
using ombrelune_test::makeNote;

namespace
{
using Range = std::pair<double, double>;

// Turns the regions into pairs, which EXPECT_EQ can compare and print. Their stored order is kept,
// so the tests check order as well as bounds.
std::vector<Range> rangesOf (MelodyModel& model)
{
    std::vector<Range> result;

    for (const auto& r : model.getLockedRegions())
        result.emplace_back (r.start, r.end);

    return result;
}

// Adds the ranges one at a time through the model, so ranges that overlap would be merged here
// too.
void addRegions (MelodyModel& model, std::initializer_list<Range> ranges)
{
    for (const auto& r : ranges)
        model.addLockedRegion (r.first, r.second);
}

/** Fills the table directly with notes, as a previous generation would have left them. */
void setTable (MelodyModel& model, std::initializer_list<Note> table)
{
    // Resetting the count is enough to empty the table, since entries beyond numNotes do not count
    // as notes. The list must fit into the table; nothing here checks that.
    model.numNotes = 0;

    for (const auto& n : table)
        model.notes[static_cast<size_t> (model.numNotes++)] = n;
}

// The parts of a note that the merge tests compare. Velocity is left out, so a wrong velocity
// would not fail them.
struct Expected
{
    double pos;
    double len;
    int number;
};

// Compares the table entry by entry in stored order, without sorting, because the order in which a
// merge writes notes is part of what is tested.
void expectTable (MelodyModel& model, std::initializer_list<Expected> expected)
{
    // Stops this helper on a wrong count, so the loop does not read entries beyond the notes in
    // use. The calling test itself goes on.
    ASSERT_EQ (model.numNotes, static_cast<int> (expected.size()));
    int i = 0;

    for (const auto& e : expected)
    {
        const auto& n = model.notes[static_cast<size_t> (i)];
        // Shortened lengths come from subtraction, so a tiny rounding error is accepted.
        EXPECT_NEAR (n.pos, e.pos, 1e-12) << "entry " << i;
        EXPECT_NEAR (n.len, e.len, 1e-12) << "entry " << i;
        EXPECT_EQ (n.number, e.number) << "entry " << i;
        ++i;
    }
}
} // namespace

//==============================================================================
// Adding and removing regions

struct AddCase
{
    const char* name;
    // Added one by one in this order, so these ranges must not overlap if they are to be separate
    // regions when the tested call comes.
    std::vector<Range> before;
    Range added;
    // In stored order, which need not be order by time.
    std::vector<Range> after;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo (const AddCase& c, std::ostream* os) { *os << c.name; }

class AddLockedRegion : public ::testing::TestWithParam<AddCase>
{
};

TEST_P (AddLockedRegion, MergesOverlappingRegions)
{
    MelodyModel model;

    for (const auto& r : GetParam().before)
        model.addLockedRegion (r.first, r.second);

    model.addLockedRegion (GetParam().added.first, GetParam().added.second);
    EXPECT_EQ (rangesOf (model), GetParam().after);
}

// A merged region spans everything it overlaps and goes to the end of the list. In CoversSeveral,
// 0.5 to 4.5 swallows 1 to 2 and 3 to 4, while 5 to 6 is untouched and so comes first. Overlap is
// strict: ranges that share just an end point stay separate.
INSTANTIATE_TEST_SUITE_P (
    LockedRegions,
    AddLockedRegion,
    ::testing::Values (
        AddCase { "Reversed", {}, { 2.0, 1.0 }, {} },
        AddCase { "Empty", {}, { 1.0, 1.0 }, {} },
        AddCase { "First", {}, { 1.0, 2.0 }, { { 1.0, 2.0 } } },
        AddCase { "BridgesTwo", { { 0.0, 1.0 }, { 2.0, 3.0 } }, { 0.5, 2.5 }, { { 0.0, 3.0 } } },
        AddCase { "TouchingDoesNotMerge", { { 0.0, 1.0 } }, { 1.0, 2.0 }, { { 0.0, 1.0 }, { 1.0, 2.0 } } },
        AddCase { "TouchingOnTheLeft", { { 1.0, 2.0 } }, { 0.0, 1.0 }, { { 1.0, 2.0 }, { 0.0, 1.0 } } },
        AddCase { "InsideIsAbsorbed", { { 0.0, 4.0 } }, { 1.0, 2.0 }, { { 0.0, 4.0 } } },
        AddCase { "CoversSeveral", { { 1.0, 2.0 }, { 5.0, 6.0 }, { 3.0, 4.0 } }, { 0.5, 4.5 }, { { 5.0, 6.0 }, { 0.5, 4.5 } } },
        AddCase { "KeepsInsertionOrder", { { 3.0, 4.0 }, { 0.0, 1.0 } }, { 6.0, 7.0 }, { { 3.0, 4.0 }, { 0.0, 1.0 }, { 6.0, 7.0 } } },
        AddCase { "ExtendsRight", { { 0.0, 2.0 } }, { 1.0, 3.0 }, { { 0.0, 3.0 } } },
        AddCase { "NanIsRefused", {}, { std::numeric_limits<double>::quiet_NaN(), 1.0 }, {} }));

TEST (LockedRegions, RefusedAddsPostNothing)
{
    MelodyModel model;
    ChangeCounter changes (model);
    // Called for its effect alone, so that the counts below cover what the test does and not what
    // came before.
    changes.collect();

    model.addLockedRegion (2.0, 1.0);
    model.addLockedRegion (1.0, 1.0);
    model.removeLockedRange (2.0, 1.0);
    model.removeLockedRange (1.0, 1.0);
    EXPECT_EQ (changes.collect(), 0);

    model.addLockedRegion (1.0, 2.0);
    // At least one message is required; the exact number is left open.
    EXPECT_GE (changes.collect(), 1);
    model.removeLockedRange (5.0, 6.0); // a < b: posts even when it cuts nothing
    EXPECT_GE (changes.collect(), 1);
}

TEST (LockedRegions, ClearOnNoRegionsStillPostsAMessage)
{
    MelodyModel model;
    ChangeCounter changes (model);
    changes.collect();

    // Unlike a refused add or remove, clearing reports a change even when there was nothing to
    // clear.
    model.clearLockedRegions();
    EXPECT_TRUE (model.getLockedRegions().empty());
    EXPECT_GE (changes.collect(), 1);
}

struct RemoveCase
{
    const char* name;
    std::vector<Range> before;
    // May be reversed, in which case the regions are expected to stay as they were.
    Range removed;
    std::vector<Range> after;
};

void PrintTo (const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveLockedRange : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P (RemoveLockedRange, CutsTheRangeOutOfEveryRegion)
{
    MelodyModel model;

    for (const auto& r : GetParam().before)
        model.addLockedRegion (r.first, r.second);

    model.removeLockedRange (GetParam().removed.first, GetParam().removed.second);
    EXPECT_EQ (rangesOf (model), GetParam().after);
}

// Each region loses the part it shares with the removed range, and what is left stays in its
// place. In SeveralKeepOrder, removing 1 to 7 trims 0 to 2 down to 0 to 1, drops 3 to 5 and trims
// 6 to 8 down to 7 to 8. Leftovers as short as 0.001 beat are kept.
INSTANTIATE_TEST_SUITE_P (
    LockedRegions,
    RemoveLockedRange,
    ::testing::Values (
        RemoveCase { "SplitsInTwo", { { 0.0, 4.0 } }, { 1.0, 2.0 }, { { 0.0, 1.0 }, { 2.0, 4.0 } } },
        RemoveCase { "RemovesACoveredRegion", { { 1.0, 2.0 } }, { 0.0, 4.0 }, {} },
        RemoveCase { "RemovesAnEqualRegion", { { 1.0, 2.0 } }, { 1.0, 2.0 }, {} },
        RemoveCase { "CutsTheLeftPart", { { 1.0, 3.0 } }, { 0.0, 2.0 }, { { 2.0, 3.0 } } },
        RemoveCase { "CutsTheRightPart", { { 1.0, 3.0 } }, { 2.0, 4.0 }, { { 1.0, 2.0 } } },
        RemoveCase { "TouchingLeavesAlone", { { 1.0, 2.0 } }, { 2.0, 3.0 }, { { 1.0, 2.0 } } },
        RemoveCase { "TouchingOnTheLeft", { { 1.0, 2.0 } }, { 0.0, 1.0 }, { { 1.0, 2.0 } } },
        RemoveCase { "Reversed", { { 0.0, 4.0 } }, { 2.0, 1.0 }, { { 0.0, 4.0 } } },
        RemoveCase { "SeveralKeepOrder", { { 0.0, 2.0 }, { 3.0, 5.0 }, { 6.0, 8.0 } }, { 1.0, 7.0 }, { { 0.0, 1.0 }, { 7.0, 8.0 } } },
        RemoveCase { "NoMinimumLength", { { 0.0, 4.0 } }, { 0.001, 3.999 }, { { 0.0, 0.001 }, { 3.999, 4.0 } } }));

// A region includes its start but not its end, so a note starting exactly where a region ends is
// free. The merge tests below rely on this.
TEST (LockedRegions, InRegionIsTrueAtTheStartAndFalseAtTheEnd)
{
    MelodyModel model;
    addRegions (model, { { 1.0, 2.0 }, { 4.0, 4.5 } });

    EXPECT_FALSE (model.isInLockedRegion (0.999));
    EXPECT_TRUE (model.isInLockedRegion (1.0));
    EXPECT_TRUE (model.isInLockedRegion (1.5));
    EXPECT_FALSE (model.isInLockedRegion (2.0));
    EXPECT_TRUE (model.isInLockedRegion (4.25));
    EXPECT_FALSE (model.isInLockedRegion (4.5));
    // NaN lies in no region.
    EXPECT_FALSE (model.isInLockedRegion (std::numeric_limits<double>::quiet_NaN()));
}

TEST (LockedRegions, GetLockedRegionsIsACopy)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 1.0);
    auto copy = model.getLockedRegions();
    // Emptying the returned list must leave the model's own regions alone.
    copy.clear();
    EXPECT_EQ (model.getLockedRegions().size(), 1u);
}

TEST (LockedRegions, RegionsAreNotPartOfUndo)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.addLockedRegion (0.0, 1.0);
    // The region was added after the bass line, yet undo() must not take it away.
    model.undo();
    EXPECT_EQ (model.getLockedRegions().size(), 1u);
}

//==============================================================================
// Merging a generation with the regions

TEST (MergeWithLockedRegions, ShortensNewNotesAndKeepsLockedOnes)
{
    MelodyModel model;
    model.addLockedRegion (2.0, 3.0);
    // The note at 2.25 starts inside the region and must survive; the one at 0 starts outside and
    // must give way to the new generation.
    setTable (model, { makeNote (2.25, 0.5, 36), makeNote (0.0, 1.0, 40) });

    // The merge is called with the model's lock held, here and in the tests below.
    const juce::ScopedLock sl (model.lock);
    // The first note would reach 2.5 and run into the region, so it is cut to 2 − 1 − 0.0625 =
    // 0.9375. The second starts inside the region and is dropped.
    model.mergeWithLockedRegions ({ makeNote (1.0, 1.5, 38), makeNote (2.5, 0.5, 38) });

    // New notes are written first and the kept ones after them, so the table is not in time order.
    expectTable (model, { { 1.0, 0.9375, 38 }, { 2.25, 0.5, 36 } });
}

TEST (MergeWithLockedRegions, NoteEndingTooCloseToARegionIsDropped)
{
    MelodyModel model;
    model.addLockedRegion (2.0, 3.0);
    setTable (model, {});

    const juce::ScopedLock sl (model.lock);
    model.mergeWithLockedRegions ({ makeNote (1.95, 0.5, 38) }); // c − pos − 0.0625 = −0.0125

    // The note starts before the region, but nothing is left of it once the gap of 0.0625 is taken
    // off.
    EXPECT_EQ (model.numNotes, 0);
}

TEST (MergeWithLockedRegions, TheEarliestRegionStartCuts)
{
    MelodyModel model;
    // The later region is added first, so taking the first region in the list instead of the
    // earliest would cut the long note at 3 and fail.
    addRegions (model, { { 3.0, 3.5 }, { 2.0, 2.5 } });
    setTable (model, {});

    const juce::ScopedLock sl (model.lock);
    model.mergeWithLockedRegions ({ makeNote (0.0, 4.0, 38), makeNote (2.5, 1.0, 40), makeNote (3.5, 0.5, 41) });

    // 0 → cut before 2; 2.5 (the end of a region, not in it) → cut before 3; 3.5 untouched
    expectTable (model, { { 0.0, 1.9375, 38 }, { 2.5, 0.4375, 40 }, { 3.5, 0.5, 41 } });
}

TEST (MergeWithLockedRegions, KeptNoteEndsBeforeALaterNoteOfTheSameNumber)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 1.0);
    setTable (model, { makeNote (0.0, 2.0, 36) });

    const juce::ScopedLock sl (model.lock);
    // The new note starts at the region's end, which is outside it, so it is accepted. The kept
    // note has the same number and would sound until 2, so it is cut to 1 − 0 − 0.0625 = 0.9375.
    model.mergeWithLockedRegions ({ makeNote (1.0, 0.5, 36) });

    expectTable (model, { { 1.0, 0.5, 36 }, { 0.0, 0.9375, 36 } });
}

TEST (MergeWithLockedRegions, KeptNoteIsNotShortenedByOtherNumbers)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 1.0);
    setTable (model, { makeNote (0.0, 2.0, 36) });

    const juce::ScopedLock sl (model.lock);
    // Same positions as in the test before, but with number 38 the two notes may overlap and the
    // kept one stays 2 beats long.
    model.mergeWithLockedRegions ({ makeNote (1.0, 0.5, 38) });

    expectTable (model, { { 1.0, 0.5, 38 }, { 0.0, 2.0, 36 } });
}

TEST (MergeWithLockedRegions, KeptNotesShortenAgainstEarlierKeptNotes)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 4.0);
    // Table order: the later note first, so it is already in the table when the long one is kept.
    setTable (model, { makeNote (2.0, 0.5, 36), makeNote (0.5, 3.0, 36) });

    const juce::ScopedLock sl (model.lock);
    // With no new notes, just the kept ones can shorten each other: the long note ends at 2 −
    // 0.0625, which leaves 2 − 0.0625 − 0.5 = 1.4375.
    model.mergeWithLockedRegions ({});

    expectTable (model, { { 2.0, 0.5, 36 }, { 0.5, 1.4375, 36 } });
}

TEST (MergeWithLockedRegions, TinyKeptNoteIsDropped)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 1.0);
    // Both notes start inside the region, so the first one can be dropped for its length alone.
    setTable (model, { makeNote (0.5, 0.005, 36), makeNote (0.25, 0.5, 40) });

    const juce::ScopedLock sl (model.lock);
    model.mergeWithLockedRegions ({});

    expectTable (model, { { 0.25, 0.5, 40 } });
}

TEST (MergeWithLockedRegions, KeptNoteCutToATinyPieceIsDropped)
{
    MelodyModel model;
    model.addLockedRegion (0.0, 1.0);

    const juce::ScopedLock sl (model.lock);

    // A later note of the same number at 1.02 would cut the kept note at 0.9575: 0.0075 beat.
    setTable (model, { makeNote (0.95, 1.0, 36) });
    model.mergeWithLockedRegions ({ makeNote (1.02, 0.25, 36) });
    expectTable (model, { { 1.02, 0.25, 36 } });

    // At 1.0 the cut would not lie after the kept note's start (1.0 − 0.0625 < 0.95): no cut.
    setTable (model, { makeNote (0.95, 1.0, 36) });
    model.mergeWithLockedRegions ({ makeNote (1.0, 0.25, 36) });
    // A cut that leaves too little removes the note, while a cut point before the note's start is
    // ignored. The second case therefore keeps its full length and overlaps the new note.
    expectTable (model, { { 1.0, 0.25, 36 }, { 0.95, 1.0, 36 } });
}

TEST (MergeWithLockedRegions, WithoutRegionsReplacesTheTable)
{
    MelodyModel model;
    setTable (model, { makeNote (0.0, 1.0, 36), makeNote (1.0, 1.0, 38) });

    const juce::ScopedLock sl (model.lock);
    // Neither sorted nor trimmed: the new notes go in as given, overlaps included, and the two old
    // ones disappear.
    model.mergeWithLockedRegions ({ makeNote (0.5, 0.5, 40), makeNote (0.25, 0.5, 41), makeNote (3.0, 2.0, 43) });

    expectTable (model, { { 0.5, 0.5, 40 }, { 0.25, 0.5, 41 }, { 3.0, 2.0, 43 } });
}

TEST (MergeWithLockedRegions, NeverExceedsTheTable)
{
    MelodyModel model;
    std::vector<Note> many;
    // These notes all start at beat 4 or later, clear of the region added below, so the table's
    // size is what limits them. Their length of 0.001 also shows that the minimum for kept notes
    // does not apply to new ones.
    for (int i = 0; i < 1500; ++i)
        many.push_back (makeNote (4.0 + i * 0.001, 0.001, 40));

    {
        const juce::ScopedLock sl (model.lock);
        model.mergeWithLockedRegions (many);
    }
    EXPECT_EQ (model.numNotes, MelodyModel::maxNotes);

    // With a region: 1024 new notes fill the table, the kept note finds no room.
    model.addLockedRegion (0.0, 1.0);
    setTable (model, { makeNote (0.0, 0.5, 36) });
    {
        const juce::ScopedLock sl (model.lock);
        model.mergeWithLockedRegions (many);
    }
    EXPECT_EQ (model.numNotes, MelodyModel::maxNotes);
    // New notes take their places first. A 36 here would mean that the kept note had pushed one of
    // them out.
    EXPECT_EQ (model.notes.back().number, 40);
}

TEST (MergeWithLockedRegions, TakesNoSnapshotAndPostsNothing)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.addLockedRegion (0.0, 1.0);
    // Read after the setup, so that anything the setup put on the stack is not blamed on the
    // merge.
    const auto undoSize = model.undoStack.size();

    ChangeCounter changes (model);
    changes.collect();

    {
        const juce::ScopedLock sl (model.lock);
        model.mergeWithLockedRegions ({ makeNote (2.0, 1.0, 40) });
    }

    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_EQ (changes.collect(), 0);
    // Of the bass line just the first note starts inside the region; the others make way for the
    // new note at 2.
    expectTable (model, { { 2.0, 1.0, 40 }, { 0.0, 0.9, 36 } });
}

//==============================================================================
// User-input notes and the octave offset

TEST (UserNotes, CountAndClear)
{
    MelodyModel model;
    addDefaultBassLine (model);

    for (int i = 0; i < 12; ++i)
        model.userNotes.push_back (makeNote (i * 0.5, 0.5, 48 + i, 127));

    EXPECT_EQ (model.getNumUserNotes(), 12);

    ChangeCounter changes (model);
    changes.collect();
    model.clearUserNotes();
    EXPECT_EQ (model.getNumUserNotes(), 0);
    // Clearing user notes is silent, unlike clearing the locked regions.
    EXPECT_EQ (changes.collect(), 0);
}

TEST (UserNotes, SetKeepsAtMostTheCap)
{
    MelodyModel model;

    // Empty, below the cap, exactly at it, one above and far above. The same model is used
    // throughout, so the sizes also show that each call replaces the earlier notes instead of
    // adding to them.
    for (const int count : { 0, 3, MelodyModel::maxUserNotes, MelodyModel::maxUserNotes + 1, 3 * MelodyModel::maxUserNotes })
    {
        std::vector<Note> notes;
        for (int i = 0; i < count; ++i)
            notes.push_back (makeNote (i * 0.25, 0.25, 40 + i % 12, 100));

        model.setUserNotes (notes);
        ASSERT_EQ (model.getNumUserNotes(), std::min (count, MelodyModel::maxUserNotes)) << count << " notes";

        // front() must not be called on an empty list, which the first count produces.
        if (count > 0)
        {
            // Numbers rise from 40, so with one note too many, dropping the first instead of the
            // last would give 41 here.
            EXPECT_EQ (model.userNotes.front().number, 40) << "the first notes are the ones kept";
        }
    }
}

TEST (UserNotes, NotPartOfUndo)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.userNotes.push_back (makeNote (0.0, 0.5, 48, 127));
    model.setOctaveOffset (-1);

    model.undo();
    // Going back and forward again checks both directions: neither step may remove, restore or
    // double the note, or change the offset.
    model.redo();

    EXPECT_EQ (model.getNumUserNotes(), 1);
    EXPECT_EQ (model.getOctaveOffset(), -1);
}

TEST (OctaveOffset, StoresAndReadsWithoutAMessage)
{
    MelodyModel model;
    ChangeCounter changes (model);
    changes.collect();

    // Covers negative, zero and positive offsets, each read back exactly as it was set.
    for (const int offset : { -3, 0, 3, 2 })
    {
        model.setOctaveOffset (offset);
        EXPECT_EQ (model.getOctaveOffset(), offset);
    }

    EXPECT_EQ (changes.collect(), 0);
}
