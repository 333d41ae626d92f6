// The current bass line: note table, key, mode and scales.

#include "model/MelodyModel.h"
#include "model/Melody.h"
#include "model/ModelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <vector>

using ombrelune_test::addDefaultBassLine;
using ombrelune_test::ChangeCounter;
using ombrelune_test::makeNote;
using ombrelune_test::numbersOf;
using ombrelune_test::positionsOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The int extremes serve as indices, modes, roots, pitches and bar counts below. Plain int
// arithmetic on them would overflow, so those cases hold only if the model saturates, widens or
// reduces before it calculates.
constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

// Replaces the table with one note per number, at positions 0, 1, 2 and so on, so that numbersOf()
// can be compared with the input in the same order. More than maxNotes numbers would not fit,
// because addNote() refuses a note once the table is full.
void setNumbers (MelodyModel& model, const std::vector<int>& numbers)
{
    // clear() leaves mode and key alone, which is why a test may assign model.mode first and call
    // this helper afterwards.
    model.clear();

    for (size_t i = 0; i < numbers.size(); ++i)
        model.addNote (makeNote (static_cast<double> (i), 0.5, numbers[i]));
}

// Fills each slot up to maxNotes. Starts are 0.01 apart and i % 128 keeps the numbers within MIDI
// range, so the last of the 1024 notes sits at 10.23 with number 127.
void fillTable (MelodyModel& model)
{
    for (int i = 0; i < MelodyModel::maxNotes; ++i)
        model.addNote (makeNote (i * 0.01, 0.01, i % 128));
}
} // namespace

//==============================================================================
// Construction and the note table

TEST (MelodyModelTable, StartsAsAnEmptyMinorLineInKeyMinusFiveWithOneSnapshot)
{
    MelodyModel model;
    EXPECT_EQ (model.numNotes, 0);
    EXPECT_EQ (model.getScaleTransposition(), -5);
    EXPECT_EQ (model.mode, 1);
    EXPECT_DOUBLE_EQ (model.getBpm(), 120.0);
    EXPECT_EQ (model.bars, 1);
    EXPECT_TRUE (model.getId().isEmpty());
    EXPECT_TRUE (model.getMelodyName().isEmpty());
    EXPECT_TRUE (model.errorMessage.isEmpty());
    EXPECT_EQ (model.getOctaveOffset(), 0);
    EXPECT_EQ (model.getNumUserNotes(), 0);
    EXPECT_TRUE (model.getLockedRegions().empty());
    EXPECT_FALSE (model.gestureActive);
    EXPECT_FALSE (model.inTransaction);
    EXPECT_FALSE (model.changedInTransaction);
    ASSERT_EQ (model.undoStack.size(), 1u); // the snapshot of the empty model
    EXPECT_EQ (model.undoStack.front().numNotes, 0);
    EXPECT_TRUE (model.redoStack.empty());
}

// The stored number and the heard pitch differ: notes are kept relative to the key, and
// soundingPitch() adds the key afterwards. Here 36 + (-5) gives 31.
TEST (MelodyModelTable, DefaultBassLineEntryZero)
{
    MelodyModel model;
    addDefaultBassLine (model);

    ASSERT_EQ (model.numNotes, 3);
    const Note* first = model.getNote (0);
    EXPECT_DOUBLE_EQ (first->pos, 0.0);
    EXPECT_DOUBLE_EQ (first->len, 0.9);
    EXPECT_EQ (first->number, 36);
    EXPECT_EQ (first->velocity, 127);
    // Key −5: the default notes sound at MIDI 31.
    EXPECT_EQ (MelodyModel::soundingPitch (first->number, model.getScaleTransposition()), 31);
}

TEST (MelodyModelTable, AddNoteOnFullTableChangesNothing)
{
    MelodyModel model;
    fillTable (model);
    ASSERT_EQ (model.numNotes, MelodyModel::maxNotes);

    const auto undoSize = model.undoStack.size();
    // This has to be a copy. A reference to the last slot would follow an overwrite, and the
    // comparison below would then hold whatever addNote() did.
    const Note last = model.notes.back();

    ChangeCounter changes (model);
    // This first collect() discards what is already pending, so the count checked at the end
    // belongs to the refused addNote() alone.
    changes.collect();

    // Position 99.0 lies far from the 10.23 of the last filled slot, so an overwrite of that slot
    // would show up in the position check.
    model.addNote (makeNote (99.0, 1.0, 60));

    EXPECT_EQ (model.numNotes, MelodyModel::maxNotes);
    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_DOUBLE_EQ (model.notes.back().pos, last.pos);
    EXPECT_EQ (changes.collect(), 0);
}

TEST (MelodyModelTable, SetAndRemoveOutsideTheTableChangeNothing)
{
    MelodyModel model;
    addDefaultBassLine (model);
    const auto undoSize = model.undoStack.size();

    // With three notes, 3 is the first index past the used entries although the table has a slot
    // for it. The bound is therefore numNotes, not maxNotes. The undo size is compared too,
    // because a refused edit must not leave a step that undoes nothing.
    for (const int index : { -1, 3, 4, intMin, intMax })
    {
        model.setNote (index, makeNote (7.0, 1.0, 50));
        model.removeNote (index);
    }

    EXPECT_EQ (model.numNotes, 3);
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 36, 36));
    EXPECT_EQ (model.undoStack.size(), undoSize);
}

TEST (MelodyModelTable, SetNoteInRangeReplacesTheEntry)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.setNote (1, makeNote (2.0, 0.25, 40, 90));

    const Note* n = model.getNote (1);
    EXPECT_DOUBLE_EQ (n->pos, 2.0);
    EXPECT_DOUBLE_EQ (n->len, 0.25);
    EXPECT_EQ (n->number, 40);
    EXPECT_EQ (n->velocity, 90);
}

// Removal closes the gap and keeps the order: old entries 1 and 2 become 0 and 1. Lengths are
// checked along with positions to show that whole notes move, 0.65 and 0.8 being the lengths that
// belonged to 1.5 and 3.0.
TEST (MelodyModelTable, RemoveNoteZeroShiftsTheRestDownInOrder)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.removeNote (0);

    EXPECT_EQ (model.numNotes, 2);
    EXPECT_THAT (positionsOf (model), ElementsAre (1.5, 3.0));
    EXPECT_DOUBLE_EQ (model.getNote (0)->len, 0.65);
    EXPECT_DOUBLE_EQ (model.getNote (1)->len, 0.8);
}

// getNote() clamps to the whole fixed table, not to the notes in use: this model is empty, yet
// index 5 yields slot 5. A returned pointer is thus no sign that a note exists there, and callers
// have to compare the index with numNotes themselves.
TEST (MelodyModelTable, GetNoteClampsItsIndexIntoTheTable)
{
    MelodyModel model;
    const Note* first = &model.notes.front();
    const Note* last = &model.notes.back();

    EXPECT_EQ (model.getNote (0), first);
    EXPECT_EQ (model.getNote (5), &model.notes[5]);
    EXPECT_EQ (model.getNote (-1), first);
    EXPECT_EQ (model.getNote (intMin), first);
    EXPECT_EQ (model.getNote (MelodyModel::maxNotes), last);
    EXPECT_EQ (model.getNote (intMax), last);
}

// Each field gets a value other than its default first, so that both a reset and a missing reset
// become visible. Only the notes, the id and the error message go; tempo, bars, key, mode, name,
// locked regions, user notes and octave offset survive.
TEST (MelodyModelTable, ClearEmptiesNotesErrorAndIdOnly)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.setId ("abc");
    model.errorMessage = "failure";
    model.setMelodyName ("My line");
    model.setBpm (95.0);
    model.setBars (2);
    model.setKey (3);
    model.setMode (0);
    model.addLockedRegion (0.0, 1.0);
    model.userNotes.push_back (makeNote (0.0, 1.0, 40));
    model.setOctaveOffset (2);
    // Both stack sizes are read after the setters above and just before clear(), so that only the
    // effect of clear() is measured. It records no snapshot, so a caller that wants to undo a
    // clear has to arrange for one.
    const auto undoSize = model.undoStack.size();
    const auto redoSize = model.redoStack.size();

    model.clear();

    EXPECT_EQ (model.numNotes, 0);
    EXPECT_TRUE (model.getId().isEmpty());
    EXPECT_TRUE (model.errorMessage.isEmpty());
    EXPECT_EQ (model.getMelodyName(), "My line");
    EXPECT_DOUBLE_EQ (model.getBpm(), 95.0);
    EXPECT_EQ (model.bars, 2);
    EXPECT_EQ (model.getScaleTransposition(), 3);
    EXPECT_EQ (model.mode, 0);
    EXPECT_EQ (model.getLockedRegions().size(), 1u);
    EXPECT_EQ (model.getNumUserNotes(), 1);
    EXPECT_EQ (model.getOctaveOffset(), 2);
    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_EQ (model.redoStack.size(), redoSize);
}

//==============================================================================
// Scalar fields

TEST (MelodyModelFields, SettersStoreTheirValues)
{
    MelodyModel model;
    model.setBpm (87.5);
    model.setId ("local-1");
    model.setMelodyName ("Name");
    model.setScaleTransposition (11);
    model.setOctaveOffset (-3);

    EXPECT_DOUBLE_EQ (model.getBpm(), 87.5);
    EXPECT_EQ (model.getId(), "local-1");
    EXPECT_EQ (model.getMelodyName(), "Name");
    EXPECT_EQ (model.getScaleTransposition(), 11);
    EXPECT_EQ (model.getOctaveOffset(), -3);
}

// This is the quiet way to change the key: no snapshot, and no change message either, whereas
// setKey() posts one when the key differs. The stored numbers stay at 36 because the key is added
// only when a sounding pitch is computed.
TEST (MelodyModelFields, SetScaleTranspositionTakesNoSnapshot)
{
    MelodyModel model;
    addDefaultBassLine (model);
    const auto undoSize = model.undoStack.size();
    model.setScaleTransposition (4);
    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 36, 36));
}

// A bar count with the beats expected for it: four per bar, held at the int limits when the
// product does not fit.
struct BarsCase
{
    int bars;
    int beats;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type it prints. Without it, a failing case would be reported as the raw bytes of the struct.
void PrintTo (const BarsCase& c, std::ostream* os) { *os << c.bars << " bars"; }

class LengthInBeats : public ::testing::TestWithParam<BarsCase>
{
};

// Zero and negative bar counts are multiplied like any other, so -3 gives -12. At the top, intMax
// / 4 is 536870911 and still fits as 2147483644; one bar more would need 2147483648, one above
// intMax, and is held at intMax. At the bottom, intMin / 4 times four is exactly intMin, and
// anything lower stays there.
TEST_P (LengthInBeats, IsBarsTimesFourWithoutOverflow)
{
    MelodyModel model;
    model.setBars (GetParam().bars);
    EXPECT_EQ (model.getLengthInBeats(), GetParam().beats);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (MelodyModelFields, LengthInBeats,
                          ::testing::Values (BarsCase { 1, 4 }, BarsCase { 2, 8 }, BarsCase { 4, 16 }, BarsCase { 8, 32 },
                                             BarsCase { 0, 0 }, BarsCase { -3, -12 },
                                             BarsCase { intMax / 4, (intMax / 4) * 4 },
                                             BarsCase { intMax / 4 + 1, intMax }, BarsCase { intMax, intMax },
                                             BarsCase { intMin / 4, intMin }, BarsCase { intMin / 4 - 1, intMin },
                                             BarsCase { intMin, intMin }));
// clang-format on

struct PitchCase
{
    int number;
    int transposition;
    int expected;
};

void PrintTo (const PitchCase& c, std::ostream* os) { *os << c.number << " + " << c.transposition; }

class SoundingPitch : public ::testing::TestWithParam<PitchCase>
{
};

// Clamping to 0..127 applies to the sum, not to the inputs: -20 + 30 gives 10, where clamping the
// number first would give 30, and 200 - 100 gives 100 instead of 27. The sum needs a type wider
// than int, since intMax + intMax would overflow; intMax + intMin is -1 and so ends at 0.
TEST_P (SoundingPitch, AddsTheKeyAndClampsToMidi)
{
    EXPECT_EQ (MelodyModel::soundingPitch (GetParam().number, GetParam().transposition), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (MelodyModelFields, SoundingPitch,
                          ::testing::Values (PitchCase { 36, -5, 31 }, PitchCase { 36, 7, 43 }, PitchCase { 39, 7, 46 },
                                             PitchCase { 0, 0, 0 }, PitchCase { 127, 0, 127 },
                                             PitchCase { 120, 10, 127 }, PitchCase { 2, -5, 0 },
                                             PitchCase { -20, 30, 10 }, PitchCase { 200, -100, 100 },
                                             PitchCase { intMax, intMax, 127 }, PitchCase { intMin, intMin, 0 },
                                             PitchCase { intMax, intMin, 0 }, PitchCase { intMin, intMax, 0 },
                                             PitchCase { intMax, 0, 127 }, PitchCase { intMin, 200, 0 }));
// clang-format on

//==============================================================================
// Scales

TEST (MelodyModelScales, IsInScaleMasks)
{
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };
    const std::vector<int> minor { 0, 2, 3, 5, 7, 8, 10 };
    const std::vector<int> phrygianDominant { 0, 1, 4, 5, 7, 8, 10 };

    // Asks for all twelve pitch classes in ascending order, so comparing with the full list
    // catches a surplus class as well as a missing one.
    const auto classesOf = [] (int mode)
    {
        std::vector<int> classes;
        for (int pc = 0; pc < 12; ++pc)
            if (MelodyModel::isInScale (mode, pc))
                classes.push_back (pc);
        return classes;
    };

    EXPECT_EQ (classesOf (0), major);
    EXPECT_EQ (classesOf (1), minor);
    EXPECT_EQ (classesOf (2), phrygianDominant);

    // The mode is a plain int that can hold anything. For scale lookups, values other than 0 and 2
    // behave as mode 1.
    for (const int other : { 3, -1, 7, 100, intMin, intMax })
        EXPECT_EQ (classesOf (other), minor) << "mode " << other;
}

// In C++ the remainder keeps the sign of the dividend, so -1 % 12 is -1 and has to be wrapped to
// 11. Each right-hand side names a class that is in its scale, so a negative value that simply
// matched nothing would fail here.
TEST (MelodyModelScales, IsInScaleReducesAnyPitchClass)
{
    EXPECT_EQ (MelodyModel::isInScale (0, 12 + 4), MelodyModel::isInScale (0, 4));
    EXPECT_EQ (MelodyModel::isInScale (0, -1), MelodyModel::isInScale (0, 11));
    EXPECT_EQ (MelodyModel::isInScale (2, intMin), MelodyModel::isInScale (2, 4)); // intMin ≡ 4 (mod 12)
    EXPECT_EQ (MelodyModel::isInScale (1, intMax), MelodyModel::isInScale (1, 7)); // intMax ≡ 7 (mod 12)
}

// The 75 entries come from ten full octaves, 0 to 119, with seven notes each, plus 120, 122, 123,
// 125 and 127 from the cut-off last one. Ascending order is part of the contract, as other tests
// run binary_search over the palette.
TEST (MelodyModelScales, MinorPaletteForRootZero)
{
    MelodyModel model;
    const auto palette = model.scaleNotes (0);

    ASSERT_EQ (palette.size(), 75u);
    EXPECT_THAT (std::vector<int> (palette.begin(), palette.begin() + 8), ElementsAre (0, 2, 3, 5, 7, 8, 10, 12));
    EXPECT_THAT (std::vector<int> (palette.end() - 6, palette.end()), ElementsAre (118, 120, 122, 123, 125, 127));
    EXPECT_TRUE (std::is_sorted (palette.begin(), palette.end()));
}

// In the partial octave 120 to 127 each of the three scales has five members for root 0, hence the
// equal size. That does not carry over to other roots: minor on root 1 has only the classes 1, 3,
// 4 and 6 there, which makes 74.
TEST (MelodyModelScales, EveryScaleHas75NumbersForRootZero)
{
    MelodyModel model;

    for (const int mode : { 0, 1, 2 })
    {
        model.mode = mode;
        EXPECT_EQ (model.scaleNotes (0).size(), 75u) << "mode " << mode;
    }
}

// The palette begins at the lowest MIDI number in the scale, not at the root, so 0 to 6 already
// hold members below the root 7. Major on 7 has the classes 7, 9, 11, 0, 2, 4 and 6, so 18 (class
// 6) is in and 17 (class 5) is out.
TEST (MelodyModelScales, MajorPaletteForRootSeven)
{
    MelodyModel model;
    model.mode = 0;
    const auto palette = model.scaleNotes (7);

    EXPECT_THAT (std::vector<int> (palette.begin(), palette.begin() + 9), ElementsAre (0, 2, 4, 6, 7, 9, 11, 12, 14));
    for (const int n : { 0, 7, 9, 11, 12, 14, 16, 18, 19 })
        EXPECT_TRUE (std::binary_search (palette.begin(), palette.end(), n)) << n;
    for (const int n : { 1, 3, 5, 8, 10, 13, 17 })
        EXPECT_FALSE (std::binary_search (palette.begin(), palette.end(), n)) << n;
}

TEST (MelodyModelScales, AnyRootIsReducedModuloTwelve)
{
    MelodyModel model;

    // Mode 9 is included so that the fallback to minor goes through the same root reduction as the
    // three real scales.
    for (const int mode : { 0, 1, 2, 9 })
    {
        model.mode = mode;

        for (int r = 0; r < 12; ++r)
        {
            const auto expected = model.scaleNotes (r);
            EXPECT_EQ (model.scaleNotes (r + 12), expected);
            EXPECT_EQ (model.scaleNotes (r - 12), expected);
            EXPECT_EQ (model.scaleNotes (r + 12000), expected);
            EXPECT_EQ (model.scaleNotes (r - 12000), expected);
            EXPECT_EQ (model.scaleNotes (-2147483640 + r), expected); // ≡ r, near intMin

            // 2147483640 is a multiple of 12 and only 7 below intMax. For r above 7 the sum in the
            // test itself would be signed overflow, which is undefined behaviour.
            if (r <= 7)
            {
                EXPECT_EQ (model.scaleNotes (2147483640 + r), expected); // ≡ r, up to intMax
            }
        }

        // Keys may be negative, and the default key -5 has to select the same palette as root 7.
        EXPECT_EQ (model.scaleNotes (-5), model.scaleNotes (7));
        EXPECT_EQ (model.scaleNotes (intMax), model.scaleNotes (7)); // 2147483647 ≡ 7
        EXPECT_EQ (model.scaleNotes (intMin), model.scaleNotes (4)); // −2147483648 ≡ 4
    }
}

TEST (MelodyModelScales, OtherModeUsesTheMinorPalette)
{
    MelodyModel model;
    model.mode = 1;
    const auto minor = model.scaleNotes (3);
    model.mode = 42;
    EXPECT_EQ (model.scaleNotes (3), minor);
}

//==============================================================================
// Snapping

struct SnapCase
{
    int mode;
    int number;
    int expected;
};

void PrintTo (const SnapCase& c, std::ostream* os) { *os << "mode " << c.mode << " number " << c.number; }

class SnapToScale : public ::testing::TestWithParam<SnapCase>
{
};

// Snapping works on stored numbers with root 0 and ignores the key, which is -5 here: on root 7,
// 38 would belong to mode 2's scale and stay, yet it moves to 37. Ties have no fixed direction. In
// mode 1, 37 is one step from both 36 and 38 and goes down, while 42, between 41 and 43, goes up.
// Numbers outside MIDI range end at 0 or 127.
TEST_P (SnapToScale, MovesTheNoteOntoTheScale)
{
    MelodyModel model;
    model.mode = GetParam().mode;
    // Position, length and velocity get unusual values so that the checks below prove only the
    // number changes.
    model.addNote (makeNote (1.25, 0.75, GetParam().number, 99));

    model.snapToScale();

    const Note* n = model.getNote (0);
    EXPECT_EQ (n->number, GetParam().expected);
    EXPECT_DOUBLE_EQ (n->pos, 1.25);
    EXPECT_DOUBLE_EQ (n->len, 0.75);
    EXPECT_EQ (n->velocity, 99);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (MelodyModelScales, SnapToScale,
                          ::testing::Values (SnapCase { 1, 37, 36 }, SnapCase { 1, 40, 41 }, SnapCase { 1, 42, 43 },
                                             SnapCase { 1, 47, 48 }, SnapCase { 1, -3, 0 }, SnapCase { 1, 39, 39 },
                                             SnapCase { 1, 36, 36 }, SnapCase { 0, 44, 43 }, SnapCase { 0, 42, 43 },
                                             SnapCase { 2, 38, 37 }, // PhrDom: 37 is one step away, 40 two
                                             SnapCase { 1, 128, 127 }, SnapCase { 1, 1000, 127 },
                                             SnapCase { 1, intMax, 127 }, SnapCase { 1, intMin, 0 },
                                             SnapCase { 0, intMin, 0 }, SnapCase { 0, intMax, 127 }));
// clang-format on

TEST (MelodyModelScales, SnapToScaleWalksEveryEntryAndTakesNoSnapshot)
{
    MelodyModel model;
    setNumbers (model, { 37, 40, 42, 47, 39 });
    const auto undoSize = model.undoStack.size();

    model.snapToScale();

    EXPECT_THAT (numbersOf (model), ElementsAre (36, 41, 43, 48, 39));
    EXPECT_EQ (model.undoStack.size(), undoSize);
}

TEST (MelodyModelScales, SnappedNumbersAreAlwaysInThePalette)
{
    MelodyModel model;

    for (const int mode : { 0, 1, 2 })
    {
        model.mode = mode;
        std::vector<int> numbers;
        // The range reaches past both ends of MIDI to include clamped numbers, and its 170 entries
        // fit well within the table.
        for (int n = -20; n < 150; ++n)
            numbers.push_back (n);
        setNumbers (model, numbers);

        model.snapToScale();

        const auto palette = model.scaleNotes (0);
        for (int i = 0; i < model.numNotes; ++i)
        {
            const int snapped = model.notes[static_cast<size_t> (i)].number;
            EXPECT_TRUE (std::binary_search (palette.begin(), palette.end(), snapped));
            const int original = numbers[static_cast<size_t> (i)];
            // The one-step limit holds only for numbers within MIDI range; -20, for example,
            // travels 20 steps to reach 0. Inside the range it holds even for mode 2, whose widest
            // gap runs from class 1 to 4: class 2 is next to 1, and class 3 next to 4.
            if (original >= 0 && original <= 127)
            {
                EXPECT_LE (std::abs (snapped - original), 1) << "mode " << mode << " number " << original;
            }
        }
    }
}

//==============================================================================
// Mode conversion and key

TEST (MelodyModelMode, MinorToMajorAndBack)
{
    MelodyModel model;
    setNumbers (model, { 36, 39, 43, 46 });

    model.setMode (0);
    EXPECT_EQ (model.mode, 0);
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 40, 43, 47));

    model.setMode (1);
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 39, 43, 46));
}

TEST (MelodyModelMode, MajorToPhrygianDominantLowersPitchClassFour)
{
    MelodyModel model;
    // Writing the field directly sets the starting mode without running a conversion; only the
    // setMode() call below should move notes.
    model.mode = 0;
    setNumbers (model, { 36, 40, 43, 47 });

    model.setMode (2);
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 39, 43, 46));
}

struct ConversionCase
{
    int newMode;
    int number;
    int expected;
};

void PrintTo (const ConversionCase& c, std::ostream* os) { *os << "to mode " << c.newMode << " number " << c.number; }

class ConvertNotesToMode : public ::testing::TestWithParam<ConversionCase>
{
};

// Calls the conversion directly, without setMode(), so that only the change to the numbers is
// tested. Any class shift comes first and the clamp to 0..127 last, so a number outside MIDI range
// is pulled in even when its class is not shifted.
TEST_P (ConvertNotesToMode, RaisesLowersAndClamps)
{
    MelodyModel model;
    model.addNote (makeNote (0.0, 1.0, GetParam().number));
    // The old mode only has to differ from the new one, because equal modes return without
    // touching or clamping anything.
    const int oldMode = GetParam().newMode == 1 ? 0 : 1;
    model.convertNotesToMode (oldMode, GetParam().newMode);
    EXPECT_EQ (model.getNote (0)->number, GetParam().expected);
}

// Mode 7 shows that conversion treats unknown modes differently from scale lookups: it shifts
// nothing, so 40 stays 40, whereas mode 1 lowers it to 39, although isInScale() reads both modes
// as minor. The case intMax - 4 is 2147483643, which is 3 above a multiple of 12, so the raise has
// to happen without overflow before the clamp gives 127.
INSTANTIATE_TEST_SUITE_P (
    MelodyModelMode,
    ConvertNotesToMode,
    ::testing::Values (
        // to Major: 1, 3, 8, 10 raised
        ConversionCase { 0, 37, 38 },
        ConversionCase { 0, 39, 40 },
        ConversionCase { 0, 44, 45 },
        ConversionCase { 0, 46, 47 },
        ConversionCase { 0, 36, 36 },
        ConversionCase { 0, 38, 38 },
        ConversionCase { 0, 42, 42 },
        // to Minor: 1 raised; 4, 9, 11 lowered
        ConversionCase { 1, 37, 38 },
        ConversionCase { 1, 40, 39 },
        ConversionCase { 1, 45, 44 },
        ConversionCase { 1, 47, 46 },
        ConversionCase { 1, 42, 42 },
        ConversionCase { 1, 43, 43 },
        // to PhrDom: 2, 4, 9, 11 lowered
        ConversionCase { 2, 38, 37 },
        ConversionCase { 2, 40, 39 },
        ConversionCase { 2, 45, 44 },
        ConversionCase { 2, 47, 46 },
        ConversionCase { 2, 37, 37 },
        ConversionCase { 2, 42, 42 },
        // to another mode: nothing converted, still clamped
        ConversionCase { 7, 37, 37 },
        ConversionCase { 7, 40, 40 },
        ConversionCase { 7, -2, 0 },
        ConversionCase { 7, 130, 127 },
        // clamping on any real change
        ConversionCase { 0, -2, 0 },
        ConversionCase { 1, -2, 0 },
        ConversionCase { 2, -2, 0 },
        ConversionCase { 0, 130, 127 },
        ConversionCase { 1, 130, 127 },
        ConversionCase { 2, 130, 127 },
        // negative numbers match no class: −11 % 12 is −11, not 1
        ConversionCase { 0, -11, 0 },
        ConversionCase { 1, -8, 0 },
        // extremes do not overflow
        ConversionCase { 0, std::numeric_limits<int>::max(), 127 },
        ConversionCase { 1, std::numeric_limits<int>::max(), 127 },
        ConversionCase { 2, std::numeric_limits<int>::max(), 127 },
        ConversionCase { 0, std::numeric_limits<int>::min(), 0 },
        ConversionCase { 1, std::numeric_limits<int>::min(), 0 },
        ConversionCase { 2, std::numeric_limits<int>::min(), 0 },
        ConversionCase { 0, std::numeric_limits<int>::max() - 4, 127 }, // pc 3: raised, then clamped
        ConversionCase { 2, std::numeric_limits<int>::min() + 10, 0 }));

// The early return for equal modes comes before the clamp, which is why -2 and 130 survive here
// but would become 0 and 127 in a real conversion.
TEST (MelodyModelMode, ConvertWithEqualModesDoesNothing)
{
    MelodyModel model;
    setNumbers (model, { -2, 37, 130 });
    model.convertNotesToMode (1, 1);
    EXPECT_THAT (numbersOf (model), ElementsAre (-2, 37, 130));
}

TEST (MelodyModelMode, InScaleNotesComeBackAfterSwitchingBack)
{
    MelodyModel model;

    // Only members of the starting scale are tested, because a number outside it need not return:
    // 37 goes from minor to major as 38, and back in minor 38 is a member and stays. Members
    // return because each raise is matched by a lowering, such as 39 to 40 and back to 39.
    const auto roundTrip = [&model] (int from, int via)
    {
        model.mode = from;
        std::vector<int> inScale;
        for (int n = 0; n < 128; ++n)
            if (MelodyModel::isInScale (from, n % 12))
                inScale.push_back (n);
        setNumbers (model, inScale);

        model.setMode (via);
        model.setMode (from);
        EXPECT_EQ (numbersOf (model), inScale) << from << " -> " << via << " -> " << from;
    };

    roundTrip (1, 0); // Minor → Major → Minor
    roundTrip (0, 2); // Major → PhrDom → Major
}

// Class 6 is in none of the three scales, yet conversion never shifts it. A converted line can
// therefore still hold numbers outside the new scale, and only snapToScale() would move them. The
// last mode, 5, checks that an unknown one leaves them alone as well.
TEST (MelodyModelMode, PitchClassSixNeverMoves)
{
    MelodyModel model;
    setNumbers (model, { 6, 42, 126 });

    for (const int m : { 0, 2, 1, 0, 1, 2, 5 })
    {
        model.setMode (m);
        EXPECT_THAT (numbersOf (model), ElementsAre (6, 42, 126));
    }
}

// 37 has pitch class 1, which belongs to mode 2's scale and is left in place by that conversion.
// Mode 0 has no class 1 and raises it to 38. The transaction setMode() works in must be closed
// when it returns.
TEST (MelodyModelMode, SetModeIsOneUndoStepAndDoesNotSnap)
{
    MelodyModel model;
    setNumbers (model, { 37 });
    const auto undoSize = model.undoStack.size();

    model.setMode (2); // pc 1 stays in PhrDom; no snapping to the scale follows
    EXPECT_EQ (model.undoStack.size(), undoSize); // the opening snapshot equals the top
    model.setMode (0);
    EXPECT_THAT (numbersOf (model), ElementsAre (38));
    EXPECT_FALSE (model.inTransaction);
}

TEST (MelodyModelMode, SameModeOrKeyTakesNoSnapshotAndPostsNothing)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.setMelodyName ("named"); // differs from the top only in the name: a snapshot would be dropped anyway
    // The sizes below are read in this state because a stray snapshot would be noticed here; with
    // the model equal to the top of the stack it would be dropped and leave no trace.
    model.undo(); // top now differs from the current state
    const auto undoSize = model.undoStack.size();
    const auto redoSize = model.redoStack.size();

    ChangeCounter changes (model);
    changes.collect();

    model.setMode (model.mode);
    model.setKey (model.getScaleTransposition());

    EXPECT_EQ (model.undoStack.size(), undoSize);
    EXPECT_EQ (model.redoStack.size(), redoSize);
    EXPECT_EQ (changes.collect(), 0);

    // Real changes follow on the same counter, which proves that the zero above came from the
    // early returns and not from a counter that hears nothing.
    model.setKey (2);
    EXPECT_GE (changes.collect(), 1);
    model.setMode (0);
    EXPECT_GE (changes.collect(), 1);
}

// A key change moves the sound, not the data: 36 and 39 stay stored while 36 + 7 and 39 + 7 are
// heard as 43 and 46. Applying the key to the numbers as well would transpose the line twice.
TEST (MelodyModelMode, SetKeyMovesNoNumber)
{
    MelodyModel model;
    setNumbers (model, { 36, 39 });

    model.setKey (7);

    EXPECT_EQ (model.getScaleTransposition(), 7);
    EXPECT_THAT (numbersOf (model), ElementsAre (36, 39));
    EXPECT_EQ (MelodyModel::soundingPitch (model.getNote (0)->number, model.getScaleTransposition()), 43);
    EXPECT_EQ (MelodyModel::soundingPitch (model.getNote (1)->number, model.getScaleTransposition()), 46);
}

// Transactions do not nest. After setKey() or setMode() really changes something, the caller's own
// transaction is over, so later edits are no longer grouped with the earlier ones unless a new one
// is begun.
TEST (MelodyModelMode, SetKeyAndSetModeCloseTheCallersTransaction)
{
    MelodyModel model;
    model.beginTransaction();
    model.setKey (3);
    EXPECT_FALSE (model.inTransaction);

    model.beginTransaction();
    model.setMode (0);
    EXPECT_FALSE (model.inTransaction);
}

//==============================================================================
// Octave

struct OctaveCase
{
    int number;
    int n;
    int expected;
};

void PrintTo (const OctaveCase& c, std::ostream* os) { *os << c.number << " by " << c.n; }

class ShiftOctave : public ::testing::TestWithParam<OctaveCase>
{
};

// The shift starts from the stored number and clamps only the result: -30 + 36 gives 6, where
// clamping first would give 36. A shift of 0 returns before the clamp and leaves 130 as it is.
// Twelve times intMax does not fit in an int, so the product has to be formed in a wider type.
TEST_P (ShiftOctave, AddsTwelveTimesNAndClamps)
{
    MelodyModel model;
    model.addNote (makeNote (0.0, 1.0, GetParam().number));
    model.shiftOctave (GetParam().n);
    EXPECT_EQ (model.getNote (0)->number, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (
    MelodyModelOctave, ShiftOctave,
    ::testing::Values (OctaveCase { 120, 1, 127 }, OctaveCase { 60, 1, 72 }, OctaveCase { 60, -1, 48 },
                       OctaveCase { 60, 3, 96 }, OctaveCase { 60, -3, 24 }, OctaveCase { 5, -1, 0 },
                       OctaveCase { 60, 0, 60 }, OctaveCase { 130, 0, 130 }, // n = 0 changes nothing, not even clamping
                       OctaveCase { 130, 1, 127 }, OctaveCase { -30, 1, 0 }, OctaveCase { -30, 3, 6 },
                       OctaveCase { 60, std::numeric_limits<int>::max(), 127 },
                       OctaveCase { 60, std::numeric_limits<int>::min(), 0 },
                       OctaveCase { std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 127 },
                       OctaveCase { std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), 0 },
                       OctaveCase { std::numeric_limits<int>::max(), -1, 127 },
                       OctaveCase { std::numeric_limits<int>::min(), 1, 0 }));
// clang-format on

TEST (MelodyModelOctave, ShiftMessagesAndNoSnapshot)
{
    MelodyModel model;
    addDefaultBassLine (model);
    const auto undoSize = model.undoStack.size();

    ChangeCounter changes (model);
    changes.collect();

    model.shiftOctave (0);
    EXPECT_EQ (changes.collect(), 0);

    model.shiftOctave (1);
    EXPECT_GE (changes.collect(), 1);
    EXPECT_THAT (numbersOf (model), ElementsAre (48, 48, 48));
    EXPECT_EQ (model.undoStack.size(), undoSize);
}

//==============================================================================
// Loading a library entry

TEST (MelodyModelLoad, KeepsTheFirst1024NotesAndTakesKeyAndModeAsTheyAre)
{
    MelodyModel model;
    addDefaultBassLine (model);
    model.setId ("service-id");
    model.errorMessage = "old error";
    model.addLockedRegion (0.0, 1.0);
    model.userNotes.push_back (makeNote (0.0, 1.0, 50, 127));
    model.setOctaveOffset (-2);
    model.setBpm (100.0);

    Melody entry;
    entry.name = "C Minor 120";
    entry.bpm = 133.0;
    entry.bars = 4;
    entry.scaleTransposition = 10;
    entry.mode = 2;
    // 1100 notes are 76 more than fit, and the surplus at the end is dropped. The numbers cycle
    // from 37 to 41, so note 1 is 38: adding the key 10 would make it 48 and converting to mode 2
    // would make it 37, so the check below rules out both.
    for (int i = 0; i < 1100; ++i)
        entry.notes.add (makeNote (i * 0.25, 0.25, 37 + (i % 5), 90));

    model.loadMelody (entry);

    ASSERT_EQ (model.numNotes, MelodyModel::maxNotes);
    EXPECT_DOUBLE_EQ (model.getNote (1023)->pos, 1023 * 0.25);
    EXPECT_EQ (model.getNote (1)->number, 38); // neither moved by the key nor converted to the mode
    EXPECT_EQ (model.getScaleTransposition(), 10);
    EXPECT_EQ (model.mode, 2);
    EXPECT_EQ (model.getMelodyName(), "C Minor 120");
    EXPECT_DOUBLE_EQ (model.getBpm(), 133.0);
    EXPECT_EQ (model.bars, 4);
    EXPECT_TRUE (model.getId().isEmpty());
    EXPECT_TRUE (model.errorMessage.isEmpty());
    EXPECT_FALSE (model.inTransaction);
    EXPECT_EQ (model.getLockedRegions().size(), 1u);
    EXPECT_EQ (model.getNumUserNotes(), 1);
    EXPECT_EQ (model.getOctaveOffset(), -2);
}

// Undo has to bring back key, mode, bars and name together with the notes. Otherwise the old
// numbers would be heard in the new entry's key.
TEST (MelodyModelLoad, IsOneUndoStep)
{
    MelodyModel model;
    addDefaultBassLine (model);
    const auto undoSize = model.undoStack.size();

    Melody entry;
    entry.name = "entry";
    entry.bars = 2;
    entry.scaleTransposition = 2;
    entry.mode = 0;
    entry.notes.add (makeNote (0.5, 1.0, 40));
    entry.notes.add (makeNote (2.5, 1.0, 43));

    model.loadMelody (entry);
    EXPECT_EQ (model.undoStack.size(), undoSize + 1); // before-snapshot equal to the top, plus the result

    model.undo();
    EXPECT_EQ (model.numNotes, 3);
    EXPECT_THAT (positionsOf (model), ElementsAre (0.0, 1.5, 3.0));
    EXPECT_EQ (model.getScaleTransposition(), -5);
    EXPECT_EQ (model.mode, 1);
    EXPECT_EQ (model.bars, 1);
    EXPECT_TRUE (model.getMelodyName().isEmpty());

    model.redo();
    EXPECT_THAT (positionsOf (model), ElementsAre (0.5, 2.5));
    EXPECT_EQ (model.getMelodyName(), "entry");
}

// A load that leaves no notes still counts as a step of its own, so a line replaced by an empty
// entry can be recovered.
TEST (MelodyModelLoad, EmptyEntryCanBeUndone)
{
    MelodyModel model;
    addDefaultBassLine (model);

    Melody entry;
    entry.name = "empty";
    model.loadMelody (entry);
    EXPECT_EQ (model.numNotes, 0);

    model.undo();
    EXPECT_EQ (model.numNotes, 3);
}

TEST (MelodyModelLoad, ClosesTheCallersTransactionAndPostsAMessage)
{
    MelodyModel model;
    ChangeCounter changes (model);
    changes.collect();

    model.beginTransaction();
    // Even a default-constructed entry loaded into an empty model posts a message; loadMelody()
    // does not compare contents to decide whether to notify.
    model.loadMelody (Melody {});
    EXPECT_FALSE (model.inTransaction);
    EXPECT_GE (changes.collect(), 1);
}

//==============================================================================
// Change messages of single edits

TEST (MelodyModelMessages, EditsPostAndRefusedEditsDoNot)
{
    MelodyModel model;
    ChangeCounter changes (model);
    changes.collect();

    model.addNote (makeNote (0.0, 1.0, 36));
    EXPECT_GE (changes.collect(), 1);

    model.setNote (0, makeNote (1.0, 1.0, 36));
    EXPECT_GE (changes.collect(), 1);

    // Only index 0 is in use, so both calls with index 1 are refused. The clear() that follows
    // does change the model but posts nothing, so its caller has to notify listeners where that
    // matters.
    model.setNote (1, makeNote (1.0, 1.0, 36));
    model.removeNote (1);
    model.clear();
    model.setBpm (90.0);
    model.setId ("x");
    model.setMelodyName ("y");
    model.setScaleTransposition (1);
    model.snapToScale();
    model.convertNotesToMode (2, 2);
    model.setOctaveOffset (1);
    model.clearUserNotes();
    model.pushUndo();
    EXPECT_EQ (changes.collect(), 0);

    // The table was emptied above, so a note is needed again for removeNote() to succeed. Its own
    // message is collected first and cannot be mistaken for the removal's.
    model.addNote (makeNote (0.0, 1.0, 36));
    changes.collect();
    model.removeNote (0);
    EXPECT_GE (changes.collect(), 1);

    model.setBars (2);
    EXPECT_GE (changes.collect(), 1);

    // The table is empty at this point, so no number can change. The message depends on the two
    // modes being different, not on a note having moved.
    model.convertNotesToMode (0, 1);
    EXPECT_GE (changes.collect(), 1);
}
