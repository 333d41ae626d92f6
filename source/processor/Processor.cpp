#include "processor/Processor.h"

#include "model/ValueReading.h"
#include "processor/PluginStateCodec.h"
#include "processor/PropertyNames.h"

#include <cmath>
#include <limits>

namespace
{
constexpr juce::uint8 noteOnStatus = 0x90; // channel 1
constexpr juce::uint8 noteOffStatus = 0x80; // channel 1
constexpr double sameMomentTolerance = 1.0e-6;

// Hosts derive their beat positions from sample counts, so a block that ends on a
// beat the line uses (the loop's start, say) ends a rounding error either side of
// it. Moving every block boundary this far earlier puts whole beats firmly at
// the start of a block: the note is neither played a sample early at the end of
// one block nor missed at the start of the next.
constexpr double blockBoundaryShift = 1.0e-9;

void addNoteMessage (juce::MidiBuffer& midi, juce::uint8 status, int pitch, int velocity, int sample)
{
    const juce::uint8 bytes[] { status, static_cast<juce::uint8> (pitch), static_cast<juce::uint8> (velocity) };
    midi.addEvent (bytes, 3, sample);
}

/** The sample of a moment `beats` into the block. The product is formed before
    the division so that whole-sample moments stay whole wherever the tempo allows
    it, and rounding noise far below a sample never moves an event one sample
    early. Lengths and positions come from project files, the library and the
    service, so whatever they hold, every event lands inside the block. */
int sampleInBlock (double beats, double sampleRate, double tempo, int numSamples)
{
    const auto samples = beats * 60.0 * sampleRate / tempo + 1.0e-6;
    const auto lastSample = juce::jmax (0, numSamples - 1);

    if (! (samples > 0.0))
        return 0;

    if (samples >= static_cast<double> (lastSample))
        return lastSample;

    return static_cast<int> (samples);
}

/** How long a note may sound: a stored length that is negative, infinite or not a number
    sounds for no time, and no note outlasts its loop, so none can hang. */
double playableLength (double len, double loopLength)
{
    if (! std::isfinite (len) || len < 0.0)
        return 0.0;

    return juce::jmin (len, loopLength);
}

double usableTimingValue (double value)
{
    return std::isfinite (value) && value >= 1.0 ? value : 1.0;
}
} // namespace

Processor::Processor (ServiceSettings serviceSettings)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      midiUpdater (&melodyModel, std::move (serviceSettings)),
      uiState (PropertyNames::uiState)
{
    setUIStateDefaults();
    readPreviewSwitches();

    // Clash handling is on from the start, whatever a restored state holds;
    // only setUIStateProperty turns it off.
    midiUpdater.userInputAware = true;

    loadLibrary();
    addDefaultBassLine();

    // Made here, on the message thread, so that a restore on another thread only
    // shares it.
    juce::ignoreUnused (juce::WeakReference<Processor> (this));
}

Processor::~Processor()
{
    // The editor's hooks must never run while the processor is being torn down.
    libraryChangedCallback = nullptr;
    onStateRestored = nullptr;
    masterReference.clear();
}

void Processor::setUIStateDefaults()
{
    uiState.setProperty (PropertyNames::algorithm, "riff", nullptr);
    uiState.setProperty (PropertyNames::bars, 1, nullptr);
    uiState.setProperty (PropertyNames::key, 8, nullptr);
    uiState.setProperty (PropertyNames::mode, 2, nullptr);
    uiState.setProperty (PropertyNames::octave, 0, nullptr);
    uiState.setProperty (PropertyNames::position, "any", nullptr);
    uiState.setProperty (PropertyNames::complexity, "any", nullptr);
    uiState.setProperty (PropertyNames::lockRoot, false, nullptr);
    uiState.setProperty (PropertyNames::humanization, false, nullptr);
    uiState.setProperty (PropertyNames::bends, false, nullptr);
    uiState.setProperty (PropertyNames::createSimilar, false, nullptr);
    uiState.setProperty (PropertyNames::createExperimental, false, nullptr);
    uiState.setProperty (PropertyNames::justForMe, false, nullptr);
    uiState.setProperty (PropertyNames::soundPreviewOn, false, nullptr);
    uiState.setProperty (PropertyNames::sawWaveOn, true, nullptr);
    uiState.setProperty (PropertyNames::sineWaveOn, false, nullptr);
    uiState.setProperty (PropertyNames::userInputAware, true, nullptr);
}

void Processor::readPreviewSwitches()
{
    // A restored tree holds texts, and may lack any of them.
    soundPreviewOn.store (ValueReading::toBool (uiState.getProperty (PropertyNames::soundPreviewOn, false)));
    sawWaveOn.store (ValueReading::toBool (uiState.getProperty (PropertyNames::sawWaveOn, true)));
    sineWaveOn.store (ValueReading::toBool (uiState.getProperty (PropertyNames::sineWaveOn, false)));
}

void Processor::addDefaultBassLine()
{
    melodyModel.setBars (1);
    melodyModel.addNote ({ 0.0, 0.9, 36, 127 });
    melodyModel.addNote ({ 1.5, 0.65, 36, 127 });
    melodyModel.addNote ({ 3.0, 0.8, 36, 127 });
}

//==============================================================================
const juce::String Processor::getName() const { return "Tavrenholm Ombrelune"; }

void Processor::prepareToPlay (double sampleRate, int)
{
    sawSynth.setCurrentPlaybackSampleRate (sampleRate);
    sineSynth.setCurrentPlaybackSampleRate (sampleRate);
}

void Processor::releaseResources()
{
    releaseRequested = true;
}

void Processor::reset()
{
    releaseRequested = true;
}

//==============================================================================
void Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;

    if (releaseRequested.exchange (false))
        releaseAllNotes (midi);

    const auto transport = readTransport();
    followHostTempo (transport.bpm);

    // The view draws whatever it reads; a host's NaN or infinity keeps the last
    // position worth drawing.
    if (std::isfinite (transport.ppqPosition))
        playheadBeats = transport.ppqPosition;

    if (transport.isPlaying)
        scheduleNotes (midi, transport, buffer.getNumSamples());
    else
        releaseAllNotes (midi);

    runPreview (buffer, midi, true);
}

void Processor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::AudioProcessor::processBlockBypassed (buffer, midi);

    // The instrument after us must not be left holding a note we started, and the
    // preview must hear those note-offs too.
    releaseRequested = false;
    releaseAllNotes (midi);
    runPreview (buffer, midi, false);
}

void Processor::runPreview (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, bool mayRender)
{
    const auto audible = mayRender && soundPreviewOn.load();
    renderOrFollow (sawSynth, audible && sawWaveOn.load(), buffer, midi);
    renderOrFollow (sineSynth, audible && sineWaveOn.load(), buffer, midi);
}

void Processor::renderOrFollow (juce::Synthesiser& synth, bool render, juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    // A synthesiser that is not heard still follows every event, or its list of
    // held notes would keep pitches whose note-offs it never saw.
    if (render)
        synth.renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
    else
        synth.renderNextBlock (noAudio, midi, 0, 0);
}

Processor::Transport Processor::readTransport() const
{
    Transport transport;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            if (const auto bpm = position->getBpm())
                transport.bpm = *bpm;

            if (const auto ppq = position->getPpqPosition())
                transport.ppqPosition = *ppq;

            transport.isPlaying = position->getIsPlaying();
        }
    }

    return transport;
}

void Processor::followHostTempo (double hostBpm)
{
    if (std::isfinite (hostBpm) && hostBpm > 0.0 && std::abs (hostBpm - melodyModel.getBpm()) > 0.01)
        melodyModel.setBpm (hostBpm);
}

void Processor::scheduleNotes (juce::MidiBuffer& midi, const Transport& transport, int numSamples)
{
    const juce::ScopedLock sl (melodyModel.lock);
    const auto& line = melodyModel.getPlayedLine();

    const auto sampleRate = usableTimingValue (getSampleRate());
    const auto tempo = usableTimingValue (transport.bpm);
    const auto loopLength = static_cast<double> (line.getLengthInBeats());
    const auto blockBeats = numSamples * tempo / (60.0 * sampleRate);

    // A loop of no length has no position within it: nothing starts, but pending
    // note-offs still come due.
    if (loopLength > 0.0 && std::isfinite (transport.ppqPosition))
    {
        const auto loopPosition = std::fmod (transport.ppqPosition, loopLength);
        startNotesInBlock (midi, line, loopPosition, loopLength, blockBeats, sampleRate, tempo, numSamples);
    }

    releaseNotesDueInBlock (midi, blockBeats, sampleRate, tempo, numSamples);
}

void Processor::startNotesInBlock (juce::MidiBuffer& midi, const MelodyModel::PlayedLine& line, double loopPosition, double loopLength, double blockBeats, double sampleRate, double tempo, int numSamples)
{
    for (int i = 0; i < line.numNotes; ++i)
    {
        const auto& note = line.notes[static_cast<size_t> (i)];
        const auto pitch = MelodyModel::soundingPitch (note.number, line.scaleTransposition);
        auto& state = activeNotes[static_cast<size_t> (pitch)];

        // A pitch whose note-off is still pending is skipped for this loop pass.
        if (state.active)
            continue;

        auto start = note.pos;

        if (start < loopPosition - blockBoundaryShift)
            start += loopLength;

        if (! (start >= loopPosition - blockBoundaryShift && start < loopPosition + blockBeats - blockBoundaryShift))
            continue;

        const auto beatsIntoBlock = juce::jmax (0.0, start - loopPosition);
        const auto sample = sampleInBlock (beatsIntoBlock, sampleRate, tempo, numSamples);

        releaseNotesEndingAt (midi, beatsIntoBlock, sample);
        addNoteMessage (midi, noteOnStatus, pitch, juce::jmin (127, static_cast<int> (note.velocity)), sample);
        state = { true, beatsIntoBlock + playableLength (note.len, loopLength) };
    }
}

void Processor::releaseNotesEndingAt (juce::MidiBuffer& midi, double beatsIntoBlock, int noteOnSample)
{
    // A note that ends exactly where another begins is released one sample
    // before the new note-on.
    for (size_t pitch = 0; pitch < activeNotes.size(); ++pitch)
    {
        auto& state = activeNotes[pitch];

        if (state.active && std::abs (state.remainingBeats - beatsIntoBlock) < sameMomentTolerance)
        {
            addNoteMessage (midi, noteOffStatus, static_cast<int> (pitch), 0, juce::jmax (noteOnSample - 1, 0));
            state.active = false;
        }
    }
}

void Processor::releaseNotesDueInBlock (juce::MidiBuffer& midi, double blockBeats, double sampleRate, double tempo, int numSamples)
{
    for (size_t pitch = 0; pitch < activeNotes.size(); ++pitch)
    {
        auto& state = activeNotes[pitch];

        if (! state.active)
            continue;

        if (state.remainingBeats < blockBeats - blockBoundaryShift)
        {
            addNoteMessage (midi, noteOffStatus, static_cast<int> (pitch), 0, sampleInBlock (state.remainingBeats, sampleRate, tempo, numSamples));
            state.active = false;
        }
        else
        {
            state.remainingBeats -= blockBeats;
        }
    }
}

void Processor::releaseAllNotes (juce::MidiBuffer& midi)
{
    for (size_t pitch = 0; pitch < activeNotes.size(); ++pitch)
    {
        if (activeNotes[pitch].active)
        {
            addNoteMessage (midi, noteOffStatus, static_cast<int> (pitch), 0, 0);
            activeNotes[pitch].active = false;
        }
    }
}

double Processor::getTailLengthSeconds() const
{
    // The bass line loops for as long as the host plays: the tail never ends.
    // The VST3 wrapper multiplies this by the sample rate, so only infinity (not
    // the largest finite double, which overflows to "no tail") reaches the host
    // as an infinite tail.
    return std::numeric_limits<double>::infinity();
}

bool Processor::acceptsMidi() const { return true; }

bool Processor::producesMidi() const { return true; }

// Defined with the window: the processor needs none of the window's headers.
juce::AudioProcessorEditor* createOmbreluneEditor (Processor& processor);

juce::AudioProcessorEditor* Processor::createEditor() { return createOmbreluneEditor (*this); }

bool Processor::hasEditor() const { return true; }

int Processor::getNumPrograms() { return 1; }

int Processor::getCurrentProgram() { return 0; }

void Processor::setCurrentProgram (int) {}

const juce::String Processor::getProgramName (int) { return "Default Program"; }

void Processor::changeProgramName (int, const juce::String&) {}

void Processor::getStateInformation (juce::MemoryBlock& destData)
{
    PluginStateCodec::write (uiState, melodyModel, destData);
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto state = PluginStateCodec::read (data, sizeInBytes))
    {
        if (auto settings = PluginStateCodec::readSettings (*state); settings.isValid())
        {
            uiState = std::move (settings);
            readPreviewSwitches();
        }

        PluginStateCodec::restoreBassLine (*state, melodyModel);
    }

    announceRestore();
}

void Processor::announceRestore()
{
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    // Without a message manager there is no message thread, and no editor either.
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        // A copy: the hook may replace itself while it runs.
        if (auto hook = onStateRestored)
            hook();

        return;
    }

    juce::MessageManager::callAsync ([processor = juce::WeakReference<Processor> (this)]
                                     {
        if (processor != nullptr)
            if (auto hook = processor->onStateRestored)
                hook(); });
}

void Processor::getCurrentProgramStateInformation (juce::MemoryBlock&) {}

void Processor::setCurrentProgramStateInformation (const void*, int) {}

bool Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void Processor::setUIStateProperty (const juce::Identifier& name, const juce::var& value)
{
    uiState.setProperty (name, value, nullptr);

    if (name == PropertyNames::soundPreviewOn)
        soundPreviewOn.exchange (static_cast<bool> (value));
    else if (name == PropertyNames::sawWaveOn)
        sawWaveOn.exchange (static_cast<bool> (value));
    else if (name == PropertyNames::sineWaveOn)
        sineWaveOn.exchange (static_cast<bool> (value));
    else if (name == PropertyNames::userInputAware)
        midiUpdater.userInputAware = static_cast<bool> (value);
}

//==============================================================================
void Processor::loadLibrary()
{
    libraryFile.load (savedMelodies);
}

LibrarySaveResult Processor::saveLibrary()
{
    return libraryFile.save (savedMelodies);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Processor();
}
