// The scales of MelodyModel: scale masks, the palette, snapping, mode conversion and octave shift.

#include "model/MelodyModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
int clampToMidi (std::int64_t value) noexcept
{
    return static_cast<int> (std::clamp<std::int64_t> (value, 0, 127));
}

/** How far a pitch class lies from the root or the fifth, whichever is nearer;
    it breaks ties between two palette numbers equally far from a note. */
int distanceFromRootOrFifth (int number) noexcept
{
    const int pitchClass = number % 12;
    return std::min (pitchClass, std::abs (pitchClass - 7));
}

/** The palette number nearest to `number`: on an equal distance the one nearer
    to the root or the fifth, then the lower one. */
int nearestInPalette (const std::vector<int>& palette, int number)
{
    const auto wanted = static_cast<std::int64_t> (number);
    int best = palette.front();
    std::int64_t bestDistance = std::abs (wanted - best);

    for (const int candidate : palette)
    {
        const std::int64_t distance = std::abs (wanted - candidate);

        // The palette ascends and only a strictly better candidate replaces the
        // one found first, so the lower one wins a full tie.
        if (distance < bestDistance
            || (distance == bestDistance && distanceFromRootOrFifth (candidate) < distanceFromRootOrFifth (best)))
        {
            best = candidate;
            bestDistance = distance;
        }
    }

    return best;
}

/** The semitone step of a note of class `pitchClass` (taken with the sign of its
    number, so a negative number matches no class) when converted to `newMode`. */
int conversionStep (int newMode, int pitchClass) noexcept
{
    switch (newMode)
    {
        case Mode::major:
            return pitchClass == 1 || pitchClass == 3 || pitchClass == 8 || pitchClass == 10 ? 1 : 0;
        case Mode::minor:
            if (pitchClass == 1)
                return 1;
            return pitchClass == 4 || pitchClass == 9 || pitchClass == 11 ? -1 : 0;
        case Mode::phrygianDominant:
            // E becomes E flat as well, although the scale holds it.
            return pitchClass == 2 || pitchClass == 4 || pitchClass == 9 || pitchClass == 11 ? -1 : 0;
        default:
            return 0;
    }
}
} // namespace

int MelodyModel::soundingPitch (int number, int transposition) noexcept
{
    return clampToMidi (static_cast<std::int64_t> (number) + transposition);
}

int MelodyModel::octaveShifted (int number, int octaves) noexcept
{
    return clampToMidi (static_cast<std::int64_t> (number) + std::int64_t { 12 } * octaves);
}

int MelodyModel::pitchClassOf (std::int64_t value) noexcept
{
    const auto remainder = static_cast<int> (value % 12);
    return remainder < 0 ? remainder + 12 : remainder;
}

bool MelodyModel::isInScale (int scaleMode, int pitchClass) noexcept
{
    // clang-format off
    //                                        0  1  2  3  4  5  6  7  8  9 10 11
    static constexpr bool major[12]       = { 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1 };
    static constexpr bool minor[12]       = { 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0 };
    static constexpr bool phrygianDom[12] = { 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0 };
    // clang-format on

    const auto index = static_cast<size_t> (pitchClassOf (pitchClass));

    switch (scaleMode)
    {
        case Mode::major:
            return major[index];
        case Mode::phrygianDominant:
            return phrygianDom[index];
        default:
            return minor[index];
    }
}

std::vector<int> MelodyModel::scaleNotes (int root)
{
    // Reducing the root first keeps (i − root + 12) within int for every root.
    const int rootClass = pitchClassOf (root);
    std::vector<int> result;
    result.reserve (128);

    for (int i = 0; i < 128; ++i)
        if (isInScale (mode, (i - rootClass + 12) % 12))
            result.push_back (i);

    return result;
}

void MelodyModel::snapToScale()
{
    const auto palette = scaleNotes (0);

    if (palette.empty())
        return;

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];

        if (! std::binary_search (palette.begin(), palette.end(), note.number))
            note.number = nearestInPalette (palette, note.number);
    }

    lineChanged();
}

void MelodyModel::convertNotesToMode (int oldMode, int newMode)
{
    if (oldMode == newMode)
        return;

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];
        const auto step = conversionStep (newMode, note.number % 12);
        note.number = clampToMidi (static_cast<std::int64_t> (note.number) + step);
    }

    lineChanged();
    sendChangeMessage();
}

void MelodyModel::shiftOctave (int octaves)
{
    if (octaves == 0)
        return;

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];
        note.number = octaveShifted (note.number, octaves);
    }

    lineChanged();
    sendChangeMessage();
}
