#pragma once

#include "model/Melody.h"
#include "model/MelodyModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** The plug-in's audio processor: answers the host, owns the current bass line,
    the settings tree and the library, and plays the bass line as MIDI. */
class Processor : public juce::AudioProcessor
{
public:
    Processor();
    ~Processor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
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
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Writes a setting into uiState and into the atomic or flag that mirrors it. */
    void setUIStateProperty (const juce::Identifier& name, const juce::var& value);

    //==============================================================================
    std::function<void()> libraryChangedCallback;
    MelodyModel melodyModel;
    std::atomic<bool> soundPreviewOn { false };
    std::atomic<bool> sawWaveOn { false };
    std::atomic<bool> sineWaveOn { false };
    juce::ValueTree uiState;
    juce::Array<Melody> savedMelodies;

private:
    void setUIStateDefaults();
    void addDefaultBassLine();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
