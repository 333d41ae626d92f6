#pragma once

#include "generation/BasslineService.h"
#include "generation/GenerationResult.h"
#include "generation/ServiceSettings.h"
#include "generation/UserInputClashes.h"
#include "model/MelodyModel.h"
#include "model/Note.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <random>
#include <vector>

/** Turns one request string into a bass line in the model: from the bassline
    service, or from the offline generator once the service could not be reached.
    Retries and corrects pitches that clash with the user-input notes, and writes
    the result into the model as one undo step.

    Threading: message thread only. A job blocks the caller until the service
    has answered or failed. The editor reads and writes `busy` and `offlineMode`
    directly; the owner sets `userInputAware`.
*/
class MidiUpdater : public juce::ChangeBroadcaster
{
public:
    MidiUpdater (MelodyModel* modelToUse, ServiceSettings settings);

    /** Waits for a running job to finish before the client goes away. */
    ~MidiUpdater() override;

    //==============================================================================
    /** One generation job; its outcome is the model's new bass line or its error text. */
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
    bool userInputAware = false;
    bool offlineMode = false;
    std::mt19937 rng;

    BasslineService service;
    UserInputClashes clashes;

private:
    /** Picks a result that does not clash with the user-input notes, asking for at
        most two more when the first one does. */
    GenerationResult retryAgainstClashes (const juce::String& request, GenerationResult result, int octave);
    void writeIntoModel (const GenerationResult& result, bool hasLockedRegions, bool aware);
    void showError (const juce::String& message);

    /** Moves every note by whole octaves, keeping it a MIDI note number. */
    static void shiftByOctaves (std::vector<Note>& notes, int octave);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiUpdater)
};
