#pragma once

#include "model/Melody.h"
#include "processor/LibrarySaveResult.h"
#include "processor/UnreadableLibrary.h"

#include <juce_core/juce_core.h>

#include <optional>

/** The Bassline Library's file, SavedBasslines.xml in the folder TavrenholmOmbrelune
    of the user's application-data folder, shared by every instance of the plug-in.

    Every instance keeps the copy it last read or wrote. A save applies only what
    this instance changed since then (the entries it added and the ones it deleted)
    to what is on disk at that moment, under a lock that other processes share, so
    that instances never delete each other's entries. A file that exists but cannot
    be read is never overwritten: the save that would replace it first moves it
    aside under a name of its own. A save replaces the file whole or leaves it as
    it was (see FileReplacement).
*/
class LibraryFile
{
public:
    /** Replaces `library` by the file's entries when the file can be read; else
        leaves it as it is, and records a file that exists but cannot be read. */
    void load (juce::Array<Melody>& library);

    /** Writes this instance's change of `library` into the file and, on success,
        sets `library` to what the file now holds (other instances' entries
        included). When nothing was written the library keeps the change, the file
        keeps what it held, and one line is logged. */
    LibrarySaveResult save (juce::Array<Melody>& library);

    /** The file that load found but could not read; none when it read the file or
        found none. */
    const std::optional<UnreadableLibrary>& getUnreadableAtLoad() const noexcept { return unreadableAtLoad; }

    /** The file of this user's library; none when there is no application-data folder. */
    static std::optional<juce::File> locate();

private:
    enum class DiskState
    {
        missing,
        read,
        unreadable
    };

    struct DiskContent
    {
        DiskState state = DiskState::missing;
        juce::Array<Melody> entries;
    };

    /** Tells whether the file is still the one this instance last read or wrote:
        every write replaces the file by another, so its identity changes too. */
    struct Fingerprint
    {
        static Fingerprint of (const juce::File& file);
        bool operator== (const Fingerprint& other) const noexcept;

        bool exists = false;
        juce::uint64 identifier = 0;
        juce::int64 size = 0;
        juce::int64 modified = 0;
    };

    static DiskContent read (const juce::File& file);
    LibrarySaveResult writeChange (const juce::File& file, juce::Array<Melody>& library);
    DiskContent readUnlessUnchanged (const juce::File& file) const;
    std::optional<juce::File> moveAside (const juce::File& file);
    juce::Array<Melody> applyChange (const juce::Array<Melody>& onDisk, const juce::Array<Melody>& library) const;
    static bool createFolderOf (const juce::File& file);
    static juce::File asideNameFor (const juce::File& file);
    static Melody asWritten (const Melody& entry);

    /** The entries as this instance last read or wrote them, each exactly as a read
        of the file gives it, and the file they were in. */
    juce::Array<Melody> lastSynchronised;
    Fingerprint lastSynchronisedFile;
    std::optional<UnreadableLibrary> unreadableAtLoad;
};
