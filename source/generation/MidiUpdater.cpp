#include "generation/MidiUpdater.h"

#include "generation/BasslineGenerator.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int maxClashRetries = 2;
constexpr int fixedOfflineSliderValue = 50;

/** Clears a flag however the scope is left, early returns and exceptions
    included: a flag left set would keep the editor from ever generating again
    and the client's destructor waiting for ever. */
struct FlagClearer
{
    explicit FlagClearer (std::atomic<bool>& flagToClear) : flag (flagToClear) {}
    ~FlagClearer() { flag.exchange (false); }

    std::atomic<bool>& flag;

    JUCE_DECLARE_NON_COPYABLE (FlagClearer)
};
} // namespace

MidiUpdater::MidiUpdater (MelodyModel* modelToUse, ServiceSettings settings)
    : model (modelToUse),
      rng (std::random_device {}()),
      service (std::move (settings)),
      clashes (*modelToUse)
{
}

MidiUpdater::~MidiUpdater()
{
    stopRequested.exchange (true);

    while (busy.load())
        juce::Thread::sleep (10);
}

//==============================================================================
void MidiUpdater::generateAndApply (const juce::String& request)
{
    busy.exchange (true);
    const FlagClearer clearBusy (busy);

    if (stopRequested.load())
        return;

    auto result = generateWithFallback (request);

    if (! result.ok)
    {
        showError (result.errorMessage);
        sendChangeMessage();
        return;
    }

    const auto octave = model->getOctaveOffset();
    shiftByOctaves (result.notes, octave);

    const auto aware = userInputAware && model->getNumUserNotes() > 0;

    if (aware)
    {
        result = retryAgainstClashes (request, std::move (result), octave);
        avoidUserInputClashes (result.notes);
    }

    const auto hasLockedRegions = ! model->getLockedRegions().empty();
    writeIntoModel (result, hasLockedRegions, aware);
    sendChangeMessage();
}

GenerationResult MidiUpdater::retryAgainstClashes (const juce::String& request, GenerationResult result, int octave)
{
    if (! clashesWithUserInput (result.notes))
        return result;

    for (int attempt = 0; attempt < maxClashRetries; ++attempt)
    {
        auto retry = generateWithFallback (request);

        // A failed attempt keeps the line we have; the next attempt still runs.
        if (! retry.ok)
            continue;

        shiftByOctaves (retry.notes, octave);
        const auto stillClashes = clashesWithUserInput (retry.notes);
        result = std::move (retry);

        if (! stillClashes)
            break;
    }

    return result;
}

void MidiUpdater::writeIntoModel (const GenerationResult& result, bool hasLockedRegions, bool aware)
{
    // The audio thread reads the notes under the same lock: it never sees a
    // half-written line.
    const juce::ScopedLock sl (model->lock);

    model->beginTransaction();

    if (hasLockedRegions)
    {
        model->mergeWithLockedRegions (result.notes);
        model->errorMessage.clear();
    }
    else
    {
        model->clear();

        for (const auto& note : result.notes)
            model->addNote (note);
    }

    model->setId (result.patternId);
    model->setBars (result.bars);
    model->snapToScale();

    if (aware)
        avoidUserInputClashesInModel();

    model->pushUndo();
    model->endTransaction();
}

void MidiUpdater::showError (const juce::String& message)
{
    // The line, its id and its history stay: only the text shown in their place changes.
    const juce::ScopedLock sl (model->lock);
    model->errorMessage = message;
    model->sendChangeMessage();
}

void MidiUpdater::shiftByOctaves (std::vector<Note>& notes, int octave)
{
    if (octave == 0)
        return;

    for (auto& note : notes)
        note.number = MelodyModel::octaveShifted (note.number, octave);
}

//==============================================================================
GenerationResult MidiUpdater::generateWithFallback (const juce::String& request)
{
    if (offlineMode)
        return generateOffline (request);

    auto result = requestFromServer (request);

    if (! result.ok && result.failed)
    {
        offlineMode = true;
        return generateOffline (request);
    }

    return result;
}

GenerationResult MidiUpdater::generateOffline (const juce::String& request)
{
    auto params = BasslineGenerator::parseRequestString (request);
    params.position = fixedOfflineSliderValue;
    params.complexity = fixedOfflineSliderValue;

    auto local = BasslineGenerator::generate (rng, params);

    GenerationResult result;
    result.ok = local.ok;
    result.failed = false;
    result.patternId = local.patternId;
    result.bars = local.bars;
    result.notes = std::move (local.notes);
    result.errorMessage = local.errorMessage;
    return result;
}

GenerationResult MidiUpdater::requestFromServer (const juce::String& request)
{
    return service.request (request);
}

//==============================================================================
bool MidiUpdater::clashesWithUserInput (const std::vector<Note>& notes) const
{
    return clashes.clashesWithUserInput (notes);
}

void MidiUpdater::avoidUserInputClashes (std::vector<Note>& notes) const
{
    clashes.avoidUserInputClashes (notes);
}

void MidiUpdater::avoidUserInputClashesInModel() const
{
    clashes.avoidUserInputClashesInModel();
}
