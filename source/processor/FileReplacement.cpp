#include "processor/FileReplacement.h"

#include <filesystem>
#include <system_error>

namespace
{
std::filesystem::path pathOf (const juce::File& file)
{
    return std::filesystem::u8path (file.getFullPathName().toStdString());
}
} // namespace

FileReplacement::FileReplacement (const juce::File& targetFile)
    : target (targetFile), temporary (targetFile, juce::TemporaryFile::useHiddenFile)
{
}

bool FileReplacement::write (const juce::MemoryBlock& content)
{
    written = false;
    {
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen() || out.getPosition() != 0)
            return false;

        const auto accepted = out.write (content.getData(), content.getSize());
        // Writes what the stream still buffers and then syncs the file to the device;
        // a short write here sets no error, which is why the size is checked below.
        out.flush();

        if (! accepted || out.getStatus().failed())
            return false;
    }

    written = holdsExactly (content);
    return written;
}

bool FileReplacement::holdsExactly (const juce::MemoryBlock& content) const
{
    const auto& file = temporary.getFile();

    if (file.getSize() != static_cast<juce::int64> (content.getSize()))
        return false;

    juce::MemoryBlock readBack;
    return file.loadFileAsData (readBack) && readBack == content;
}

bool FileReplacement::commit()
{
    if (! written)
        return false;

    // One rename within the folder: the target is the old file or the new one, never
    // anything in between. (juce::File::moveFileTo falls back to copying.)
    std::error_code error;
    std::filesystem::rename (pathOf (temporary.getFile()), pathOf (target), error);
    return ! error;
}
