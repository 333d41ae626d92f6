#include "model/MelodyModel.h"

#include "model/Melody.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
int clampToInt (std::int64_t value) noexcept
{
    return static_cast<int> (std::clamp<std::int64_t> (value,
                                                       std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}

int lengthInBeatsOf (int bars) noexcept
{
    return clampToInt (static_cast<std::int64_t> (bars) * 4);
}
} // namespace

MelodyModel::MelodyModel()
{
    publishLine();
    pushUndo();
}

//==============================================================================
Note* MelodyModel::getNote (int i)
{
    return &notes[static_cast<size_t> (std::clamp (i, 0, maxNotes - 1))];
}

void MelodyModel::setNote (int i, const Note& note)
{
    if (i < 0 || i >= numNotes)
        return;

    pushStateBeforeEdit();
    notes[static_cast<size_t> (i)] = note;
    lineChanged();
    pushUndo();
    sendChangeMessage();
}

void MelodyModel::addNote (const Note& note)
{
    if (numNotes >= maxNotes)
        return;

    pushStateBeforeEdit();
    appendNote (note);
    lineChanged();
    pushUndo();
    sendChangeMessage();
}

void MelodyModel::removeNote (int i)
{
    if (i < 0 || i >= numNotes)
        return;

    pushStateBeforeEdit();
    std::copy (notes.begin() + i + 1, notes.begin() + numNotes, notes.begin() + i);
    --numNotes;
    lineChanged();
    sendChangeMessage();
}

void MelodyModel::replaceNotes (const std::vector<Note>& newNotes)
{
    pushStateBeforeEdit();
    const auto count = std::min (newNotes.size(), static_cast<size_t> (maxNotes));
    std::copy_n (newNotes.begin(), count, notes.begin());
    numNotes = static_cast<int> (count);
    lineChanged();
    pushUndo();
    sendChangeMessage();
}

void MelodyModel::clear()
{
    numNotes = 0;
    errorMessage.clear();
    id.clear();
    lineChanged();
}

void MelodyModel::appendNote (const Note& note) noexcept
{
    notes[static_cast<size_t> (numNotes)] = note;
    ++numNotes;
}

void MelodyModel::loadMelody (const Melody& melody)
{
    beginTransaction();
    clear();
    setBpm (melody.bpm);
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
    return lengthInBeatsOf (bars);
}

void MelodyModel::setBars (int newBars)
{
    bars = newBars;
    lineChanged();
    sendChangeMessage();
}

const juce::String& MelodyModel::getId()
{
    return id;
}

void MelodyModel::setId (const juce::String& newId)
{
    id = newId;
}

const juce::String& MelodyModel::getMelodyName()
{
    return melodyName;
}

void MelodyModel::setMelodyName (const juce::String& newName)
{
    melodyName = newName;
}

int MelodyModel::getScaleTransposition()
{
    return scaleTransposition;
}

void MelodyModel::setScaleTransposition (int newKey)
{
    scaleTransposition = newKey;
    lineChanged();
}

void MelodyModel::setKey (int newKey)
{
    if (newKey == scaleTransposition)
        return;

    beginTransaction();
    setScaleTransposition (newKey);
    endTransaction();
}

void MelodyModel::setMode (int newMode)
{
    if (newMode == mode)
        return;

    beginTransaction();
    const int oldMode = mode;
    mode = newMode;
    convertNotesToMode (oldMode, newMode);
    endTransaction();
}

void MelodyModel::setModeKeepingNotes (int newMode)
{
    mode = newMode;
}

//==============================================================================
int MelodyModel::PlayedLine::getLengthInBeats() const noexcept
{
    return lengthInBeatsOf (bars);
}

void MelodyModel::lineChanged()
{
    // Inside a transaction the audio thread goes on playing the line as it was
    // until the whole change is made.
    if (inTransaction)
        publishPending = true;
    else
        publishLine();
}

void MelodyModel::publishLine()
{
    // The spare copy is the message thread's own: the audio thread reads only
    // the published one, and only under the lock, so the lock guards no more
    // than the swap.
    auto& spare = played == &playedLines[0] ? playedLines[1] : playedLines[0];
    const auto count = std::clamp (numNotes, 0, maxNotes);
    std::copy (notes.begin(), notes.begin() + count, spare.notes.begin());
    spare.numNotes = count;
    spare.scaleTransposition = scaleTransposition;
    spare.bars = bars;

    {
        const juce::ScopedLock sl (lock);
        played = &spare;
    }

    publishPending = false;
}
