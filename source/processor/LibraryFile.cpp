#include "processor/LibraryFile.h"

#include "processor/FileReplacement.h"
#include "processor/LibraryDocument.h"

#include <vector>

namespace
{
const char* const folderName = "TavrenholmOmbrelune";
const char* const fileName = "SavedBasslines.xml";
const char* const writeFailedLine = "Failed to write basslines to file!";

// Long enough for another instance's save of a large library to finish.
constexpr int lockTimeoutMs = 5000;

bool sameNotes (const juce::Array<Note>& a, const juce::Array<Note>& b)
{
    if (a.size() != b.size())
        return false;

    for (int i = 0; i < a.size(); ++i)
    {
        const auto& x = a.getReference (i);
        const auto& y = b.getReference (i);

        if (x.pos != y.pos || x.len != y.len || x.number != y.number || x.velocity != y.velocity)
            return false;
    }

    return true;
}

bool sameEntry (const Melody& a, const Melody& b)
{
    return a.creationTime == b.creationTime && a.name == b.name && a.bpm == b.bpm && a.bars == b.bars
           && a.scaleTransposition == b.scaleTransposition && a.mode == b.mode && sameNotes (a.notes, b.notes);
}

/** For each entry of `pool`, whether one of `wanted` claims it; each entry of `wanted`
    claims at most one equal entry, so duplicates count one by one. The search starts
    after the previous claim: the lists mostly share their order. */
std::vector<bool> claimedBy (const juce::Array<Melody>& wanted, const juce::Array<Melody>& pool)
{
    const auto poolSize = static_cast<size_t> (pool.size());
    std::vector<bool> claimed (poolSize, false);
    size_t hint = 0;

    for (const auto& entry : wanted)
    {
        for (size_t step = 0; step < poolSize; ++step)
        {
            const auto i = (hint + step) % poolSize;

            if (! claimed[i] && sameEntry (pool.getReference (static_cast<int> (i)), entry))
            {
                claimed[i] = true;
                hint = i + 1;
                break;
            }
        }
    }

    return claimed;
}

/** The entries of `from` that no entry of `other` claims, in their order. */
juce::Array<Melody> unclaimed (const juce::Array<Melody>& from, const juce::Array<Melody>& other)
{
    const auto claimed = claimedBy (other, from);
    juce::Array<Melody> result;

    for (int i = 0; i < from.size(); ++i)
        if (! claimed[static_cast<size_t> (i)])
            result.add (from.getReference (i));

    return result;
}

juce::String lockNameFor (const juce::File& file)
{
    return "TavrenholmOmbrelune-library-" + juce::String::toHexString (file.getFullPathName().hashCode64());
}
} // namespace

//==============================================================================
std::optional<juce::File> LibraryFile::locate()
{
    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    // A folder that does not exist yet is created by the first save; anything else
    // in its place, or no path at all, leaves the library nowhere to live.
    if (appData.getFullPathName().isEmpty() || (appData.exists() && ! appData.isDirectory()))
    {
        juce::Logger::writeToLog ("No application data folder for the bassline library: " + appData.getFullPathName());
        return std::nullopt;
    }

    return appData.getChildFile (folderName).getChildFile (fileName);
}

void LibraryFile::load (juce::Array<Melody>& library)
{
    const auto file = locate();

    if (! file)
        return;

    auto content = read (*file);

    if (content.state == DiskState::read)
    {
        library = content.entries;
        lastSynchronised = std::move (content.entries);
        lastSynchronisedFile = Fingerprint::of (*file);
    }
    else if (content.state == DiskState::unreadable)
    {
        unreadableAtLoad = UnreadableLibrary { *file, asideNameFor (*file) };
    }
}

LibrarySaveResult LibraryFile::save (juce::Array<Melody>& library)
{
    const auto file = locate();

    if (! file)
        return {};

    auto result = writeChange (*file, library);

    if (! result.written)
        juce::Logger::writeToLog (writeFailedLine);

    return result;
}

LibrarySaveResult LibraryFile::writeChange (const juce::File& file, juce::Array<Melody>& library)
{
    // Released when it goes: two saves, in any processes, never interleave.
    juce::InterProcessLock lock (lockNameFor (file));

    if (! lock.enter (lockTimeoutMs))
        return {};

    const auto onDisk = readUnlessUnchanged (file);
    auto merged = applyChange (onDisk.entries, library);

    // The new file is complete before anything is moved: a full disk leaves even an
    // unreadable library where it was.
    FileReplacement replacement (file);

    if (! createFolderOf (file) || ! replacement.write (LibraryDocument::write (merged)))
        return {};

    LibrarySaveResult result;

    if (onDisk.state == DiskState::unreadable)
    {
        const auto aside = moveAside (file);

        if (! aside)
            return {};

        result.movedAside = *aside;
    }

    if (! replacement.commit())
        return result;

    result.written = true;
    lastSynchronisedFile = Fingerprint::of (file);
    library = merged;
    lastSynchronised = std::move (merged);
    return result;
}

//==============================================================================
LibraryFile::DiskContent LibraryFile::read (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return { DiskState::unreadable, {} };

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes);

    if (in.getStatus().failed())
        return { DiskState::unreadable, {} };

    auto entries = LibraryDocument::read (bytes.getData(), bytes.getSize());

    if (! entries)
        return { DiskState::unreadable, {} };

    return { DiskState::read, std::move (*entries) };
}

LibraryFile::DiskContent LibraryFile::readUnlessUnchanged (const juce::File& file) const
{
    // Parsing a large library costs more than the rest of a save together.
    if (lastSynchronisedFile.exists && Fingerprint::of (file) == lastSynchronisedFile)
        return { DiskState::read, lastSynchronised };

    return read (file);
}

std::optional<juce::File> LibraryFile::moveAside (const juce::File& file)
{
    const auto aside = asideNameFor (file);

    if (! file.moveFileTo (aside))
        return std::nullopt;

    if (unreadableAtLoad && unreadableAtLoad->file == file)
        unreadableAtLoad->keptAt = aside;

    juce::Logger::writeToLog ("The bassline library could not be read and was moved to " + aside.getFullPathName());
    return aside;
}

juce::File LibraryFile::asideNameFor (const juce::File& file)
{
    const auto stamp = file.getLastModificationTime().formatted ("%Y-%m-%d %H-%M-%S");
    return file.getSiblingFile (file.getFileNameWithoutExtension() + " unreadable " + stamp + file.getFileExtension())
        .getNonexistentSibling();
}

juce::Array<Melody> LibraryFile::applyChange (const juce::Array<Melody>& onDisk, const juce::Array<Melody>& library) const
{
    const auto added = unclaimed (library, lastSynchronised);
    const auto deleted = unclaimed (lastSynchronised, library);

    auto result = unclaimed (onDisk, deleted);

    for (const auto& entry : added)
        result.add (asWritten (entry));

    return result;
}

bool LibraryFile::createFolderOf (const juce::File& file)
{
    const auto folder = file.getParentDirectory();
    return folder.isDirectory() || folder.createDirectory().wasOk();
}

Melody LibraryFile::asWritten (const Melody& entry)
{
    // Numbers are written with 16 significant digits, and a name may hold what XML
    // cannot carry: the next save finds this entry on disk only by comparing it
    // with exactly what a read of the file gives.
    juce::Array<Melody> one;
    one.add (entry);

    const auto bytes = LibraryDocument::write (one);
    const auto read = LibraryDocument::read (bytes.getData(), bytes.getSize());

    return read && read->size() == 1 ? read->getFirst() : entry;
}

//==============================================================================
LibraryFile::Fingerprint LibraryFile::Fingerprint::of (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    return { true, file.getFileIdentifier(), file.getSize(), file.getLastModificationTime().toMilliseconds() };
}

bool LibraryFile::Fingerprint::operator== (const Fingerprint& other) const noexcept
{
    return exists == other.exists && identifier == other.identifier && size == other.size && modified == other.modified;
}
