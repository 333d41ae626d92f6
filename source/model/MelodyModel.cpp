#include "model/MelodyModel.h"

#include "model/Melody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
constexpr double equalityTolerance = 0.0001;
constexpr double sixteenth = 0.0625;
constexpr double minimumPiece = 0.01;

int clampToInt (std::int64_t value) noexcept
{
    return static_cast<int> (std::clamp<std::int64_t> (value,
                                                       std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}

int clampToMidi (std::int64_t value) noexcept
{
    return static_cast<int> (std::clamp<std::int64_t> (value, 0, 127));
}

/** Pitch class 0..11 of any int, also for negative and extreme values. */
int pitchClassOf (int value) noexcept
{
    const int r = value % 12;
    return r < 0 ? r + 12 : r;
}

bool sameNotes (const UndoState& a, const UndoState& b) noexcept
{
    if (a.numNotes != b.numNotes || a.scaleTransposition != b.scaleTransposition || a.mode != b.mode
        || a.notes.size() != b.notes.size())
        return false;

    for (size_t i = 0; i < a.notes.size(); ++i)
    {
        const auto& x = a.notes[i];
        const auto& y = b.notes[i];

        if (! (std::abs (x.pos - y.pos) <= equalityTolerance) || ! (std::abs (x.len - y.len) <= equalityTolerance)
            || x.number != y.number || x.velocity != y.velocity)
            return false;
    }

    return true;
}

/** The field set that pushUndo compares: count, key, mode and notes. */
bool equalForPush (const UndoState& a, const UndoState& b) noexcept { return sameNotes (a, b); }

/** The field set that undo compares: also the name and the bars. */
bool equalForUndo (const UndoState& a, const UndoState& b) noexcept
{
    return sameNotes (a, b) && a.melodyName == b.melodyName && a.bars == b.bars;
}
} // namespace

MelodyModel::MelodyModel()
{
    pushUndo();
}

//==============================================================================
Note* MelodyModel::getNote (int i)
{
    const juce::ScopedLock sl (lock);
    return &notes[static_cast<size_t> (std::clamp (i, 0, maxNotes - 1))];
}

void MelodyModel::setNote (int i, const Note& note)
{
    const juce::ScopedLock sl (lock);

    if (i < 0 || i >= numNotes)
        return;

    pushStateBeforeEdit();
    notes[static_cast<size_t> (i)] = note;
    pushUndo();
    sendChangeMessage();
}

void MelodyModel::addNote (const Note& note)
{
    const juce::ScopedLock sl (lock);

    if (numNotes >= maxNotes)
        return;

    pushStateBeforeEdit();
    notes[static_cast<size_t> (numNotes)] = note;
    ++numNotes;
    pushUndo();
    sendChangeMessage();
}

void MelodyModel::removeNote (int i)
{
    const juce::ScopedLock sl (lock);

    if (i < 0 || i >= numNotes)
        return;

    pushStateBeforeEdit();
    std::copy (notes.begin() + i + 1, notes.begin() + numNotes, notes.begin() + i);
    --numNotes;
    sendChangeMessage();
}

void MelodyModel::clear()
{
    const juce::ScopedLock sl (lock);
    numNotes = 0;
    errorMessage.clear();
    id.clear();
}

//==============================================================================
double MelodyModel::getBpm()
{
    const juce::ScopedLock sl (lock);
    return bpm;
}

void MelodyModel::setBpm (double newBpm)
{
    const juce::ScopedLock sl (lock);
    bpm = newBpm;
}

int MelodyModel::getLengthInBeats()
{
    const juce::ScopedLock sl (lock);
    return clampToInt (static_cast<std::int64_t> (bars) * 4);
}

void MelodyModel::setBars (int newBars)
{
    const juce::ScopedLock sl (lock);
    bars = newBars;
    sendChangeMessage();
}

const juce::String& MelodyModel::getId()
{
    const juce::ScopedLock sl (lock);
    return id;
}

void MelodyModel::setId (const juce::String& newId)
{
    const juce::ScopedLock sl (lock);
    id = newId;
}

const juce::String& MelodyModel::getMelodyName()
{
    const juce::ScopedLock sl (lock);
    return melodyName;
}

void MelodyModel::setMelodyName (const juce::String& newName)
{
    const juce::ScopedLock sl (lock);
    melodyName = newName;
}

int MelodyModel::getScaleTransposition()
{
    const juce::ScopedLock sl (lock);
    return scaleTransposition;
}

void MelodyModel::setScaleTransposition (int k)
{
    const juce::ScopedLock sl (lock);
    scaleTransposition = k;
}

void MelodyModel::setKey (int k)
{
    const juce::ScopedLock sl (lock);

    if (k == scaleTransposition)
        return;

    beginTransaction();
    scaleTransposition = k;
    endTransaction();
}

void MelodyModel::setMode (int m)
{
    const juce::ScopedLock sl (lock);

    if (m == mode)
        return;

    beginTransaction();
    const int oldMode = mode;
    mode = m;
    convertNotesToMode (oldMode, m);
    endTransaction();
}

void MelodyModel::setModeKeepingNotes (int m)
{
    const juce::ScopedLock sl (lock);
    mode = m;
}

//==============================================================================
void MelodyModel::convertNotesToMode (int oldMode, int newMode)
{
    if (oldMode == newMode)
        return;

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];
        const int c = note.number % 12; // the sign of number: negatives match no class below
        int step = 0;

        switch (newMode)
        {
            case 0:
                if (c == 1 || c == 3 || c == 8 || c == 10)
                    step = 1;
                break;
            case 1:
                if (c == 1)
                    step = 1;
                else if (c == 4 || c == 9 || c == 11)
                    step = -1;
                break;
            case 2:
                if (c == 2 || c == 4 || c == 9 || c == 11)
                    step = -1;
                break;
            default:
                break;
        }

        note.number = clampToMidi (static_cast<std::int64_t> (note.number) + step);
    }

    sendChangeMessage();
}

bool MelodyModel::isInScale (int m, int pitchClass) noexcept
{
    //                                        0  1  2  3  4  5  6  7  8  9 10 11
    static constexpr bool major[12] = { 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1 };
    static constexpr bool minor[12] = { 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0 };
    static constexpr bool phrygianDom[12] = { 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0 };

    const auto pc = static_cast<size_t> (pitchClassOf (pitchClass));

    switch (m)
    {
        // clang-format off
        case 0:  return major[pc];
        case 2:  return phrygianDom[pc];
        default: return minor[pc];
            // clang-format on
    }
}

std::vector<int> MelodyModel::scaleNotes (int root)
{
    const juce::ScopedLock sl (lock);

    // Reducing the root first keeps (i − root + 12) within int for every root.
    const int r = pitchClassOf (root);
    std::vector<int> result;
    result.reserve (128);

    for (int i = 0; i < 128; ++i)
        if (isInScale (mode, (i - r + 12) % 12))
            result.push_back (i);

    return result;
}

void MelodyModel::snapToScale()
{
    const juce::ScopedLock sl (lock);
    const auto palette = scaleNotes (0);

    if (palette.empty())
        return;

    const auto closeness = [] (int g)
    { const int c = g % 12; return std::min (c, std::abs (c - 7)); };

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];

        if (std::binary_search (palette.begin(), palette.end(), note.number))
            continue;

        const auto number = static_cast<std::int64_t> (note.number);
        int best = palette.front();
        std::int64_t bestDistance = std::abs (number - best);

        for (const int g : palette)
        {
            const std::int64_t distance = std::abs (number - g);

            if (distance < bestDistance || (distance == bestDistance && closeness (g) < closeness (best)))
            {
                best = g;
                bestDistance = distance;
            }
            // On an equal distance and closeness the lower g wins: the palette is ascending
            // and only a strictly better candidate replaces the one found first.
        }

        note.number = best;
    }
}

void MelodyModel::shiftOctave (int n)
{
    const juce::ScopedLock sl (lock);

    if (n == 0)
        return;

    const auto shift = static_cast<std::int64_t> (n) * 12;

    for (int i = 0; i < numNotes; ++i)
    {
        auto& note = notes[static_cast<size_t> (i)];
        note.number = clampToMidi (static_cast<std::int64_t> (note.number) + shift);
    }

    sendChangeMessage();
}

void MelodyModel::loadMelody (const Melody& melody)
{
    const juce::ScopedLock sl (lock);

    beginTransaction();
    clear();
    bpm = melody.bpm;
    bars = melody.bars;

    for (const auto& note : melody.notes)
    {
        if (numNotes >= maxNotes)
            break; // addNote would refuse every further note

        addNote (note);
    }

    scaleTransposition = melody.scaleTransposition;
    mode = melody.mode;
    melodyName = melody.name;
    endTransaction();
}

int MelodyModel::soundingPitch (int number, int transposition) noexcept
{
    return clampToMidi (static_cast<std::int64_t> (number) + transposition);
}

//==============================================================================
UndoState MelodyModel::makeSnapshot() const
{
    UndoState state;
    const int count = std::clamp (numNotes, 0, maxNotes);
    state.numNotes = count;
    state.scaleTransposition = scaleTransposition;
    state.mode = mode;
    state.notes.assign (notes.begin(), notes.begin() + count);
    state.melodyName = melodyName;
    state.bars = bars;
    return state;
}

void MelodyModel::restoreSnapshot (const UndoState& state)
{
    const int count = std::min ({ std::max (state.numNotes, 0), static_cast<int> (state.notes.size()), maxNotes });
    std::copy (state.notes.begin(), state.notes.begin() + count, notes.begin());
    numNotes = count;
    scaleTransposition = state.scaleTransposition;
    mode = state.mode;
    melodyName = state.melodyName;
    bars = state.bars;
}

void MelodyModel::pushStateBeforeEdit()
{
    // Dropped only when the top is this very state, name and bars included (so
    // ordinary edits still stack one snapshot each); nothing in a gesture,
    // "changed" in a transaction.
    offerSnapshot (equalForUndo);
}

void MelodyModel::pushUndo()
{
    offerSnapshot (equalForPush);
}

void MelodyModel::offerSnapshot (bool (*sameAsTop) (const UndoState&, const UndoState&))
{
    if (gestureActive)
        return;

    if (inTransaction)
    {
        changedInTransaction = true;
        return;
    }

    auto snapshot = makeSnapshot();

    if (! undoStack.empty() && sameAsTop (undoStack.back(), snapshot))
        return;

    redoStack.clear();
    undoStack.push_back (std::move (snapshot));

    while (undoStack.size() > static_cast<size_t> (maxUndoSteps))
        undoStack.erase (undoStack.begin());
}

void MelodyModel::undo()
{
    const juce::ScopedLock sl (lock);

    if (undoStack.empty())
        return;

    const auto current = makeSnapshot();
    redoStack.push_back (current);

    const bool topEqualsCurrent = equalForUndo (undoStack.back(), current);
    restoreSnapshot (undoStack.back());
    undoStack.pop_back();

    if (topEqualsCurrent && ! undoStack.empty())
    {
        restoreSnapshot (undoStack.back());
        undoStack.pop_back();
    }

    sendChangeMessage();
}

void MelodyModel::redo()
{
    const juce::ScopedLock sl (lock);

    if (redoStack.empty())
        return;

    undoStack.push_back (makeSnapshot());
    restoreSnapshot (redoStack.back());
    redoStack.pop_back();
    sendChangeMessage();
}

void MelodyModel::beginTransaction()
{
    if (inTransaction)
        return;

    if (! gestureActive)
        pushStateBeforeEdit();

    inTransaction = true;
    changedInTransaction = false;
}

void MelodyModel::endTransaction()
{
    if (! inTransaction)
        return;

    inTransaction = false;

    if (changedInTransaction && ! gestureActive)
        pushUndo();

    sendChangeMessage();
}

void MelodyModel::beginGesture()
{
    const juce::ScopedLock sl (lock);

    if (gestureActive)
        return;

    pushStateBeforeEdit();
    gestureActive = true;
}

void MelodyModel::endGesture()
{
    const juce::ScopedLock sl (lock);

    if (! gestureActive)
        return;

    gestureActive = false;
    pushUndo();
}

//==============================================================================
void MelodyModel::addLockedRegion (double a, double b)
{
    {
        const juce::ScopedLock sl (regionLock);

        if (! (a < b))
            return;

        for (auto it = lockedRegions.begin(); it != lockedRegions.end();)
        {
            if (a < it->end && it->start < b)
            {
                a = std::min (a, it->start);
                b = std::max (b, it->end);
                it = lockedRegions.erase (it);
            }
            else
            {
                ++it;
            }
        }

        lockedRegions.push_back ({ a, b });
    }

    sendChangeMessage();
}

void MelodyModel::removeLockedRange (double a, double b)
{
    {
        const juce::ScopedLock sl (regionLock);

        if (! (a < b))
            return;

        std::vector<LockedRegion> remaining;
        remaining.reserve (lockedRegions.size() + 1);

        for (const auto& region : lockedRegions)
        {
            if (b <= region.start || a >= region.end)
            {
                remaining.push_back (region);
                continue;
            }

            if (a > region.start)
                remaining.push_back ({ region.start, a });

            if (b < region.end)
                remaining.push_back ({ b, region.end });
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

bool MelodyModel::isInLockedRegion (double x)
{
    const juce::ScopedLock sl (regionLock);
    return std::any_of (lockedRegions.begin(), lockedRegions.end(), [x] (const LockedRegion& r)
                        { return r.start <= x && x < r.end; });
}

std::vector<LockedRegion> MelodyModel::getLockedRegions()
{
    const juce::ScopedLock sl (regionLock);
    return lockedRegions;
}

void MelodyModel::mergeWithLockedRegions (const std::vector<Note>& newNotes)
{
    // The caller holds `lock`; the regions are read under it alone (their writers all run
    // on the message thread, like this merge).
    const auto inRegion = [this] (double x)
    {
        return std::any_of (lockedRegions.begin(), lockedRegions.end(), [x] (const LockedRegion& r)
                            { return r.start <= x && x < r.end; });
    };

    const auto append = [this] (const Note& note)
    {
        notes[static_cast<size_t> (numNotes)] = note;
        ++numNotes;
    };

    if (lockedRegions.empty())
    {
        numNotes = 0;

        for (const auto& n : newNotes)
        {
            if (numNotes >= maxNotes)
                break;

            append (n);
        }

        return;
    }

    std::vector<Note> kept;

    for (int i = 0; i < numNotes; ++i)
        if (inRegion (notes[static_cast<size_t> (i)].pos))
            kept.push_back (notes[static_cast<size_t> (i)]);

    numNotes = 0;

    for (const auto& n : newNotes)
    {
        if (inRegion (n.pos))
            continue;

        const double noteEnd = n.pos + n.len;
        bool found = false;
        double c = 0.0;

        for (const auto& r : lockedRegions)
        {
            if (n.pos < r.start && r.start < noteEnd && (! found || r.start < c))
            {
                c = r.start;
                found = true;
            }
        }

        if (numNotes >= maxNotes)
            continue;

        if (! found)
        {
            append (n);
        }
        else if (c - n.pos - sixteenth > minimumPiece)
        {
            auto shortened = n;
            shortened.len = c - n.pos - sixteenth;
            append (shortened);
        }
    }

    for (const auto& k : kept)
    {
        const double a = k.pos;
        const double e = a + k.len;
        double d = e;

        for (int j = 0; j < numNotes; ++j)
        {
            const auto& t = notes[static_cast<size_t> (j)];

            if (t.number == k.number && a < t.pos && t.pos < e && t.pos - sixteenth > a)
                d = std::min (d, t.pos - sixteenth);
        }

        if (d - a > minimumPiece && numNotes < maxNotes)
        {
            auto piece = k;
            piece.len = d - a;
            append (piece);
        }
    }
}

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

    // The old notes are freed after the lock is released: the audio thread may be waiting.
    {
        const juce::ScopedLock sl (lock);
        userNotes.swap (newUserNotes);
    }
}

void MelodyModel::clearUserNotes()
{
    const juce::ScopedLock sl (lock);
    userNotes.clear();
}

int MelodyModel::getNumUserNotes()
{
    const juce::ScopedLock sl (lock);
    return static_cast<int> (userNotes.size());
}
