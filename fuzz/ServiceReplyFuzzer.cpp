/*
 * Feeds arbitrary bytes to the reply parser and aborts when an accepted result has an unusable bar
 * count or note, or a refused one lacks an error message.
 */
#include "generation/BasslineService.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool holdsOnlyUsableNotes (const GenerationResult& result)
{
    if (result.notes.size() > BasslineService::maxReplyNotes)
        return false;

    for (const auto& note : result.notes)
        if (! std::isfinite (note.pos) || ! std::isfinite (note.len) || note.pos < 0.0 || note.len <= 0.0)
            return false;

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Larger inputs are skipped, so parseReplyBytes is exercised only up to the size limit.
    if (size > BasslineService::maxReplyBytes)
        return 0;

    const auto result = BasslineService::parseReplyBytes (data, size);

    if (result.ok && (result.failed || result.bars < 1 || result.bars > 8 || ! holdsOnlyUsableNotes (result)))
        std::abort();

    if (! result.ok && result.errorMessage.isEmpty())
        std::abort();

    return 0;
}
