#pragma once

#include "EditorFixture.h"
#include "EditorTestSupport.h"

#include "processor/LibraryDocument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace ombrelune_test
{
/** A library entry with a few notes of its own, so that a recall can be told apart. */
inline Melody libraryEntry (const juce::String& name, juce::int64 creationTime, int firstNumber = 0, int bars = 2)
{
    Melody entry;
    entry.name = name;
    entry.bpm = 97.0;
    entry.bars = bars;
    entry.creationTime = creationTime;
    entry.scaleTransposition = 2;
    entry.mode = 0;

    for (int i = 0; i < 4; ++i)
        entry.notes.add ({ i * 0.5, 0.25, firstNumber + i, 100 });

    return entry;
}

/** The names of a library's entries, in order. */
inline juce::StringArray namesIn (const juce::Array<Melody>& library)
{
    juce::StringArray names;

    for (const auto& entry : library)
        names.add (entry.name);

    return names;
}

/** Tests of the window's library actions: a home folder of the test's own, with the
    library file in it, and windows on processors that read it. */
class LibraryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        originalHome = std::getenv ("HOME");
        home = juce::File (originalHome).getNonexistentChildFile ("library-window", "");
        ASSERT_TRUE (home.createDirectory());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        windows.clear();
        ::setenv ("HOME", originalHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    juce::File folder() const { return home.getChildFile (".config/TavrenholmOmbrelune"); }
    juce::File libraryFile() const { return folder().getChildFile ("SavedBasslines.xml"); }

    void writeLibrary (const juce::Array<Melody>& entries) const
    {
        ASSERT_TRUE (folder().createDirectory());
        const auto bytes = LibraryDocument::write (entries);
        ASSERT_TRUE (libraryFile().replaceWithData (bytes.getData(), bytes.getSize()));
    }

    /** What the file holds now; nothing when it cannot be read. */
    juce::Array<Melody> libraryOnDisk() const
    {
        juce::MemoryBlock bytes;

        if (! libraryFile().loadFileAsData (bytes))
            return {};

        return LibraryDocument::read (bytes.getData(), bytes.getSize()).value_or (juce::Array<Melody> {});
    }

    /** A new processor (reading the library as it is now) with its window open. */
    EditorFixture& openWindow()
    {
        auto& window = *windows.emplace_back (std::make_unique<EditorFixture>());
        window.open();
        return window;
    }

    juce::String originalHome;
    juce::File home;
    std::vector<std::unique_ptr<EditorFixture>> windows;
};
} // namespace ombrelune_test
