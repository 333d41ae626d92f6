#pragma once

#include "model/Melody.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

/** The Bassline Library's file, SavedBasslines.xml in the folder TavrenholmOmbrelune
    of the user's application-data folder, shared by every instance of the plug-in.

    Every instance keeps the copy it last read or wrote. A save applies only what
    this instance changed since then (the entries it added and the ones it deleted)
    to what is on disk at that moment, under a lock that other processes share, so
    that instances never delete each other's entries. A file that exists but cannot
    be read is never overwritten: the save that would replace it first moves it
    aside under a name of its own.
*/
class LibraryFile
{
public:
    /** Replaces `library` by the file's entries when the file can be read; else
        leaves it as it is. */
    void load (juce::Array<Melody>& library);

    /** Writes this instance's change of `library` into the file and, on success,
        sets `library` to what the file now holds (other instances' entries
        included). False when nothing was written; the library keeps the change. */
    bool save (juce::Array<Melody>& library);

    /** Where the latest save moved an unreadable library to; none until then. */
    const juce::File& getMovedAsideFile() const noexcept { return movedAside; }

    /** The file of this user's library; none when there is no application-data folder. */
    static std::optional<juce::File> locate();

    /** The entries of a library document, or none when the bytes are not one. */
    static std::optional<juce::Array<Melody>> readDocument (const void* data, size_t size);
    static std::unique_ptr<juce::XmlElement> createDocument (const juce::Array<Melody>& library);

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

    static std::optional<juce::Array<Melody>> readEntries (const juce::XmlElement* root);
    static DiskContent read (const juce::File& file);
    bool writeChange (const juce::File& file, juce::Array<Melody>& library);
    DiskContent readUnlessUnchanged (const juce::File& file) const;
    bool moveAside (const juce::File& file);
    juce::Array<Melody> applyChange (const juce::Array<Melody>& onDisk, const juce::Array<Melody>& library) const;
    static bool write (const juce::File& file, const juce::Array<Melody>& entries);
    static Melody asWritten (const Melody& entry);

    /** The entries as this instance last read or wrote them, each exactly as a read
        of the file gives it, and the file they were in. */
    juce::Array<Melody> lastSynchronised;
    Fingerprint lastSynchronisedFile;
    juce::File movedAside;
};
