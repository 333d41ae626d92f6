#include "editor/MidiFileImport.h"
#include "model/MelodyModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{
/** Every note has a place, a length and a slot of its own, as the piano roll and the
    clash correction expect of user-input notes. */
bool holdsOnlyUsableNotes (const std::vector<Note>& notes)
{
    if (notes.size() > static_cast<size_t> (MelodyModel::maxUserNotes))
        return false;

    std::set<std::pair<int, double>> keys;

    for (const auto& note : notes)
    {
        if (! std::isfinite (note.pos) || ! std::isfinite (note.len) || note.pos < 0.0 || note.len <= 0.0)
            return false;

        if (note.number < 0 || note.number > 255 || note.velocity != 127)
            return false;

        if (! keys.insert ({ note.number % 12, std::round (note.pos * 8.0) }).second)
            return false;
    }

    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream (data, size, false);
    const auto notes = MidiFileImport::readUserNotes (stream);

    if (notes.has_value() && ! holdsOnlyUsableNotes (*notes))
        std::abort();

    return 0;
}
