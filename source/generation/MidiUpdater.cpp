#include "generation/MidiUpdater.h"

#include "generation/BasslineGenerator.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace
{
constexpr int maxClashRetries = 2;
constexpr int fixedOfflineSliderValue = 50;
/** How often a finished job looks again whether the note gesture it waits for has ended. */
constexpr int gestureWaitMs = 20;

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

bool sameNote (const Note& a, const Note& b) noexcept
{
    return a.pos == b.pos && a.len == b.len && a.number == b.number && a.velocity == b.velocity;
}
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
    service.cancelRequests();

    // A job whose thread still runs, or whose line was never written, ends here.
    if (jobThread.joinable())
    {
        jobThread.join();
        cancelPendingUpdate();
        busy.exchange (false);
    }

    // A job run by generateAndApply on another thread.
    while (busy.load())
        juce::Thread::sleep (10);
}

//==============================================================================
bool MidiUpdater::startGeneration (const juce::String& request)
{
    const auto lineBeforeClick = leaveLibraryEntry();

    if (stopRequested.load() || busy.exchange (true))
    {
        keepNameOfUnchangedLine (lineBeforeClick);
        return false;
    }

    // The previous job's thread was joined before its `busy` was cleared.
    jassert (! jobThread.joinable());
    auto job = std::make_unique<FinishedJob> (FinishedJob { copyInput (request), {} });
    job->input.clicked = true;
    // A copy: the job is gone with the thread's function when no thread can be had.
    job->input.lineBeforeClick = lineBeforeClick;

    try
    {
        jobThread = std::thread ([this, job = std::move (job)]() mutable
                                 { runInBackground (std::move (job)); });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the start is refused, and a later one may succeed.
        busy.exchange (false);
        keepNameOfUnchangedLine (lineBeforeClick);
        return false;
    }

    return true;
}

void MidiUpdater::runInBackground (std::unique_ptr<FinishedJob> job)
{
    job->result = runJob (job->input);

    {
        const std::lock_guard<std::mutex> guard (finishedLock);
        finished = std::move (job);
    }

    triggerAsyncUpdate();
}

void MidiUpdater::handleAsyncUpdate()
{
    // A note dragged in the piano roll is one step of the history from press to
    // release: a line written in between would be undone with the drag.
    if (model->gestureActive)
    {
        startTimer (gestureWaitMs);
        return;
    }

    stopTimer();
    std::unique_ptr<FinishedJob> job;
    {
        const std::lock_guard<std::mutex> guard (finishedLock);
        job = std::move (finished);
    }

    if (job == nullptr)
        return;

    // The thread has handed its result over and is ending.
    jobThread.join();
    applyResult (*job);
    finishJob();
}

void MidiUpdater::timerCallback()
{
    handleAsyncUpdate();
}

void MidiUpdater::generateAndApply (const juce::String& request)
{
    if (busy.exchange (true))
        return;

    const FlagClearer clearBusy (busy);

    if (stopRequested.load())
        return;

    FinishedJob job { copyInput (request), {} };
    job.result = runJob (job.input);
    applyResult (job);
    finishedJobs.fetch_add (1);
    sendChangeMessage();
}

UndoState MidiUpdater::leaveLibraryEntry()
{
    model->pushUndo();

    UndoState line;
    line.numNotes = model->numNotes;
    line.notes.assign (model->notes.begin(), model->notes.begin() + model->numNotes);
    line.scaleTransposition = model->scaleTransposition;
    line.mode = model->mode;
    line.bars = model->bars;
    line.melodyName = model->melodyName;

    model->setMelodyName ({});
    return line;
}

void MidiUpdater::finishJob()
{
    finishedJobs.fetch_add (1);
    busy.exchange (false);
    sendChangeMessage();
}

//==============================================================================
MidiUpdater::JobInput MidiUpdater::copyInput (const juce::String& request)
{
    JobInput input;
    input.request = request;
    input.octave = model->getOctaveOffset();
    input.offline = offlineMode.load();
    input.hearing = clashes.hearing();
    input.aware = userInputAware.load() && ! input.hearing.userNotes.empty();
    return input;
}

GenerationResult MidiUpdater::runJob (const JobInput& input)
{
    auto offline = input.offline;
    auto result = generateWithFallback (input.request, offline);

    if (! result.ok || stopRequested.load())
        return result;

    shiftByOctaves (result.notes, input.octave);

    if (input.aware)
    {
        result = retryAgainstClashes (input, offline, std::move (result));
        UserInputClashes::avoidClashes (input.hearing, result.notes);
    }

    return result;
}

GenerationResult MidiUpdater::retryAgainstClashes (const JobInput& input, bool& offline, GenerationResult result)
{
    if (! UserInputClashes::clashes (input.hearing, result.notes))
        return result;

    for (int attempt = 0; attempt < maxClashRetries && ! stopRequested.load(); ++attempt)
    {
        auto retry = generateWithFallback (input.request, offline);

        // A failed attempt keeps the line we have; the next attempt still runs.
        if (! retry.ok)
            continue;

        shiftByOctaves (retry.notes, input.octave);
        const auto stillClashes = UserInputClashes::clashes (input.hearing, retry.notes);
        result = std::move (retry);

        if (! stillClashes)
            break;
    }

    return result;
}

//==============================================================================
void MidiUpdater::applyResult (const FinishedJob& job)
{
    // A client going away writes nothing more.
    if (stopRequested.load())
        return;

    if (job.result.ok)
    {
        writeIntoModel (job.result, job.input);
        return;
    }

    if (job.input.clicked)
        keepNameOfUnchangedLine (job.input.lineBeforeClick);

    showError (job.result.errorMessage);
}

void MidiUpdater::keepNameOfUnchangedLine (const UndoState& lineBeforeClick)
{
    // No new line was written, so the line is still the one the name belongs to,
    // unless it was edited or named since the click.
    if (isAsTheClickLeftIt (lineBeforeClick))
        model->setMelodyName (lineBeforeClick.melodyName);
}

void MidiUpdater::writeIntoModel (const GenerationResult& result, const JobInput& input)
{
    // Only the message thread writes the line, so what was staged from it stays
    // true until it is put in place here. The transaction keeps the audio thread on
    // the old line until the new one is whole; it waits only for the swap.
    const auto line = stageLine (result, input);

    // The click emptied the name outside the history. While nothing else changed
    // since, the step before the new line is recorded with that name, so that one
    // undo brings back both.
    if (input.clicked && isAsTheClickLeftIt (input.lineBeforeClick))
        model->melodyName = input.lineBeforeClick.melodyName;

    model->beginTransaction();

    // A line saved to the library meanwhile is the one before this one.
    if (input.clicked)
        model->melodyName.clear();

    model->replaceNotes (line);
    model->errorMessage.clear();
    model->setId (result.patternId);
    model->setBars (result.bars);

    model->pushUndo();
    model->endTransaction();
}

std::vector<Note> MidiUpdater::stageLine (const GenerationResult& result, const JobInput& input)
{
    auto staged = std::make_unique<MelodyModel>();
    staged->lockedRegions = model->getLockedRegions();

    std::copy (model->notes.begin(), model->notes.begin() + model->numNotes, staged->notes.begin());
    staged->numNotes = model->numNotes;
    staged->mode = model->mode;
    staged->scaleTransposition = model->scaleTransposition;
    staged->mergeWithLockedRegions (result.notes);
    staged->snapToScale();

    std::vector<Note> line (staged->notes.begin(), staged->notes.begin() + staged->numNotes);

    // Heard in the key and scale the line will sound in, against the user-input
    // notes the job started with.
    if (input.aware)
    {
        const UserInputClashes::Hearing heard { input.hearing.userNotes, staged->scaleNotes (0), staged->scaleTransposition };
        UserInputClashes::avoidClashes (heard, line, staged->lockedRegions);
    }

    return line;
}

bool MidiUpdater::isAsTheClickLeftIt (const UndoState& lineBeforeClick) const
{
    return model->melodyName.isEmpty()
           && lineBeforeClick.numNotes == model->numNotes
           && lineBeforeClick.bars == model->bars
           && lineBeforeClick.mode == model->mode
           && lineBeforeClick.scaleTransposition == model->scaleTransposition
           && std::equal (lineBeforeClick.notes.begin(), lineBeforeClick.notes.end(), model->notes.begin(), model->notes.begin() + model->numNotes, sameNote);
}

void MidiUpdater::showError (const juce::String& message)
{
    // The line, its id and its history stay: only the text shown in their place changes.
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
    auto offline = offlineMode.load();
    return generateWithFallback (request, offline);
}

GenerationResult MidiUpdater::generateWithFallback (const juce::String& request, bool& offline)
{
    if (offline)
        return generateOffline (request);

    auto result = requestFromServer (request);

    // A request cancelled because the client is going away says nothing about the service.
    if (! result.ok && result.failed && ! stopRequested.load())
    {
        offline = true;
        offlineMode.exchange (true);
        return generateOffline (request);
    }

    return result;
}

GenerationResult MidiUpdater::generateOffline (const juce::String& request)
{
    auto params = BasslineGenerator::parseRequestString (request);
    params.position = fixedOfflineSliderValue;
    params.complexity = fixedOfflineSliderValue;

    return { BasslineGenerator::generate (rng, params), false };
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
