#pragma once

#include "generation/BasslineService.h"
#include "generation/GenerationResult.h"
#include "generation/ServiceSettings.h"
#include "generation/UserInputClashes.h"
#include "model/MelodyModel.h"
#include "model/Note.h"
#include "model/UndoState.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

/** Turns one request string into a bass line in the model: from the bassline
    service, or from the offline generator once the service could not be reached.
    Retries and corrects pitches that clash with the user-input notes, and writes
    the result into the model as one undo step.

    Threading. A generation job (startGeneration) waits for the service and
    generates on a thread of the client's own, one job at a time. It works on
    copies taken when it starts and never touches the model. Its line is written
    into the model on the message thread, where every other write of the model
    happens too, and the model's lock is held only while the finished table is
    put in place. Nothing runs on the job's thread after the client is gone: the
    destructor cancels the request under way and joins the thread.

    The editor reads `busy` and `offlineMode` and clears `offlineMode`; the owner
    sets `userInputAware`. These, and `stopRequested`, are atomic because the job's
    thread reads them too.
*/
class MidiUpdater : public juce::ChangeBroadcaster,
                    private juce::AsyncUpdater,
                    private juce::Timer
{
public:
    MidiUpdater (MelodyModel* modelToUse, ServiceSettings settings);

    /** Cancels a running job and waits for its thread. Message thread. */
    ~MidiUpdater() override;

    //==============================================================================
    /** The Generate click: takes an undo snapshot of the line, empties its name (a
        new line belongs to no library entry) and starts a generation job, then
        returns at once. Message thread.

        The snapshot is taken in any case. The job is refused, and false returned,
        while another one runs (`busy`) or once the client is going away.
        Otherwise `busy` stays set until the job's line, or its error text, is in
        the model; then, on the message thread, getNumFinishedJobs() counts one
        more, `busy` is cleared and a change message is sent. One undo after the
        new line brings back the line and the name the click found. A refused or
        failed job writes no line and gives the name back, unless the line was
        edited or named meanwhile.
    */
    bool startGeneration (const juce::String& request);

    /** How many jobs have written their outcome into the model. The editor polls
        this on its timer to know when to refresh; any thread. */
    int getNumFinishedJobs() const noexcept { return finishedJobs.load(); }

    /** One generation job on the calling thread, which it blocks until the service
        has answered or failed; does nothing while another job runs. Message thread. */
    void generateAndApply (const juce::String& request);

    /** One generation without touching the model: the service, or the offline
        generator when offline or when the service cannot be reached. */
    GenerationResult generateWithFallback (const juce::String& request);

    GenerationResult generateOffline (const juce::String& request);
    GenerationResult requestFromServer (const juce::String& request);

    //==============================================================================
    bool clashesWithUserInput (const std::vector<Note>& notes) const;
    void avoidUserInputClashes (std::vector<Note>& notes) const;
    void avoidUserInputClashesInModel() const;

    //==============================================================================
    MelodyModel* model;
    std::atomic<bool> busy { false };
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> userInputAware { false };
    std::atomic<bool> offlineMode { false };
    std::mt19937 rng;

    BasslineService service;
    UserInputClashes clashes;

private:
    /** Everything a job reads, copied on the message thread when it starts. */
    struct JobInput
    {
        juce::String request;
        int octave = 0;
        bool offline = false;
        /** Clash handling on, and user-input notes to handle. */
        bool aware = false;
        UserInputClashes::Hearing hearing;
        /** Started by a Generate click: the line and the name the click found. */
        bool clicked = false;
        UndoState lineBeforeClick;
    };

    struct FinishedJob
    {
        JobInput input;
        GenerationResult result;
    };

    JobInput copyInput (const juce::String& request);
    /** The job's thread: runs the job, hands its result to the message thread. */
    void runInBackground (std::unique_ptr<FinishedJob> job);
    /** The job proper: any thread; reads nothing but its input and the client's atomics. */
    GenerationResult runJob (const JobInput& input);
    GenerationResult generateWithFallback (const juce::String& request, bool& offline);
    /** Picks a result that does not clash with the user-input notes, asking for at
        most two more when the first one does. */
    GenerationResult retryAgainstClashes (const JobInput& input, bool& offline, GenerationResult result);

    /** Message thread: the job's line or error text into the model. */
    void applyResult (const FinishedJob& job);
    void writeIntoModel (const GenerationResult& result, const JobInput& input);
    /** The new line on a private model: merged with the locked regions and the notes
        they hold as they are now, snapped to the model's scale, corrected against the
        job's user-input notes. */
    std::vector<Note> stageLine (const GenerationResult& result, const JobInput& input);
    /** The click's snapshot and emptied name; the line as it was before. */
    UndoState leaveLibraryEntry();
    /** True when the model holds the line the click found, its name emptied and
        nothing else changed. The caller holds the model's lock. */
    bool isAsTheClickLeftIt (const UndoState& lineBeforeClick) const;
    /** A click that wrote no line (refused, or failed) gives the name back. */
    void keepNameOfUnchangedLine (const UndoState& lineBeforeClick);
    void showError (const juce::String& message);
    void finishJob();

    void handleAsyncUpdate() override;
    /** Looks again for a finished job that waited for a note gesture to end. */
    void timerCallback() override;

    /** Moves every note by whole octaves, keeping it a MIDI note number. */
    static void shiftByOctaves (std::vector<Note>& notes, int octave);

    std::thread jobThread;
    std::mutex finishedLock;
    std::unique_ptr<FinishedJob> finished;
    std::atomic<int> finishedJobs { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiUpdater)
};
