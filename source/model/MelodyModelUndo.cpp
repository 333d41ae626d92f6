// The undo history of MelodyModel: snapshots, undo and redo, transactions and gestures.

#include "model/MelodyModel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double equalityTolerance = 0.0001;

bool sameNotes (const UndoState& a, const UndoState& b) noexcept
{
    if (a.numNotes != b.numNotes || a.scaleTransposition != b.scaleTransposition || a.mode != b.mode
        || a.octaveOffset != b.octaveOffset || a.notes.size() != b.notes.size())
        return false;

    for (size_t i = 0; i < a.notes.size(); ++i)
    {
        const auto& first = a.notes[i];
        const auto& second = b.notes[i];

        // Written as "not within", so that a NaN position or length, for which no comparison
        // holds, counts as different. Positions 1.0 and 1.00005 still match.
        if (! (std::abs (first.pos - second.pos) <= equalityTolerance) || ! (std::abs (first.len - second.len) <= equalityTolerance)
            || first.number != second.number || first.velocity != second.velocity)
            return false;
    }

    return true;
}

/** The field set that pushUndo compares: count, key, mode, octave and notes. */
bool equalForPush (const UndoState& a, const UndoState& b) noexcept { return sameNotes (a, b); }

/** The field set that undo compares: also the name and the bars. */
bool equalForUndo (const UndoState& a, const UndoState& b) noexcept
{
    return sameNotes (a, b) && a.melodyName == b.melodyName && a.bars == b.bars;
}
} // namespace

UndoState MelodyModel::makeSnapshot() const
{
    UndoState state;
    const int count = std::clamp (numNotes, 0, maxNotes);
    state.numNotes = count;
    state.scaleTransposition = scaleTransposition;
    state.mode = mode;
    // Only the first `count` notes are copied, so whatever lies behind them in the model's array
    // cannot make two snapshots differ.
    state.notes.assign (notes.begin(), notes.begin() + count);
    state.melodyName = melodyName;
    state.bars = bars;
    state.octaveOffset = octaveOffset;
    return state;
}

void MelodyModel::restoreSnapshot (const UndoState& state)
{
    // The smallest of three bounds, so the copy neither reads past the snapshot's notes nor takes
    // more than maxNotes; slots after `count` keep their old notes.
    const int count = std::min ({ std::max (state.numNotes, 0), static_cast<int> (state.notes.size()), maxNotes });
    std::copy (state.notes.begin(), state.notes.begin() + count, notes.begin());
    numNotes = count;
    scaleTransposition = state.scaleTransposition;
    mode = state.mode;
    melodyName = state.melodyName;
    bars = state.bars;
    setOctaveOffset (state.octaveOffset);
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

    // A duplicate returns before the redo stack is cleared, so an offer that records nothing keeps
    // redo available.
    if (! undoStack.empty() && sameAsTop (undoStack.back(), snapshot))
        return;

    redoStack.clear();
    undoStack.push_back (std::move (snapshot));

    while (undoStack.size() > static_cast<size_t> (maxUndoSteps))
        undoStack.erase (undoStack.begin());
}

void MelodyModel::undo()
{
    if (undoStack.empty())
        return;

    const auto current = makeSnapshot();
    redoStack.push_back (current);

    // A finished gesture or transaction can leave its end state on top, and restoring that alone
    // would change nothing. With A and B stacked and B current, B is popped and then A restored,
    // while redo holds B; with only A stacked, A alone is restored.
    const bool topEqualsCurrent = equalForUndo (undoStack.back(), current);
    restoreSnapshot (undoStack.back());
    undoStack.pop_back();

    if (topEqualsCurrent && ! undoStack.empty())
    {
        restoreSnapshot (undoStack.back());
        undoStack.pop_back();
    }

    lineChanged();
    sendChangeMessage();
}

void MelodyModel::redo()
{
    if (redoStack.empty())
        return;

    // Pushed directly, since offerSnapshot would clear the redo stack that the next line reads.
    undoStack.push_back (makeSnapshot());
    restoreSnapshot (redoStack.back());
    redoStack.pop_back();
    lineChanged();
    sendChangeMessage();
}

void MelodyModel::beginTransaction()
{
    // A nested begin has no effect, and the first endTransaction closes the whole transaction.
    if (inTransaction)
        return;

    // Must run before inTransaction is set, or offerSnapshot would only mark a change and the
    // starting state would not be stored.
    if (! gestureActive)
        pushStateBeforeEdit();

    inTransaction = true;
    changedInTransaction = false;
}

void MelodyModel::endTransaction()
{
    if (! inTransaction)
        return;

    // Cleared first, so that pushUndo below records the end state instead of merely setting
    // changedInTransaction again.
    inTransaction = false;

    if (publishPending)
        publishLine();

    if (changedInTransaction && ! gestureActive)
        pushUndo();

    sendChangeMessage();
}

void MelodyModel::beginGesture()
{
    if (gestureActive)
        return;

    pushStateBeforeEdit();
    gestureActive = true;
}

void MelodyModel::endGesture()
{
    if (! gestureActive)
        return;

    // Cleared before pushUndo, which would otherwise record nothing. Inside a transaction that
    // call only marks a change, and endTransaction stores the end state.
    gestureActive = false;
    pushUndo();
}
