/*
 * Checks how library names are made and read back. A name is built from two randomly drawn words,
 * a key, a mode and a date, and the display functions take it apart again for the button and the
 * browser's columns. The random source is passed in, so tests seed two sources alike and compare
 * what they yield. The remaining cases cover words already taken, keys and modes out of range, and
 * stored names that do not fit the expected form.
 */
#include "editor/LibraryNames.h"

#include <gtest/gtest.h>

namespace
{
// juce::Time counts months from 0, so 2 is March, and the final true makes this local time. In a
// name it reads "05 / Mar / 26".
const juce::Time fifthOfMarch2026 (2026, 2, 5, 14, 30, 0, 0, true);

Melody entryNamed (const juce::String& name)
{
    Melody melody;
    melody.name = name;
    return melody;
}

/** The adjective and noun a fresh source with this seed draws first. */
juce::String firstWords (juce::int64 seed)
{
    juce::Random random (seed);
    return LibraryNames::chooseWords ({}, random);
}
} // namespace

TEST (LibraryNames, EveryCandidateIsTwoWordsShortEnoughForTheLengthRule)
{
    for (auto* adjective : LibraryNames::randomNameAdjectives)
    {
        for (auto* noun : LibraryNames::randomNameNouns)
        {
            const auto candidate = juce::String (adjective) + " " + noun;
            // The limit counts the space between the words: "Liquid Groove" comes to 6 + 1 + 6 =
            // 13.
            ASSERT_LE (candidate.length(), 22) << candidate;
            // A space inside a word would shift the parts after it; the test of keys out of range
            // relies on the key being the third part of a name.
            ASSERT_FALSE (juce::String (adjective).containsChar (' ') || juce::String (noun).containsChar (' '));
        }
    }
}

TEST (LibraryNames, ANewNameReadsBackInTheLongForm)
{
    juce::Random random (2024);
    const auto name = LibraryNames::makeEntryName ({}, 1, 1, random, fifthOfMarch2026);

    juce::Random again (2024);
    EXPECT_EQ (LibraryNames::makeEntryName ({}, 1, 1, again, fifthOfMarch2026), name);

    const auto words = firstWords (2024);
    // Key and mode count from 0, so 1 and 1 give C# and Minor.
    EXPECT_EQ (name, words + " C# Minor 05 / Mar / 26");
    EXPECT_EQ (LibraryNames::displayName (name), words + " 05 / Mar / 26");

    const auto fields = LibraryNames::displayFields (name);
    EXPECT_EQ (fields.name, words);
    EXPECT_EQ (fields.scale, "C# Minor");
    EXPECT_EQ (fields.date, "05 / Mar / 26");
}

TEST (LibraryNames, OnlyAnEntryStartingWithTheWordsAndASpaceRejectsThem)
{
    constexpr juce::int64 seed = 7;
    const auto words = firstWords (seed);

    // Four near misses: the words with no space after them, a longer second word, another case,
    // and the words not at the start. None of them may cost a draw.
    const juce::Array<Melody> harmless { entryNamed (words),
                                         entryNamed (words + "X C Major 2023"),
                                         entryNamed (words.toLowerCase() + " C Major 2023"),
                                         entryNamed ("My " + words + " C Major 2023") };
    juce::Random first (seed);
    EXPECT_EQ (LibraryNames::chooseWords (harmless, first), words);

    // Each taken name pushes the same seed on to a later candidate that no entry
    // starts with.
    juce::Array<Melody> library;

    for (int i = 0; i < 20; ++i)
    {
        // Starting over from the same seed repeats the same candidates, so round i must get past
        // the i names already added.
        juce::Random random (seed);
        const auto chosen = LibraryNames::chooseWords (library, random);

        for (auto& entry : library)
            ASSERT_FALSE (entry.name.startsWith (chosen + " ")) << chosen;

        library.add (entryNamed (chosen + " G Minor 01 / Jan / 25"));
    }
}

TEST (LibraryNames, AfterAHundredRejectedCandidatesTheHundredthIsUsed)
{
    // With every pairing taken no candidate can be accepted, so only the limit on attempts ends
    // the search.
    juce::Array<Melody> everyName;

    for (auto* adjective : LibraryNames::randomNameAdjectives)
        for (auto* noun : LibraryNames::randomNameNouns)
            everyName.add (entryNamed (juce::String (adjective) + " " + noun + " C Major 2023"));

    juce::Random replay (99);
    juce::String hundredth;

    for (int i = 0; i < 100; ++i)
    {
        // Repeats the draws in their exact order: the adjective out of 103, then the noun out of
        // 101. Swapping them or changing a list's length would give other words from the same
        // seed.
        const juce::String adjective = LibraryNames::randomNameAdjectives[replay.nextInt (103)];
        hundredth = adjective + " " + LibraryNames::randomNameNouns[replay.nextInt (101)];
    }

    juce::Random random (99);
    EXPECT_EQ (LibraryNames::chooseWords (everyName, random), hundredth);
    // The draw stopped there: the source goes on where the replay does.
    EXPECT_EQ (random.nextInt(), replay.nextInt());
}

TEST (LibraryNames, AKeyOrModeOutOfRangeIsNotApplicableAndShownInFull)
{
    // Keys run from 0 to 11 and modes from 0 to 2; these pairs lie just outside on either side,
    // one value at a time and then both.
    const std::pair<int, int> keysAndModes[] = { { -1, 0 }, { 12, 0 }, { 0, -1 }, { 0, 3 }, { 12, 3 } };

    for (auto [key, mode] : keysAndModes)
    {
        juce::Random random (5);
        const auto name = LibraryNames::makeEntryName ({}, key, mode, random, fifthOfMarch2026);
        SCOPED_TRACE (name);

        // The two words are parts 0 and 1, which leaves the key at 2 and the mode at 3.
        const auto scale = juce::StringArray::fromTokens (name, " ", "");
        EXPECT_EQ (scale[2], key == 0 ? "C" : "N/A");
        EXPECT_EQ (scale[3], mode == 0 ? "Major" : "N/A");
        // "N/A" is not read back as a scale, so nothing is split off and the whole name is shown,
        // date included.
        EXPECT_EQ (LibraryNames::displayName (name), name);
        EXPECT_EQ (LibraryNames::displayFields (name).name, name);
    }
}

TEST (LibraryNames, StoredNamesAreShownInTheFormTheyFit)
{
    struct Case
    {
        const char* stored;
        // The short form, without the scale, as on the window's name button. An empty name gives
        // "Init" here but "Untitled" in the name field.
        const char* shown;
        const char* name;
        // Scale and date are found together at the end of the name or not at all. With two scales
        // in "Old C Major 05 / Mar / 26 D Minor 2024" only the last is taken off, and the first
        // stays part of the name. Spelling and case must match, so "Db Minor" and "c# minor" are
        // not recognised.
        const char* scale;
        const char* date;
    };

    // clang-format off
    const Case cases[] = {
        { "Liquid Groove C# Minor 05 / Mar / 26",  "Liquid Groove 05 / Mar / 26", "Liquid Groove", "C# Minor", "05 / Mar / 26" },
        { "My Bass G Major 2023",                  "My Bass 2023",                "My Bass",       "G Major",  "2023" },
        { "My Bass",                               "My Bass",                     "My Bass",       "",         "" },
        { "C# Minor 05 / Mar / 26",                "C# Minor 05 / Mar / 26",      "C# Minor 05 / Mar / 26", "", "" },
        { "",                                      "Init",                        "Untitled",      "",         "" },
        { "Init",                                  "Init",                        "Init",          "",         "" },
        { "  Deep   Sub A  PhrDom 01 / Jan / 25 ", "Deep Sub 01 / Jan / 25",      "Deep Sub",      "A PhrDom", "01 / Jan / 25" },
        { "Minor Key B Minor 31 / Dec / 99",       "Minor Key 31 / Dec / 99",     "Minor Key",     "B Minor",  "31 / Dec / 99" },
        { "Old C Major 05 / Mar / 26 D Minor 2024", "Old C Major 05 / Mar / 26 2024", "Old C Major 05 / Mar / 26", "D Minor", "2024" },
        { "Bass C Major 05 / Mar - 26",            "Bass C Major 05 / Mar - 26",  "Bass C Major 05 / Mar - 26", "", "" },
        { "Liquid Groove Db Minor 05 / Mar / 26",  "Liquid Groove Db Minor 05 / Mar / 26", "Liquid Groove Db Minor 05 / Mar / 26", "", "" },
        { "Liquid Groove c# minor 05 / Mar / 26",  "Liquid Groove c# minor 05 / Mar / 26", "Liquid Groove c# minor 05 / Mar / 26", "", "" },
        { "Liquid Groove C# PhrD 05 / Mar / 26",   "Liquid Groove C# PhrD 05 / Mar / 26",  "Liquid Groove C# PhrD 05 / Mar / 26", "", "" },
        { "Liquid\tGroove C Major 2023",           "Liquid\tGroove 2023",         "Liquid\tGroove", "C Major", "2023" },
    };
    // clang-format on

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        EXPECT_EQ (LibraryNames::displayName (c.stored), c.shown);

        const auto fields = LibraryNames::displayFields (c.stored);
        EXPECT_EQ (fields.name, c.name);
        EXPECT_EQ (fields.scale, c.scale);
        EXPECT_EQ (fields.date, c.date);
    }
}
