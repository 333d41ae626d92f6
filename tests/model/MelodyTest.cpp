// The library entry record and its "Melody" tree form, read as outside input:
// numbers that are not finite or out of range never reach the record as such.

#include "model/Melody.h"
#include "model/MelodyModel.h"
#include "model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using ombrelune_test::makeNote;

namespace
{
// Ends of the ranges that the number tests expect values to be clamped to: the int pair for bars,
// key, mode and note numbers, the int64 pair for the creation time.
constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr juce::int64 int64Min = std::numeric_limits<juce::int64>::min();
constexpr juce::int64 int64Max = std::numeric_limits<juce::int64>::max();

// Each field differs from its default (mode 2 against 1, key 4 against 7), so a field that is
// dropped on the way shows up in a comparison. The creation time needs more than 32 bits.
Melody makeEntry()
{
    Melody m;
    m.name = "G Minor 120 - 3";
    m.bpm = 97.5;
    m.bars = 2;
    m.creationTime = 1700000000123;
    m.scaleTransposition = 4;
    m.mode = 2;
    m.notes.add (makeNote (0.0, 0.9, 36, 127));
    // Note numbers -3 and 200 lie outside the MIDI range of 0 to 127 and velocity 0 is the lowest
    // there is. The record and its tree form carry them unchanged.
    m.notes.add (makeNote (1.5, 0.65, -3, 0));
    m.notes.add (makeNote (3.0, 0.8, 200, 64));
    // This note starts before the two above it, so a reader that sorted by position would fail the
    // comparison. One third has no exact decimal form and tests how many digits the text keeps.
    m.notes.add (makeNote (0.1, 1.0 / 3.0, 41, 1));
    return m;
}

// Doubles are compared with EXPECT_EQ, so the smallest rounding difference fails.
void expectSameRecord (const Melody& a, const Melody& b)
{
    EXPECT_EQ (a.name, b.name);
    EXPECT_EQ (a.bpm, b.bpm);
    EXPECT_EQ (a.bars, b.bars);
    EXPECT_EQ (a.creationTime, b.creationTime);
    EXPECT_EQ (a.scaleTransposition, b.scaleTransposition);
    EXPECT_EQ (a.mode, b.mode);
    // ASSERT ends this helper when the sizes differ, which keeps the loop from indexing past the
    // shorter list. It returns from the helper only; the calling test goes on.
    ASSERT_EQ (a.notes.size(), b.notes.size());

    for (int i = 0; i < a.notes.size(); ++i)
    {
        EXPECT_EQ (a.notes[i].pos, b.notes[i].pos) << "note " << i;
        EXPECT_EQ (a.notes[i].len, b.notes[i].len) << "note " << i;
        EXPECT_EQ (a.notes[i].number, b.notes[i].number) << "note " << i;
        EXPECT_EQ (a.notes[i].velocity, b.notes[i].velocity) << "note " << i;
    }
}

/** A tree as the library file gives it: read back from XML text, so every value is a text. */
juce::ValueTree throughXml (const juce::ValueTree& tree)
{
    const auto text = tree.toXmlString();
    return juce::ValueTree::fromXml (text);
}

// The values come in as juce::var and are stored unconverted, so a test decides whether the reader
// meets a text, an int, a double or a void value.
juce::ValueTree noteTree (const juce::var& pos, const juce::var& len, const juce::var& number, const juce::var& velocity)
{
    juce::ValueTree note ("Note");
    note.setProperty ("pos", pos, nullptr);
    note.setProperty ("len", len, nullptr);
    note.setProperty ("number", number, nullptr);
    note.setProperty ("velocity", velocity, nullptr);
    return note;
}

// Builds just the Notes list. The Melody node has no properties of its own, so a test that needs
// bpm, bars or others sets them on the returned tree.
juce::ValueTree melodyWithNotes (std::initializer_list<juce::ValueTree> notes)
{
    juce::ValueTree tree ("Melody");
    juce::ValueTree list ("Notes");

    for (const auto& n : notes)
        list.appendChild (n, nullptr);

    tree.appendChild (list, nullptr);
    return tree;
}
} // namespace

//==============================================================================
// The record

namespace
{
// The creation time cannot be known in advance, so it is bracketed by two clock readings. Both
// bounds are inclusive because all three readings can fall in the same millisecond.
void expectDefaultRecordMadeBetween (const Melody& m, juce::int64 before, juce::int64 after)
{
    EXPECT_TRUE (m.name.isEmpty());
    EXPECT_TRUE (m.notes.isEmpty());
    EXPECT_DOUBLE_EQ (m.bpm, 120.0);
    EXPECT_EQ (m.bars, 1);
    // Key and mode default to 7 and 1, not to zero. The tree reader falls back to the same two
    // values when the properties are absent.
    EXPECT_EQ (m.scaleTransposition, 7);
    EXPECT_EQ (m.mode, 1);
    EXPECT_GE (m.creationTime, before);
    EXPECT_LE (m.creationTime, after);
}
} // namespace

TEST (MelodyRecord, DefaultsAndCreationTime)
{
    const auto before = juce::Time::currentTimeMillis();
    // The creation time is taken while the record is constructed, so the clock must be read before
    // and after this line.
    const Melody m;
    const auto after = juce::Time::currentTimeMillis();

    expectDefaultRecordMadeBetween (m, before, after);
}

TEST (MelodyRecord, CopiesAreIndependentValues)
{
    const Melody original = makeEntry();
    Melody copy = original;
    // Writes into the copy's own note array through a reference. If the two records shared their
    // storage, the original's first note would read 99 instead of 36.
    copy.notes.getReference (0).number = 99;
    copy.name = "other";

    EXPECT_EQ (original.notes[0].number, 36);
    EXPECT_EQ (original.name, "G Minor 120 - 3");

    // This record already has its own creation time and defaults, so the assignment has to replace
    // every field and not only fill empty ones.
    Melody assigned;
    assigned = original;
    expectSameRecord (assigned, original);
}

TEST (MelodyRecord, IndexPastTheEndGivesADefaultRecordOfThatTime)
{
    juce::Array<Melody> library;
    library.add (makeEntry());

    const auto before = juce::Time::currentTimeMillis();
    // juce::Array returns a default-constructed element for an index out of range. With one entry
    // in the list, index 5 gives a new Melody whose creation time is that of this call, and not a
    // zeroed record.
    const Melody m = library[5];
    const auto after = juce::Time::currentTimeMillis();

    expectDefaultRecordMadeBetween (m, before, after);
}

//==============================================================================
// Tree form

TEST (MelodyTree, LayoutAndPropertyOrder)
{
    const auto tree = makeEntry().toValueTree();

    EXPECT_EQ (tree.getType().toString(), "Melody");
    // The exact count makes a newly added property fail here until the list below is extended.
    // ValueTree keeps insertion order, and its XML attributes follow that order.
    ASSERT_EQ (tree.getNumProperties(), 6);
    const char* order[] = { "name", "bpm", "bars", "creationTime", "scaleTransposition", "mode" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), order[i]);

    EXPECT_TRUE (tree["bpm"].isDouble());
    EXPECT_TRUE (tree["bars"].isInt());
    // 1700000000123 does not fit into 32 bits, so this property has to be an int64 where bars, key
    // and mode are plain ints.
    EXPECT_TRUE (tree["creationTime"].isInt64());
    EXPECT_TRUE (tree["scaleTransposition"].isInt());
    EXPECT_TRUE (tree["mode"].isInt());

    ASSERT_EQ (tree.getNumChildren(), 1);
    const auto notes = tree.getChild (0);
    EXPECT_EQ (notes.getType().toString(), "Notes");
    ASSERT_EQ (notes.getNumChildren(), 4);

    // The second note has number -3 and velocity 0, so the checks below also show that a negative
    // number is written as it is, without clamping to the MIDI range.
    const auto second = notes.getChild (1);
    EXPECT_EQ (second.getType().toString(), "Note");
    ASSERT_EQ (second.getNumProperties(), 4);
    EXPECT_EQ (second.getPropertyName (0).toString(), "pos");
    EXPECT_EQ (second.getPropertyName (1).toString(), "len");
    EXPECT_EQ (second.getPropertyName (2).toString(), "number");
    EXPECT_EQ (second.getPropertyName (3).toString(), "velocity");
    EXPECT_TRUE (second["pos"].isDouble());
    EXPECT_TRUE (second["number"].isInt());
    // Velocity is written as an int, although makeNote narrows it to eight bits when it builds the
    // note.
    EXPECT_TRUE (second["velocity"].isInt());
    EXPECT_EQ (static_cast<int> (second["number"]), -3);
    EXPECT_EQ (static_cast<int> (notes.getChild (0)["velocity"]), 127);
}

TEST (MelodyTree, RoundTrip)
{
    const Melody original = makeEntry();
    // The tree stays in memory here, so the reader gets typed values: doubles, ints and an int64.
    expectSameRecord (Melody::fromValueTree (original.toValueTree()), original);
}

TEST (MelodyTree, RoundTripThroughXmlText)
{
    const Melody original = makeEntry();
    // The reader now has to parse each number from text. The length of one third compares equal
    // only if the writer puts out enough digits to restore the same double.
    expectSameRecord (Melody::fromValueTree (throughXml (original.toValueTree())), original);
}

TEST (MelodyTree, RoundTripOfAnEmptyRecord)
{
    Melody original;
    // Zero is a legal stored value for bpm and bars. If the reader took it for a missing value, it
    // would give back the defaults of 120 and 1, and the comparison would fail.
    original.bpm = 0.0;
    original.bars = 0;
    expectSameRecord (Melody::fromValueTree (original.toValueTree()), original);
}

// Two rules for absent properties meet here. Bpm, bars and creation time become 0, not the 120, 1
// and current time of a new record, while key and mode keep their defaults of 7 and 1.
TEST (MelodyTree, OnlyANameReadsAsZerosAndDefaults)
{
    juce::ValueTree tree ("Melody");
    tree.setProperty ("name", "Only name", nullptr);

    const auto m = Melody::fromValueTree (tree);
    EXPECT_EQ (m.name, "Only name");
    EXPECT_EQ (m.bpm, 0.0);
    EXPECT_EQ (m.bars, 0);
    EXPECT_EQ (m.creationTime, 0);
    EXPECT_EQ (m.scaleTransposition, 7);
    EXPECT_EQ (m.mode, 1);
    EXPECT_TRUE (m.notes.isEmpty());
}

// For key and mode it is the presence of the property that selects the default, not its content.
// An empty text or "abc" is present and reads as 0, while an absent property gives 7 or 1.
TEST (MelodyTree, PresentKeyAndModeAreTakenEvenWhenNoNumber)
{
    juce::ValueTree tree ("Melody");
    tree.setProperty ("scaleTransposition", "", nullptr);
    tree.setProperty ("mode", "abc", nullptr);

    const auto m = Melody::fromValueTree (tree);
    EXPECT_EQ (m.scaleTransposition, 0);
    EXPECT_EQ (m.mode, 0);
}

TEST (MelodyTree, WithoutNotesChildThereAreNoNotes)
{
    juce::ValueTree tree ("Melody");
    tree.setProperty ("name", "x", nullptr);
    tree.appendChild (juce::ValueTree ("Other"), nullptr);
    // getChild returns a handle to the shared node, so this append changes the tree itself. The
    // note is well formed but sits under Other, where the reader does not look.
    tree.getChild (0).appendChild (noteTree (1.0, 1.0, 40, 100), nullptr);

    EXPECT_TRUE (Melody::fromValueTree (tree).notes.isEmpty());
}

// The list is found by its type and not by its position, as Other comes before it. The second list
// is neither merged nor preferred: one note with number 40 comes back, not three notes and not
// number 41.
TEST (MelodyTree, TheFirstNotesChildIsRead)
{
    juce::ValueTree tree ("Melody");
    tree.appendChild (juce::ValueTree ("Other"), nullptr);
    juce::ValueTree first ("Notes");
    first.appendChild (noteTree (1.0, 0.5, 40, 100), nullptr);
    juce::ValueTree second ("Notes");
    second.appendChild (noteTree (2.0, 0.5, 41, 100), nullptr);
    second.appendChild (noteTree (3.0, 0.5, 42, 100), nullptr);
    tree.appendChild (first, nullptr);
    tree.appendChild (second, nullptr);

    const auto m = Melody::fromValueTree (tree);
    ASSERT_EQ (m.notes.size(), 1);
    EXPECT_EQ (m.notes[0].number, 40);
}

// Inside the Notes list the child's type is not checked, so Whatever becomes a note as well. A
// Note without properties is not skipped but gives a note of all zeros, which keeps the count at
// three.
TEST (MelodyTree, ChildrenOfAnyTypeAreNotesAndAbsentValuesAreZero)
{
    juce::ValueTree odd ("Whatever");
    odd.setProperty ("pos", 2.5, nullptr);
    odd.setProperty ("number", 45, nullptr);

    const auto m = Melody::fromValueTree (melodyWithNotes ({ noteTree (1.0, 0.5, 40, 100), odd, juce::ValueTree ("Note") }));

    ASSERT_EQ (m.notes.size(), 3);
    EXPECT_EQ (m.notes[1].pos, 2.5);
    EXPECT_EQ (m.notes[1].len, 0.0);
    EXPECT_EQ (m.notes[1].number, 45);
    EXPECT_EQ (m.notes[1].velocity, 0);
    EXPECT_EQ (m.notes[2].pos, 0.0);
    EXPECT_EQ (m.notes[2].len, 0.0);
    EXPECT_EQ (m.notes[2].number, 0);
    EXPECT_EQ (m.notes[2].velocity, 0);
}

// The record has no limit on its notes; the limit belongs to the model. Steps of 0.125 are exact
// in binary, so positions such as 1999 * 0.125 = 249.875 can be compared for equality.
TEST (MelodyTree, TwoThousandNotesAreAllKeptAndTheModelTakes1024)
{
    Melody original;
    for (int i = 0; i < 2000; ++i)
        original.notes.add (makeNote (i * 0.125, 0.125, 36 + (i % 24), 100));

    const auto read = Melody::fromValueTree (original.toValueTree());
    ASSERT_EQ (read.notes.size(), 2000);
    EXPECT_EQ (read.notes[1999].pos, 1999 * 0.125);

    MelodyModel model;
    model.loadMelody (read);
    EXPECT_EQ (model.numNotes, MelodyModel::maxNotes);
    // Index 1023 is the last slot of the full table. Its position equals that of source note 1023,
    // so the model keeps the head of the list and drops the notes after it.
    EXPECT_EQ (model.getNote (1023)->pos, 1023 * 0.125);
}

TEST (MelodyTree, ReadsTheLibraryFileForm)
{
    const auto xml = juce::parseXML (R"(<Melody name="C Major 90" bpm="90.5" bars="4" creationTime="1712345678901"
                                          scaleTransposition="0" mode="0">
                                          <Notes>
                                            <Note pos="0.25" len="0.5" number="48" velocity="100"/>
                                            <Note pos="nan" len="1e400" number="99999999999" velocity="300"/>
                                          </Notes>
                                        </Melody>)");
    // The pointer is dereferenced below, so a failed parse has to end the test here.
    ASSERT_NE (xml, nullptr);

    const auto m = Melody::fromValueTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (m.name, "C Major 90");
    EXPECT_EQ (m.bpm, 90.5);
    EXPECT_EQ (m.bars, 4);
    EXPECT_EQ (m.creationTime, 1712345678901);
    // Key and mode are 0 in the file and must stay 0, as the defaults of 7 and 1 are for absent
    // properties only.
    EXPECT_EQ (m.scaleTransposition, 0);
    EXPECT_EQ (m.mode, 0);
    ASSERT_EQ (m.notes.size(), 2);
    EXPECT_EQ (m.notes[0].pos, 0.25);
    EXPECT_EQ (m.notes[0].len, 0.5);
    EXPECT_EQ (m.notes[0].number, 48);
    EXPECT_EQ (m.notes[0].velocity, 100);
    // The second note shows how each kind of bad number is read: "nan" and the overflowing 1e400
    // become 0, 99999999999 is clamped to the largest int, and velocity 300 keeps its low eight
    // bits, 300 - 256 = 44.
    EXPECT_EQ (m.notes[1].pos, 0.0);
    EXPECT_EQ (m.notes[1].len, 0.0);
    EXPECT_EQ (m.notes[1].number, intMax);
    EXPECT_EQ (m.notes[1].velocity, 44);
}

//==============================================================================
// Numbers read from a tree are outside input.

struct DoubleCase
{
    const char* text;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo (const DoubleCase& c, std::ostream* os) { *os << "text '" << c.text << "'"; }

// An empty fixture that ties the parameter type to the TEST_P below; the cases come from the
// INSTANTIATE_TEST_SUITE_P that names it.
class DoubleText : public ::testing::TestWithParam<DoubleCase>
{
};

// The longest numeric start of the text counts: "3abc" gives 3 and "1e" gives 1, while "--1" has
// no such start and gives 0. A result that is not finite also becomes 0 and is not clamped, so
// 1e400 reads as 0, but the largest finite double is kept.
TEST_P (DoubleText, ReadsAsFiniteNumberOrZero)
{
    const juce::String text (GetParam().text);

    // The same text goes into pos, len and bpm, so the three double fields are held to one reading
    // rule.
    juce::ValueTree tree = melodyWithNotes ({ noteTree (text, text, 0, 0) });
    tree.setProperty ("bpm", text, nullptr);

    const auto m = Melody::fromValueTree (tree);
    ASSERT_EQ (m.notes.size(), 1);
    EXPECT_EQ (m.bpm, GetParam().expected) << "\"" << GetParam().text << "\"";
    EXPECT_EQ (m.notes[0].pos, GetParam().expected);
    EXPECT_EQ (m.notes[0].len, GetParam().expected);
    EXPECT_TRUE (std::isfinite (m.bpm));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (
    MelodyNumbers, DoubleText,
    ::testing::Values (DoubleCase { "2.5", 2.5 }, DoubleCase { "  2.5", 2.5 }, DoubleCase { "-1.25", -1.25 },
                       DoubleCase { "+3", 3.0 }, DoubleCase { "1e3", 1000.0 }, DoubleCase { "1.5E-1", 0.15 },
                       DoubleCase { ".5", 0.5 }, DoubleCase { "3abc", 3.0 }, DoubleCase { "7.", 7.0 },
                       DoubleCase { "1e", 1.0 }, DoubleCase { "0", 0.0 }, DoubleCase { "", 0.0 },
                       DoubleCase { "abc", 0.0 }, DoubleCase { ".", 0.0 }, DoubleCase { "-", 0.0 },
                       DoubleCase { "--1", 0.0 }, DoubleCase { "+-1", 0.0 }, DoubleCase { "0x10", 0.0 },
                       DoubleCase { "nan", 0.0 }, DoubleCase { "NaN", 0.0 }, DoubleCase { "-nan", 0.0 },
                       DoubleCase { "inf", 0.0 }, DoubleCase { "-inf", 0.0 }, DoubleCase { "Infinity", 0.0 },
                       DoubleCase { "1e400", 0.0 }, DoubleCase { "-1e400", 0.0 }, DoubleCase { "1e-400", 0.0 },
                       DoubleCase { "1e999999999999999999999", 0.0 }, DoubleCase { "1e-999999999999999999999", 0.0 },
                       DoubleCase { "1.7976931348623157e308", 1.7976931348623157e308 },
                       DoubleCase { "123456789012345678901234567890", 123456789012345678901234567890.0 }));
// clang-format on

TEST (MelodyNumbers, NonFiniteDoublesHeldInMemoryReadAsZero)
{
    const auto inf = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    // These values are doubles and not texts, so no parsing is involved and the reader has to
    // check the number itself. Each value is judged alone: the length 2.0 survives beside a
    // position of minus infinity.
    juce::ValueTree tree = melodyWithNotes ({ noteTree (inf, nan, 0, 0), noteTree (-inf, 2.0, 0, 0) });
    tree.setProperty ("bpm", nan, nullptr);

    const auto m = Melody::fromValueTree (tree);
    EXPECT_EQ (m.bpm, 0.0);
    EXPECT_EQ (m.notes[0].pos, 0.0);
    EXPECT_EQ (m.notes[0].len, 0.0);
    EXPECT_EQ (m.notes[1].pos, 0.0);
    EXPECT_EQ (m.notes[1].len, 2.0);
}

TEST (MelodyNumbers, NonFiniteRecordValuesRoundTripAsZero)
{
    Melody original;
    original.bpm = std::numeric_limits<double>::infinity();
    original.notes.add (makeNote (std::numeric_limits<double>::quiet_NaN(), 1.0, 40, 100));

    // The record does hold infinity and NaN here, and they go through the writer and the XML text.
    // Whatever text they are written as, it has to read back as 0, and the length beside the bad
    // position stays 1.0.
    const auto m = Melody::fromValueTree (throughXml (original.toValueTree()));
    EXPECT_EQ (m.bpm, 0.0);
    EXPECT_EQ (m.notes[0].pos, 0.0);
    EXPECT_EQ (m.notes[0].len, 1.0);
}

// The value is a juce::var so that one table can hold both texts and typed values. The label tells
// them apart in the test output.
struct IntCase
{
    juce::var value;
    int expected;
    std::string label;
};

void PrintTo (const IntCase& c, std::ostream* os) { *os << c.label; }

class IntValue : public ::testing::TestWithParam<IntCase>
{
};

TEST_P (IntValue, ReadsWithoutOverflowAndClampsToTheIntRange)
{
    // The value is placed in all four int fields, the note number here and the three properties
    // below, so a field that is read by another rule fails.
    juce::ValueTree tree = melodyWithNotes ({ noteTree (0.0, 0.0, GetParam().value, 0) });
    tree.setProperty ("bars", GetParam().value, nullptr);
    tree.setProperty ("scaleTransposition", GetParam().value, nullptr);
    tree.setProperty ("mode", GetParam().value, nullptr);

    const auto m = Melody::fromValueTree (tree);
    EXPECT_EQ (m.bars, GetParam().expected);
    EXPECT_EQ (m.scaleTransposition, GetParam().expected);
    EXPECT_EQ (m.mode, GetParam().expected);
    EXPECT_EQ (m.notes[0].number, GetParam().expected);
}

// Texts are read as an optional minus and digits up to the first other character: "12.9" gives 12,
// "1e5" gives 1, and "+5" gives 0, unlike "+3" for a double. Out of range values are clamped and
// must not wrap: 4294967296 is 2 to the power 32, whose low 32 bits are zero, yet intMax is
// expected. NaN and infinity read as 0, while the finite 1e300 is clamped.
INSTANTIATE_TEST_SUITE_P (
    MelodyNumbers,
    IntValue,
    ::testing::Values (
        // texts, as read from the library file
        IntCase { "12", 12, "text12" },
        IntCase { "  -7", -7, "textMinus7" },
        IntCase { "0", 0, "textZero" },
        IntCase { "", 0, "textEmpty" },
        IntCase { "abc", 0, "textNoNumber" },
        IntCase { "12.9", 12, "textFraction" },
        IntCase { "1e5", 1, "textExponent" },
        IntCase { "42abc", 42, "textTrailing" },
        IntCase { "+5", 0, "textPlus" },
        IntCase { "-", 0, "textMinusOnly" },
        IntCase { "--5", 0, "textTwoMinus" },
        IntCase { "2147483647", intMax, "textIntMax" },
        IntCase { "2147483648", intMax, "textAboveIntMax" },
        IntCase { "-2147483648", intMin, "textIntMin" },
        IntCase { "-2147483649", intMin, "textBelowIntMin" },
        IntCase { "4294967296", intMax, "textTwoTo32" },
        IntCase { "9223372036854775807", intMax, "textInt64Max" },
        IntCase { "9223372036854775808", intMax, "textAboveInt64Max" },
        IntCase { "-9223372036854775808", intMin, "textInt64Min" },
        IntCase { "99999999999999999999999999999", intMax, "textHuge" },
        IntCase { "-99999999999999999999999999999", intMin, "textHugeNegative" },
        // values held in memory
        IntCase { 17, 17, "int" },
        IntCase { juce::var (juce::int64 (1) << 40), intMax, "int64Large" },
        IntCase { juce::var (-(juce::int64 (1) << 40)), intMin, "int64LargeNegative" },
        IntCase { juce::var (juce::int64 (-3)), -3, "int64Small" },
        IntCase { 2.9, 2, "double" },
        IntCase { -2.9, -2, "doubleNegative" },
        IntCase { 1e300, intMax, "doubleHuge" },
        IntCase { -1e300, intMin, "doubleHugeNegative" },
        IntCase { std::numeric_limits<double>::quiet_NaN(), 0, "doubleNan" },
        IntCase { std::numeric_limits<double>::infinity(), 0, "doubleInf" },
        IntCase { true, 1, "bool" },
        IntCase { juce::var(), 0, "void" }));

struct VelocityCase
{
    juce::var value;
    int expected;
};

// The prefix is needed because 300 and "300" are separate cases that would otherwise print the
// same.
void PrintTo (const VelocityCase& c, std::ostream* os)
{
    *os << (c.value.isString() ? "text " : "value ") << c.value.toString().toStdString();
}

class VelocityValue : public ::testing::TestWithParam<VelocityCase>
{
};

// The order of the steps matters: first the value is read as an int with clamping, then the low
// eight bits are kept. "2147483648" is clamped to 2147483647, whose low byte is 255; taking the
// low byte of the unclamped value would give 0. In the same way -1 gives 255, and 300.7 is cut to
// 300 and gives 44.
TEST_P (VelocityValue, IsTheLowEightBitsOfTheIntValue)
{
    const auto m = Melody::fromValueTree (melodyWithNotes ({ noteTree (0.0, 0.0, 0, GetParam().value) }));
    EXPECT_EQ (m.notes[0].velocity, GetParam().expected) << GetParam().value.toString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (MelodyNumbers, VelocityValue,
                          ::testing::Values (VelocityCase { 300, 44 }, VelocityCase { "300", 44 }, VelocityCase { 127, 127 },
                                             VelocityCase { "0", 0 }, VelocityCase { 256, 0 }, VelocityCase { -1, 255 },
                                             VelocityCase { "-1", 255 }, VelocityCase { "2147483648", 255 },
                                             VelocityCase { "-2147483648", 0 }, VelocityCase { "99999999999999999999", 255 },
                                             VelocityCase { "nan", 0 }, VelocityCase { 300.7, 44 }));
// clang-format on

struct TimeCase
{
    juce::var value;
    juce::int64 expected;
};

// Marks texts, as the same number can reach the reader as a text or as a typed value.
void PrintTo (const TimeCase& c, std::ostream* os)
{
    *os << (c.value.isString() ? "text " : "value ") << c.value.toString().toStdString();
}

class CreationTimeValue : public ::testing::TestWithParam<TimeCase>
{
};

// Clamping is to the int64 range here, so 1712345678901 passes unchanged where an int field would
// be clamped. The double 9223372036854775808.0 is one above int64Max, and converting it by a plain
// cast is undefined in C++, so the range has to be checked before the conversion. NaN gives 0.
TEST_P (CreationTimeValue, ReadsWithoutOverflow)
{
    juce::ValueTree tree ("Melody");
    tree.setProperty ("creationTime", GetParam().value, nullptr);
    EXPECT_EQ (Melody::fromValueTree (tree).creationTime, GetParam().expected) << GetParam().value.toString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (
    MelodyNumbers, CreationTimeValue,
    ::testing::Values (TimeCase { "1712345678901", 1712345678901 }, TimeCase { "-5", -5 }, TimeCase { "abc", 0 },
                       TimeCase { "9223372036854775807", int64Max }, TimeCase { "9223372036854775808", int64Max },
                       TimeCase { "-9223372036854775808", int64Min }, TimeCase { "-9223372036854775809", int64Min },
                       TimeCase { "99999999999999999999999", int64Max }, TimeCase { juce::var (int64Max), int64Max },
                       TimeCase { 1e300, int64Max }, TimeCase { -1e300, int64Min }, TimeCase { 9223372036854775808.0, int64Max },
                       TimeCase { -9223372036854775808.0, int64Min },
                       TimeCase { std::numeric_limits<double>::quiet_NaN(), 0 }, TimeCase { 12345, 12345 }));
// clang-format on
