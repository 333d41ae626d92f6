/*
 * Words the messages about a library file that could not be read or written, and remembers for
 * which kept places a notice was already given.
 */
#include "editor/LibraryNotices.h"

#include "processor/LibraryFile.h"

#include <juce_events/juce_events.h>

#include <set>

bool LibraryNotices::isFirstNoticeOf (const juce::File& keptAt)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Lives as long as the process: closing every window must not forget it.
    static std::set<juce::String> noticed;
    // For a path already in the set, insert gives false. Asking is also what records the path, so
    // a caller that asks and then shows nothing has used up the notice.
    return noticed.insert (keptAt.getFullPathName()).second;
}

juce::String LibraryNotices::unreadable (const UnreadableLibrary& library)
{
    return "The Bassline Library could not be read, so it starts empty:\n" + library.file.getFullPathName()
           + "\n\nThe file is left as it is. The next save keeps it as:\n" + library.keptAt.getFullPathName();
}

juce::String LibraryNotices::movedAside (const juce::File& keptAt)
{
    return "The Bassline Library could not be read. It is kept as:\n" + keptAt.getFullPathName()
           + "\n\nand a new library file has been written in its place.";
}

juce::String LibraryNotices::saveFailed (bool wasDeletion)
{
    // Without a located file the sentence ends in a full stop instead of a colon and a path.
    const auto file = LibraryFile::locate();
    const juce::String where = file ? ":\n" + file->getFullPathName() : juce::String (".");

    return juce::String (wasDeletion ? "The bassline could not be deleted" : "The bassline could not be saved")
           + ": the Bassline Library file could not be written" + where
           + "\n\nIt still holds what it held before.";
}
