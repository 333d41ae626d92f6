// The copy of the line that the audio thread plays: it follows every change of the
// line, and the changes inside a transaction all at once.

#include "model/Melody.h"
#include "model/MelodyModel.h"
#include "model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using ombrelune_test::addDefaultBassLine;
using ombrelune_test::makeNote;
using ombrelune_test::playsTheLineAsItStands;

namespace
{
// One way to change the line. The name appears in the failure message, as all changes run in the
// same loop.
struct LineChange
{
    const char* name;
    std::function<void (MelodyModel&)> apply;
};

// Differs from the default bass line in the number of notes, bars and key, so a load that left one
// of these out of the played copy would be noticed.
Melody makeEntry()
{
    Melody entry;
    entry.bars = 2;
    entry.scaleTransposition = 4;
    entry.mode = Mode::major;
    entry.notes.add (makeNote (0.5, 0.25, 41));
    entry.notes.add (makeNote (2.5, 0.5, 47));
    return entry;
}
} // namespace

TEST (PlayedLine, FollowsEveryChangeOfTheLine)
{
    // clang-format off
    const LineChange changes[] {
        { "addNote",               [] (MelodyModel& m) { m.addNote (makeNote (2.0, 0.5, 41)); } },
        { "setNote",               [] (MelodyModel& m) { m.setNote (1, makeNote (1.75, 0.5, 38)); } },
        { "removeNote",            [] (MelodyModel& m) { m.removeNote (0); } },
        { "clear",                 [] (MelodyModel& m) { m.clear(); } },
        { "setBars",               [] (MelodyModel& m) { m.setBars (4); } },
        { "setScaleTransposition", [] (MelodyModel& m) { m.setScaleTransposition (3); } },
        { "setKey",                [] (MelodyModel& m) { m.setKey (7); } },
        { "setMode",               [] (MelodyModel& m) { m.setMode (Mode::major); } },
        { "convertNotesToMode",    [] (MelodyModel& m) { m.convertNotesToMode (Mode::minor, Mode::phrygianDominant); } },
        { "snapToScale",           [] (MelodyModel& m) { m.setNote (0, makeNote (0.0, 0.9, 37)); m.snapToScale(); } },
        { "shiftOctave",           [] (MelodyModel& m) { m.shiftOctave (-1); } },
        { "loadMelody",            [] (MelodyModel& m) { m.loadMelody (makeEntry()); } },
        { "undo",                  [] (MelodyModel& m) { m.undo(); } },
        { "redo",                  [] (MelodyModel& m) { m.undo(); m.redo(); } },
        { "undo to the empty line",[] (MelodyModel& m) { m.undo(); m.undo(); m.undo(); } },
        { "a drag, before release",[] (MelodyModel& m) { m.beginGesture(); m.setNote (2, makeNote (3.25, 0.5, 43)); } },
        { "merge with regions",    [] (MelodyModel& m) { m.addLockedRegion (1.0, 2.0); m.mergeWithLockedRegions ({ makeNote (0.25, 0.5, 48) }); } },
        { "merge without regions", [] (MelodyModel& m) { m.mergeWithLockedRegions ({ makeNote (0.25, 0.5, 48) }); } },
    };
    // clang-format on

    for (const auto& change : changes)
    {
        // Each change gets its own model, so neither its notes nor its undo history depend on the
        // changes before it.
        MelodyModel model;
        addDefaultBassLine (model);
        model.setNote (1, makeNote (1.5, 0.65, 40, 90)); // pitch class 4 for the mode changes
        change.apply (model);
        // The comparison follows the call directly, with no message loop in between, so the played
        // copy must be up to date when the change returns. Notes, key and bars are compared; the
        // mode is not.
        EXPECT_TRUE (playsTheLineAsItStands (model)) << change.name;
    }
}

// Between beginTransaction and endTransaction the model's own line changes while the played copy
// stays as it was, so the audio thread does not hear a cleared or half-written line.
TEST (PlayedLine, ChangesInsideATransactionAreHeardWhenItEnds)
{
    MelodyModel model;
    addDefaultBassLine (model);

    model.beginTransaction(); // as a state restore or a generation job writes a line
    model.clear();
    model.setBars (2);
    model.setScaleTransposition (3);
    model.addNote (makeNote (0.0, 1.0, 48));
    model.mergeWithLockedRegions ({ makeNote (1.0, 1.0, 50) });
    model.snapToScale();

    {
        // The lock covers all reads of the played line, as in playsTheLineAsItStands. The inner
        // block releases it before the transaction is ended.
        const juce::ScopedLock sl (model.lock);
        const auto& played = model.getPlayedLine();
        // These are still the values from before the transaction: three default notes, one bar,
        // key -5 and the third note at 3.0. The edited line already has two bars and no longer
        // starts from those notes.
        EXPECT_EQ (played.numNotes, 3);
        EXPECT_EQ (played.bars, 1);
        EXPECT_EQ (played.scaleTransposition, -5);
        EXPECT_EQ (played.notes[2].pos, 3.0);
    }

    model.endTransaction();
    EXPECT_TRUE (playsTheLineAsItStands (model));
}

// setKey ends a transaction that its caller opened, so there is no endTransaction call here. The
// note added before it was held back until then and must become audible together with the new key.
TEST (PlayedLine, AKeyChangeThatEndsTheCallersTransactionIsHeardAtOnce)
{
    MelodyModel model;
    addDefaultBassLine (model);

    model.beginTransaction();
    model.addNote (makeNote (2.0, 0.5, 43));
    model.setKey (2); // closes the transaction

    // Checked apart from the played line, since a transaction left open would also hold back the
    // changes that follow.
    EXPECT_FALSE (model.inTransaction);
    EXPECT_TRUE (playsTheLineAsItStands (model));
}
