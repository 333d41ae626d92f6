#pragma once

#include "generation/MidiUpdater.h"
#include "generation/ServiceSettings.h"
#include "generation/UpdateChecker.h"
#include "model/Melody.h"
#include "model/MelodyModel.h"
#include "processor/LibraryFile.h"
#include "processor/MonophonicSynthesiser.h"
#include "processor/NoteState.h"
#include "processor/SawWaveVoice.h"
#include "processor/SineWaveVoice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

/** The plug-in's audio processor: answers the host, owns the current bass line,
    the settings tree and the library, and plays the bass line as MIDI.

    The audio thread's contract. processBlock, processBlockBypassed and the
    functions they call run on the host's audio thread and
    - read the model's played line (getPlayedLine) and `bpm` under
      melodyModel.lock, the only lock taken besides each preview synthesiser's
      own, and write only the model's `bpm` (through setBpm). Every other taker
      of that lock holds it only to swap in a new played line or to copy or
      store a field, never while it computes, so that the wait stays short;
    - read the three preview switches and `releaseRequested` as atomics;
    - own `activeNotes` alone;
    - publish the host's beat position in `playheadBeats`, which the piano-roll
      view reads on its own timer, and only a finite one: the audio thread never
      touches the editor;
    - never allocate or free memory once the plug-in is prepared (the MIDI buffer
      is the host's, sized by the host).
*/
class Processor : public juce::AudioProcessor
{
public:
    /** The service settings hold the bassline service's address and time limits;
        the plug-in takes the build's, tests a server of their own. */
    explicit Processor (ServiceSettings serviceSettings = ServiceSettings::fromBuild());
    ~Processor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void reset() override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    /** VST3 hosts make both state calls on their UI thread, the message thread,
        which is the model's only writer. The save holds melodyModel.lock only to copy
        the line into room made beforehand and formats the copy after; the restore
        parses first and holds the lock only to put the parsed line in. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Writes a setting into uiState and into the atomic or flag that mirrors it. */
    void setUIStateProperty (const juce::Identifier& name, const juce::var& value);

    //==============================================================================
    /** Where the bassline service lives and how long a request may take. The update
        check asks the same host, within the same limits. */
    const ServiceSettings& getServiceSettings() const noexcept { return midiUpdater.service.getSettings(); }

    //==============================================================================
    /** Fills savedMelodies from the library file, when it can be read; a file that
        exists but cannot be read is recorded (getUnreadableLibrary). Message thread. */
    void loadLibrary();
    /** Writes this instance's change of savedMelodies into the library file, which
        other instances share, and refreshes savedMelodies from it. The file then
        holds either the whole new library (`written`) or exactly what it held
        before; in the second case savedMelodies keeps the change and one line is
        logged. Message thread. */
    LibrarySaveResult saveLibrary();
    /** The library file that could not be read when this processor was constructed,
        and where it is kept; none when the file was read or there was none. */
    const std::optional<UnreadableLibrary>& getUnreadableLibrary() const noexcept { return libraryFile.getUnreadableAtLoad(); }

    //==============================================================================
    /** The editor's library-save hook. The editor's library actions call it on the
        message thread after every addition or deletion; the hook saves the library
        (saveLibrary) and hands back what the save did. Empty until an editor
        installs it; emptied again by that editor, and first thing by the destructor. */
    std::function<LibrarySaveResult()> libraryChangedCallback;
    /** The editor's refresh after a state restore, called on the message thread
        after every setStateInformation, whatever the blob held. A restore on another
        thread posts the call to the message thread, where it does nothing once the
        processor is gone. Empty until an editor installs it; emptied again by that
        editor, and first thing by the destructor. */
    std::function<void()> onStateRestored;
    MelodyModel melodyModel;
    MidiUpdater midiUpdater;
    std::atomic<bool> soundPreviewOn { false };
    std::atomic<bool> sawWaveOn { false };
    std::atomic<bool> sineWaveOn { false };
    juce::ValueTree uiState;
    juce::Array<Melody> savedMelodies;
    MonophonicSynthesiser<SawWaveVoice> sawSynth;
    MonophonicSynthesiser<SineWaveVoice> sineSynth;
    std::array<NoteState, 128> activeNotes {};

    /** The host's beat position at the start of the latest block, unwrapped. */
    std::atomic<double> playheadBeats { 0.0 };

    /** One for every instance in the process, so that no window owns the check;
        the last instance to go ends it. */
    juce::SharedResourcePointer<UpdateChecker> updateChecker;

private:
    struct Transport
    {
        double bpm = 120.0;
        double ppqPosition = 0.0;
        bool isPlaying = false;
    };

    Transport readTransport() const;
    void followHostTempo (double hostBpm);
    void scheduleNotes (juce::MidiBuffer& midi, const Transport& transport, int numSamples);
    void startNotesInBlock (juce::MidiBuffer& midi, const MelodyModel::PlayedLine& line, double loopPosition, double loopLength, double blockBeats, double sampleRate, double tempo, int numSamples);
    void releaseNotesDueInBlock (juce::MidiBuffer& midi, double blockBeats, double sampleRate, double tempo, int numSamples);
    void releaseAllNotes (juce::MidiBuffer& midi);
    void releaseNotesEndingAt (juce::MidiBuffer& midi, double beatsIntoBlock, int noteOnSample);
    void runPreview (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, bool mayRender);
    void renderOrFollow (juce::Synthesiser& synth, bool render, juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    /** Channel-less, so handing it to a synthesiser with 0 samples only feeds it MIDI. */
    juce::AudioBuffer<float> noAudio;

    /** Set when the host stops processing; the next block sends the pending note-offs. */
    std::atomic<bool> releaseRequested { false };

    void setUIStateDefaults();
    void readPreviewSwitches();
    void addDefaultBassLine();
    void announceRestore();

    LibraryFile libraryFile;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Processor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
