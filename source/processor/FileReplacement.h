#pragma once

#include <juce_core/juce_core.h>

/** Replaces a file as a whole or not at all.

    The new content goes into a hidden temporary file beside the target, which only
    counts as written when every byte reached it: the stream reported no error, the
    file's size is the content's, the file reads back as the content, and it was
    flushed to the device. Only then does commit rename it over the target, which
    until that moment keeps exactly what it held. JUCE's own replacement cannot be
    used: it ignores a short write at its final flush (a full disk) and renames the
    cut file over the target. The temporary file is removed with this object. */
class FileReplacement
{
public:
    explicit FileReplacement (const juce::File& target);

    /** Writes the content into the temporary file; false when it did not all get there. */
    bool write (const juce::MemoryBlock& content);

    /** Renames the written temporary file over the target; false when that failed. */
    bool commit();

private:
    bool holdsExactly (const juce::MemoryBlock& content) const;

    const juce::File target;
    const juce::TemporaryFile temporary;
    bool written = false;

    JUCE_DECLARE_NON_COPYABLE (FileReplacement)
};
