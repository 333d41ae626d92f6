// The Bassline Library's file in a home folder of each test's own: first use,
// files that cannot be read, instances that share the file, and failed writes.

#include "processor/CapturedLog.h"
#include "processor/LibraryNames.h"

#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
// Compared with the whole log line, so it has to match the processor's message to the letter.
const char* const writeFailedLine = "Failed to write basslines to file!";

// The lengths 0.25 + i / 3.0 have no short decimal form: note 2 gets 0.91666 and so on. A file
// that kept too few digits would therefore change them. The caller gives the creation time, so
// that entries can be told apart or made equal on purpose.
Melody makeEntry (const juce::String& name, juce::int64 creationTime, int numNotes = 3)
{
    Melody entry;
    entry.name = name;
    entry.bpm = 97.5;
    entry.bars = 2;
    entry.creationTime = creationTime;
    entry.scaleTransposition = 2;
    entry.mode = 0;

    for (int i = 0; i < numNotes; ++i)
        entry.notes.add ({ i * 0.5, 0.25 + i / 3.0, 36 + i, static_cast<std::uint8_t> (100 + i) });

    return entry;
}

// Gives each test a home folder of its own by pointing HOME at it, since that is where a Processor
// looks for the library. HOME belongs to the whole process, so these tests must not run side by
// side in one process, and a Processor has to be made after SetUp.
class LibraryFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Kept as a copy, because the pointer from getenv may no longer be valid once setenv has
        // changed the variable.
        originalHome = std::getenv ("HOME");
        home = juce::File (originalHome).getChildFile ("library-" + juce::String (info->name()));
        // A run that was broken off can leave this folder behind, and its library would then be
        // read as this test's own.
        home.deleteRecursively();
        ASSERT_TRUE (home.createDirectory());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    // HOME goes back to its old value before the folder is deleted, so it never names a folder
    // that is gone.
    void TearDown() override
    {
        ::setenv ("HOME", originalHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    // The path is spelled out instead of being asked of the Processor, so the tests also notice
    // when the library moves to another place.
    juce::File folder() const { return home.getChildFile (".config/TavrenholmOmbrelune"); }
    juce::File libraryFile() const { return folder().getChildFile ("SavedBasslines.xml"); }

    juce::Array<juce::File> filesInFolder() const
    {
        return folder().findChildFiles (juce::File::findFiles, false, "*");
    }

    /** The names of the entries that a new instance reads from the file. */
    juce::StringArray namesOnDisk() const
    {
        Processor reader;
        return namesOf (reader.savedMelodies);
    }

    // Has to run before the Processor under test is made, because the constructor reads the file.
    void writeLibraryText (const juce::String& text) const
    {
        ASSERT_TRUE (folder().createDirectory());
        ASSERT_TRUE (libraryFile().replaceWithText (text));
    }

    juce::String originalHome;
    juce::File home;
};
} // namespace

//==============================================================================
TEST_F (LibraryFileTest, FirstUseStartsEmptyAndTheFirstSaveCreatesTheFolderAndTheFile)
{
    Processor processor;
    EXPECT_TRUE (processor.savedMelodies.isEmpty());
    // Starting up must leave no trace on disk; the folder comes with the first save.
    EXPECT_FALSE (folder().exists());

    const auto entry = makeEntry ("D Major 97 - 1", 1700000000123);
    processor.savedMelodies.add (entry);
    ASSERT_TRUE (processor.saveLibrary().written);

    // Looks at the raw text, since a parser accepts other line ends and a missing declaration and
    // would not notice a change there.
    const auto text = libraryFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    const auto document = juce::parseXML (text);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "SavedMelodies");
    ASSERT_EQ (document->getNumChildElements(), 1);
    const auto* melody = document->getChildElement (0);
    EXPECT_EQ (melody->getTagName(), "Melody");
    const char* const attributes[] { "name", "bpm", "bars", "creationTime", "scaleTransposition", "mode" };

    // Reads the attributes by index, so their order is fixed along with their names.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (melody->getAttributeName (i), attributes[i]);

    Processor reader;
    ASSERT_EQ (reader.savedMelodies.size(), 1);
    const auto& read = reader.savedMelodies.getReference (0);
    EXPECT_EQ (read.name, entry.name);
    EXPECT_EQ (read.creationTime, entry.creationTime);
    ASSERT_EQ (read.notes.size(), 3);
    EXPECT_DOUBLE_EQ (read.notes[2].len, entry.notes[2].len);
}

TEST_F (LibraryFileTest, ReadsEveryChildAsAnEntryAndEveryAttributeAsOptional)
{
    // The first entry has nothing but a name, which shows the values for missing attributes: bpm
    // 0.0 and scaleTransposition 7. In the second, "nan" is read as bpm 0.0, and velocity 300 is
    // cut to eight bits, 300 - 256 = 44. Its tag is Pattern, yet it counts as an entry.
    writeLibraryText ("<SavedMelodies><Melody name=\"first\"/><Pattern name=\"second\" bpm=\"nan\" mode=\"2\">"
                      "<Notes><Note pos=\"1.5\" velocity=\"300\"/></Notes></Pattern></SavedMelodies>");

    Processor processor;

    ASSERT_EQ (processor.savedMelodies.size(), 2);
    const auto& first = processor.savedMelodies.getReference (0);
    EXPECT_EQ (first.name, "first");
    EXPECT_EQ (first.bpm, 0.0);
    EXPECT_EQ (first.scaleTransposition, 7);
    const auto& second = processor.savedMelodies.getReference (1);
    EXPECT_EQ (second.bpm, 0.0);
    EXPECT_EQ (second.mode, 2);
    ASSERT_EQ (second.notes.size(), 1);
    EXPECT_EQ (second.notes[0].velocity, 44);
}

TEST_F (LibraryFileTest, AnEmptyLibraryElementAndTheLastDeletionGiveNoEntries)
{
    writeLibraryText ("<SavedMelodies/>");
    Processor processor;
    EXPECT_TRUE (processor.savedMelodies.isEmpty());

    processor.savedMelodies.add (makeEntry ("only", 1));
    ASSERT_TRUE (processor.saveLibrary().written);
    // Emptying the library still writes a root element. The file must stay readable after that,
    // and not be taken for one that has to be moved aside.
    processor.savedMelodies.clear();
    ASSERT_TRUE (processor.saveLibrary().written);

    const auto document = juce::parseXML (libraryFile());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "SavedMelodies");
    EXPECT_EQ (document->getNumChildElements(), 0);
    EXPECT_FALSE (processor.getUnreadableLibrary().has_value());
}

//==============================================================================
TEST_F (LibraryFileTest, AFileThatCannotBeReadIsMovedAsideBeforeTheFirstSave)
{
    struct Case
    {
        const char* name;
        juce::String text;
    };

    const Case cases[] {
        // JUCE's reader would overflow the stack on this, in every instance that starts.
        { "nested too deep", "<SavedMelodies>" + juce::String::repeatedString ("<Melody>", 30000) },
        { "broken byte", "<SavedMelodies><Melody name=\"kept\"/>=/SavedMelodies>" },
        { "cut short", "<SavedMelodies><Melody name=\"kept\"><Notes><Note pos=\"1" },
        { "other case", "<savedMelodies><Melody name=\"kept\"/></savedMelodies>" },
        { "other root", "<Library><Melody name=\"kept\"/></Library>" },
        { "no xml", "kept" },
        { "empty", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Removes the copy kept by the case before, which would otherwise count in filesInFolder.
        folder().deleteRecursively();
        writeLibraryText (c.text);

        Processor processor;
        EXPECT_TRUE (processor.savedMelodies.isEmpty());
        // Reading alone changes nothing: the file stays where it is, byte for byte, until
        // something is saved.
        EXPECT_EQ (libraryFile().loadFileAsString(), c.text);

        // Known from the start, with the place where it will be kept: the same for
        // every instance that found this file.
        const auto unreadable = processor.getUnreadableLibrary();
        ASSERT_TRUE (unreadable.has_value());
        EXPECT_EQ (unreadable->file, libraryFile());
        EXPECT_EQ (unreadable->keptAt.getParentDirectory(), folder());
        EXPECT_FALSE (unreadable->keptAt.exists());
        EXPECT_EQ (Processor().getUnreadableLibrary()->keptAt, unreadable->keptAt);

        // Made after the processor, so the single line expected below is the one about the move.
        CapturedLog log;
        processor.savedMelodies.add (makeEntry ("new", 2));
        const auto result = processor.saveLibrary();
        ASSERT_TRUE (result.written);

        EXPECT_EQ (result.movedAside, unreadable->keptAt);
        EXPECT_EQ (processor.getUnreadableLibrary()->keptAt, unreadable->keptAt);
        EXPECT_EQ (result.movedAside.loadFileAsString(), c.text);
        // The new library and the kept copy, and no temporary file left from writing.
        EXPECT_EQ (filesInFolder().size(), 2);
        ASSERT_EQ (log.lines.size(), 1);
        EXPECT_TRUE (log.lines[0].contains (result.movedAside.getFullPathName())) << log.lines[0];
        EXPECT_EQ (namesOnDisk(), juce::StringArray ("new"));

        // The new file is the library's own: the next save leaves the kept copy alone.
        processor.savedMelodies.add (makeEntry ("newer", 3));
        const auto next = processor.saveLibrary();
        ASSERT_TRUE (next.written);
        EXPECT_EQ (next.movedAside, juce::File());
        EXPECT_EQ (filesInFolder().size(), 2);
        EXPECT_EQ (log.lines.size(), 1);
    }
}

//==============================================================================
TEST_F (LibraryFileTest, InstancesKeepEachOthersEntries)
{
    {
        // Lives in a scope of its own, so that "old" is in the file before a and b start and both
        // of them read it.
        Processor first;
        first.savedMelodies.add (makeEntry ("old", 1));
        ASSERT_TRUE (first.saveLibrary().written);
    }

    Processor a;
    Processor b;

    a.savedMelodies.add (makeEntry ("from a", 2));
    ASSERT_TRUE (a.saveLibrary().written);

    // b has not seen "from a". Its save takes that entry over from the file and puts its own
    // addition behind it, instead of writing its list over a's work.
    b.savedMelodies.add (makeEntry ("from b", 3));
    ASSERT_TRUE (b.saveLibrary().written);
    EXPECT_EQ (namesOf (b.savedMelodies), juce::StringArray ("old", "from a", "from b"));

    // Index 0 is "old". The file also holds "from b", which a does not know yet, so the save has
    // to apply the deletion to what the file holds now and then bring a's list up to date.
    a.savedMelodies.remove (0);
    ASSERT_TRUE (a.saveLibrary().written);
    EXPECT_EQ (namesOf (a.savedMelodies), juce::StringArray ("from a", "from b"));

    // b still holds "old", which a deleted: b's deletion of its own entry is all it applies.
    b.savedMelodies.removeIf ([] (const Melody& m)
                              { return m.name == "from b"; });
    ASSERT_TRUE (b.saveLibrary().written);
    EXPECT_EQ (namesOf (b.savedMelodies), juce::StringArray ("from a"));
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("from a"));
}

TEST_F (LibraryFileTest, DuplicatesAreAddedAndDeletedOneByOne)
{
    Processor a;
    const auto entry = makeEntry ("twice", 5);
    a.savedMelodies.add (entry);
    a.savedMelodies.add (entry);
    ASSERT_TRUE (a.saveLibrary().written);

    Processor b;
    b.savedMelodies.add (makeEntry ("other", 6));
    ASSERT_TRUE (b.saveLibrary().written);

    // Equal entries can only be counted, not told apart. a goes from two to one, so one of the two
    // goes from the file as well, while "other", which a has not read, stays.
    a.savedMelodies.remove (1);
    ASSERT_TRUE (a.saveLibrary().written);
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("twice", "other"));
}

//==============================================================================
TEST_F (LibraryFileTest, AFailedWriteIsReportedAndKeepsTheChangeInMemory)
{
    struct Case
    {
        const char* name;
        // Puts the obstacle in place. It runs after the folder is deleted and before the Processor
        // starts.
        std::function<void (const juce::File& folder, const juce::File& file)> block;
    };

    const Case cases[] {
        { "file is a folder", [] (const juce::File&, const juce::File& file)
          { file.getChildFile ("inside").create(); } },
        { "folder is a file", [] (const juce::File& dir, const juce::File&)
          { dir.create(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        folder().deleteRecursively();
        // File::create also makes missing parent folders. In the first case SavedBasslines.xml
        // thus becomes a folder with a file in it; in the second a plain file stands where the
        // library's folder should be.
        c.block (folder(), libraryFile());

        Processor processor;
        CapturedLog log;
        processor.savedMelodies.add (makeEntry ("unsaved", 7));

        EXPECT_FALSE (processor.saveLibrary().written);
        // The second attempt must fail and log like the first, so a failed save may not count the
        // entry as already stored.
        EXPECT_FALSE (processor.saveLibrary().written);

        EXPECT_EQ (log.lines, juce::StringArray (writeFailedLine, writeFailedLine));
        EXPECT_EQ (namesOf (processor.savedMelodies), juce::StringArray ("unsaved"));
        EXPECT_FALSE (libraryFile().existsAsFile());
    }
}

TEST_F (LibraryFileTest, WithoutAnApplicationDataFolderNothingIsReadOrWritten)
{
    const auto appData = home.getChildFile (".config");
    // With a plain file in the place of .config, no folder can be made below it.
    ASSERT_TRUE (appData.replaceWithText ("not a folder"));

    // Installed before the processor this time, because the constructor already logs one line. The
    // failed save adds the second.
    CapturedLog log;
    Processor processor;
    EXPECT_EQ (log.lines.size(), 1);

    processor.savedMelodies.add (makeEntry ("nowhere", 8));
    EXPECT_FALSE (processor.saveLibrary().written);

    EXPECT_EQ (log.lines.size(), 2);
    EXPECT_EQ (appData.loadFileAsString(), "not a folder");
    EXPECT_EQ (namesOf (processor.savedMelodies), juce::StringArray ("nowhere"));
}
