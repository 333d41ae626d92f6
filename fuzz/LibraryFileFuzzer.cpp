// Arbitrary bytes as the library file: reading them never crashes, every entry
// read has finite numbers, and a library read is written and read back whole.

#include "processor/LibraryFile.h"

#include <cmath>
#include <cstdlib>

namespace
{
bool allFinite (const juce::Array<Melody>& library)
{
    for (const auto& entry : library)
    {
        if (! std::isfinite (entry.bpm))
            return false;

        for (const auto& note : entry.notes)
            if (! std::isfinite (note.pos) || ! std::isfinite (note.len))
                return false;
    }

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto library = LibraryFile::readDocument (data, size);

    if (! library)
        return 0;

    if (! allFinite (*library))
        std::abort();

    const auto document = LibraryFile::createDocument (*library);

    if (document == nullptr)
        std::abort();

    const auto text = document->toString();
    const auto again = LibraryFile::readDocument (text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (! again || again->size() != library->size())
        std::abort();

    return 0;
}
