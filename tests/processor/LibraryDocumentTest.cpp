// The library file's text, written without JUCE's tree and writer, must be byte for
// byte what they write, for every kind of name and number an entry can hold.

#include "processor/LibraryDocument.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The reference: each entry's own tree under one root, turned into text by JUCE with its default
// format. The nullptr means that appendChild records no undo step.
std::string asJuceWritesIt (const juce::Array<Melody>& library)
{
    juce::ValueTree tree ("SavedMelodies");

    for (const auto& entry : library)
        tree.appendChild (entry.toValueTree(), nullptr);

    return tree.createXml()->toString().toStdString();
}

std::string asWritten (const juce::Array<Melody>& library)
{
    const auto bytes = LibraryDocument::write (library);
    // Takes the size along with the pointer, so the comparison covers each byte and does not rely
    // on a zero at the end.
    return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
}

Melody makeEntry (const juce::String& name, std::initializer_list<Note> notes)
{
    Melody entry;
    entry.name = name;
    // Too large for 32 bits, so a time cut down to an int on the way would show.
    entry.creationTime = 1700000000123;

    for (const auto& note : notes)
        entry.notes.add (note);

    return entry;
}
} // namespace

TEST (LibraryDocument, WritesTheBytesOfJucesTreeAndWriter)
{
    using limits = std::numeric_limits<double>;

    // One name for each kind of text: none, plain, multi-byte characters mixed with markup and
    // quotes, control characters, and one that makes the writer wrap the line.
    const juce::String names[] {
        "",
        "Liquid Groove C# Minor 05 / Mar / 26",
        juce::String::fromUTF8 ("Caf\xc3\xa9 \xf0\x9f\x8e\xb8 <&> \"quoted\" 'single' \\ back"),
        "line\nbreak\rand\ttab `^ control \x01",
        "A name long enough to wrap the attributes of its element onto the next line at once",
    };

    juce::Array<Melody> library;

    for (const auto& name : names)
        library.add (makeEntry (name, { { 0.0, 0.25, 36, 100 }, { 1.0 / 3.0, 1.0e-7, -2147483647 - 1, 255 } }));

    // Notes whose numbers are long enough to wrap their own attributes too.
    library.add (makeEntry ("wide numbers", { { 1.0 / 3.0e7, limits::lowest(), std::numeric_limits<int>::min(), 0 }, { limits::infinity(), limits::quiet_NaN(), 7, 1 } }));
    // Puts the entry's own fields at their limits. The smallest 64-bit number has no positive
    // counterpart, so a writer that simply negates it before printing the digits would get it
    // wrong.
    auto unusual = makeEntry ("no notes", {});
    unusual.bpm = 123456.789;
    unusual.bars = -3;
    unusual.creationTime = std::numeric_limits<juce::int64>::min();
    unusual.scaleTransposition = std::numeric_limits<int>::max();
    unusual.mode = -1;
    library.add (unusual);

    EXPECT_EQ (asWritten (library), asJuceWritesIt (library));
    // Without entries the root element stands alone, and its form must match as well.
    EXPECT_EQ (asWritten ({}), asJuceWritesIt ({}));
}

TEST (LibraryDocument, ReadsBackWhatItWrites)
{
    juce::Array<Melody> library;
    library.add (makeEntry (juce::String::fromUTF8 ("\xc3\xa9 & <x>\n"), { { 0.5, 0.1875, 40, 90 }, { 3.75, 0.0625, -12, 1 } }));
    library.add (makeEntry ("empty", {}));

    const auto bytes = LibraryDocument::write (library);
    const auto read = LibraryDocument::read (bytes.getData(), bytes.getSize());

    ASSERT_TRUE (read.has_value());
    ASSERT_EQ (read->size(), 2);
    EXPECT_EQ (read->getReference (0).name, library.getReference (0).name);
    EXPECT_EQ (read->getReference (0).creationTime, library.getReference (0).creationTime);
    ASSERT_EQ (read->getReference (0).notes.size(), 2);
    // 3.75 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ (read->getReference (0).notes[1].pos, 3.75);
    EXPECT_EQ (read->getReference (0).notes[1].number, -12);
    EXPECT_TRUE (read->getReference (1).notes.isEmpty());
}
