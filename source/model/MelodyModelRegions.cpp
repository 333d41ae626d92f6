// The locked regions of MelodyModel and the merge of a new line with them, the
// user-input notes and the octave offset.

#include "model/MelodyModel.h"

#include <algorithm>

namespace
{
constexpr double sixteenth = 0.0625;
constexpr double minimumPiece = 0.01;
} // namespace

void MelodyModel::addLockedRegion (double start, double end)
{
    {
        const juce::ScopedLock sl (regionLock);

        if (! (start < end))
            return;

        // The regions never overlap, so one pass collects every region that the
        // widening range touches.
        for (auto it = lockedRegions.begin(); it != lockedRegions.end();)
        {
            if (start < it->end && it->start < end)
            {
                start = std::min (start, it->start);
                end = std::max (end, it->end);
                it = lockedRegions.erase (it);
            }
            else
            {
                ++it;
            }
        }

        lockedRegions.push_back ({ start, end });
    }

    sendChangeMessage();
}

void MelodyModel::removeLockedRange (double start, double end)
{
    {
        const juce::ScopedLock sl (regionLock);

        if (! (start < end))
            return;

        std::vector<LockedRegion> remaining;
        remaining.reserve (lockedRegions.size() + 1);

        for (const auto& region : lockedRegions)
        {
            if (end <= region.start || start >= region.end)
            {
                remaining.push_back (region);
                continue;
            }

            if (start > region.start)
                remaining.push_back ({ region.start, start });

            if (end < region.end)
                remaining.push_back ({ end, region.end });
        }

        lockedRegions = std::move (remaining);
    }

    sendChangeMessage();
}

void MelodyModel::clearLockedRegions()
{
    {
        const juce::ScopedLock sl (regionLock);
        lockedRegions.clear();
    }

    sendChangeMessage();
}

bool MelodyModel::isInLockedRegion (double beat)
{
    const juce::ScopedLock sl (regionLock);
    return LockedRegion::anyContains (lockedRegions, beat);
}

std::vector<LockedRegion> MelodyModel::getLockedRegions()
{
    const juce::ScopedLock sl (regionLock);
    return lockedRegions;
}

//==============================================================================
void MelodyModel::mergeWithLockedRegions (const std::vector<Note>& newNotes)
{
    // The regions are read without their lock: every writer of them runs on the
    // message thread, like this merge.
    const auto keptNotes = notesInRegions();
    numNotes = 0;
    appendNewNotesOutsideRegions (newNotes);
    appendKeptNotes (keptNotes);
    lineChanged();
}

std::vector<Note> MelodyModel::notesInRegions() const
{
    std::vector<Note> kept;

    for (int i = 0; i < numNotes; ++i)
        if (LockedRegion::anyContains (lockedRegions, notes[static_cast<size_t> (i)].pos))
            kept.push_back (notes[static_cast<size_t> (i)]);

    return kept;
}

void MelodyModel::appendNewNotesOutsideRegions (const std::vector<Note>& newNotes)
{
    for (const auto& note : newNotes)
    {
        if (numNotes >= maxNotes || LockedRegion::anyContains (lockedRegions, note.pos))
            continue;

        // A region that begins while the note sounds cuts it short, to end a
        // sixteenth before the earliest such region.
        const double noteEnd = note.pos + note.len;
        bool cutByRegion = false;
        double regionStart = 0.0;

        for (const auto& region : lockedRegions)
        {
            if (note.pos < region.start && region.start < noteEnd && (! cutByRegion || region.start < regionStart))
            {
                regionStart = region.start;
                cutByRegion = true;
            }
        }

        if (! cutByRegion)
        {
            appendNote (note);
        }
        else if (regionStart - note.pos - sixteenth > minimumPiece)
        {
            auto shortened = note;
            shortened.len = regionStart - note.pos - sixteenth;
            appendNote (shortened);
        }
    }
}

void MelodyModel::appendKeptNotes (const std::vector<Note>& keptNotes)
{
    // A kept note ends a sixteenth before the first note of its number already in
    // the table that starts while it sounds.
    for (const auto& kept : keptNotes)
    {
        const double keptStart = kept.pos;
        const double keptEnd = keptStart + kept.len;
        double cutAt = keptEnd;

        for (int i = 0; i < numNotes; ++i)
        {
            const auto& other = notes[static_cast<size_t> (i)];

            if (other.number == kept.number && keptStart < other.pos && other.pos < keptEnd
                && other.pos - sixteenth > keptStart)
                cutAt = std::min (cutAt, other.pos - sixteenth);
        }

        if (cutAt - keptStart > minimumPiece && numNotes < maxNotes)
        {
            auto piece = kept;
            piece.len = cutAt - keptStart;
            appendNote (piece);
        }
    }
}

//==============================================================================
int MelodyModel::getOctaveOffset()
{
    const juce::ScopedLock sl (lock);
    return octaveOffset;
}

void MelodyModel::setOctaveOffset (int offset)
{
    const juce::ScopedLock sl (lock);
    octaveOffset = offset;
}

void MelodyModel::setUserNotes (std::vector<Note> newUserNotes)
{
    if (newUserNotes.size() > static_cast<size_t> (maxUserNotes))
        newUserNotes.resize (static_cast<size_t> (maxUserNotes));

    // The old notes are freed after the lock is released.
    {
        const juce::ScopedLock sl (lock);
        userNotes.swap (newUserNotes);
    }
}

void MelodyModel::clearUserNotes()
{
    setUserNotes ({});
}

int MelodyModel::getNumUserNotes()
{
    const juce::ScopedLock sl (lock);
    return static_cast<int> (userNotes.size());
}
