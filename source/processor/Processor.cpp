#include "processor/Processor.h"

#include "processor/PropertyNames.h"

#include <limits>

Processor::Processor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      uiState (PropertyNames::uiState)
{
    setUIStateDefaults();

    soundPreviewOn = static_cast<bool> (uiState[PropertyNames::soundPreviewOn]);
    sawWaveOn = static_cast<bool> (uiState[PropertyNames::sawWaveOn]);
    sineWaveOn = static_cast<bool> (uiState[PropertyNames::sineWaveOn]);

    addDefaultBassLine();
}

Processor::~Processor()
{
    // The editor's library-save hook must never run while the processor is
    // being torn down.
    libraryChangedCallback = nullptr;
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

void Processor::addDefaultBassLine()
{
    melodyModel.setBars (1);
    melodyModel.addNote ({ 0.0, 0.9, 36, 127 });
    melodyModel.addNote ({ 1.5, 0.65, 36, 127 });
    melodyModel.addNote ({ 3.0, 0.8, 36, 127 });
}

//==============================================================================
const juce::String Processor::getName() const { return "Tavrenholm Ombrelune"; }

void Processor::prepareToPlay (double, int) {}

void Processor::releaseResources() {}

void Processor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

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

juce::AudioProcessorEditor* Processor::createEditor() { return nullptr; }

bool Processor::hasEditor() const { return false; }

int Processor::getNumPrograms() { return 1; }

int Processor::getCurrentProgram() { return 0; }

void Processor::setCurrentProgram (int) {}

const juce::String Processor::getProgramName (int) { return "Default Program"; }

void Processor::changeProgramName (int, const juce::String&) {}

void Processor::getStateInformation (juce::MemoryBlock&) {}

void Processor::setStateInformation (const void*, int) {}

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
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Processor();
}
