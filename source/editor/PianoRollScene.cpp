/*
 * Copies what the piano roll shows out of the model and compares two such copies. The comparisons
 * are split by cached layer, so each reads only the fields its layer is drawn from. A field newly
 * used in drawing a layer must join that layer's comparison, or the cache goes stale.
 */
#include "editor/PianoRollScene.h"

#include "model/MelodyModel.h"

#include <algorithm>
#include <cstring>

namespace
{
/** Bit for bit, so that a value that is not a number still equals itself and an
    idle tick never redraws the layer because of one. */
bool sameValue (double a, double b) noexcept
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

bool sameNote (const Note& a, const Note& b) noexcept
{
    return sameValue (a.pos, b.pos) && sameValue (a.len, b.len) && a.number == b.number && a.velocity == b.velocity;
}

bool sameRegion (const LockedRegion& a, const LockedRegion& b) noexcept
{
    return sameValue (a.start, b.start) && sameValue (a.end, b.end);
}
} // namespace

void PianoRollScene::capture (MelodyModel& model)
{
    const juce::ScopedLock sl (model.lock);

    errorMessage = model.errorMessage;
    loopBeats = model.getLengthInBeats();
    scaleTransposition = model.getScaleTransposition();
    scalePitches = model.scaleNotes (scaleTransposition);

    // Clamped so that the range stays inside the array: a count of -1 copies nothing, and one
    // above maxNotes copies maxNotes.
    const auto count = static_cast<size_t> (std::clamp (model.numNotes, 0, MelodyModel::maxNotes));
    notes.assign (model.notes.begin(), model.notes.begin() + static_cast<std::ptrdiff_t> (count));
    userNotes.assign (model.userNotes.begin(), model.userNotes.end());
    regions = model.getLockedRegions();
}

bool PianoRollScene::sameBackgroundAs (const PianoRollScene& other) const noexcept
{
    // The transposition is not compared here, since the grid sees it only through scalePitches.
    return loopBeats == other.loopBeats
           && scalePitches == other.scalePitches
           && std::equal (userNotes.begin(), userNotes.end(), other.userNotes.begin(), other.userNotes.end(), sameNote);
}

bool PianoRollScene::sameLineAs (const PianoRollScene& other) const noexcept
{
    // Given both ends of each list, std::equal also reports a difference in length.
    return loopBeats == other.loopBeats
           && scaleTransposition == other.scaleTransposition
           && std::equal (notes.begin(), notes.end(), other.notes.begin(), other.notes.end(), sameNote)
           && std::equal (regions.begin(), regions.end(), other.regions.begin(), other.regions.end(), sameRegion);
}
