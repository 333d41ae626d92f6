// Arbitrary bytes as the library file: reading them never crashes, every entry
// read has finite numbers, and a library read is written and read back whole.

#include "processor/LibraryDocument.h"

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
    const auto library = LibraryDocument::read (data, size);

    if (! library)
        return 0;

    if (! allFinite (*library))
        std::abort();

    const auto written = LibraryDocument::write (*library);
    const auto again = LibraryDocument::read (written.getData(), written.getSize());

    if (! again || again->size() != library->size())
        std::abort();

    return 0;
}
