#pragma once

#include "HostPlayHead.h"
#include "TimedMidiEvent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** Loads a VST3 bundle through JUCE's VST3 hosting, as a real host would, and
    plays it block by block against a play head the test controls.

    Construction scans the bundle and creates an instance; a failure throws
    std::runtime_error with JUCE's reason, which GoogleTest reports as the failure.
    The instance stays unprepared until prepare(), because the hosted instance
    only consults the plug-in about bus layouts while it is inactive.
*/
class TestHost
{
public:
    /** Loads the bundle this build made. */
    TestHost();
    explicit TestHost (const juce::File& bundle);
    ~TestHost();

    static juce::File getBuiltBundle();

    const juce::PluginDescription& getDescription() const noexcept { return description; }
    juce::AudioPluginInstance& getPlugin() noexcept { return *plugin; }
    HostPlayHead& getPlayHead() noexcept { return playHead; }

    void prepare (double newSampleRate, int newBlockSize);

    /** The state as a VST3 host keeps it in its project: the component's stream,
        which holds the plug-in's own blob and then what JUCE's wrapper appends. */
    juce::MemoryBlock getComponentState();
    /** Hands a stored state back as a VST3 host does when it opens a project. */
    bool setComponentState (const juce::MemoryBlock& state);

    /** Plays numBlocks blocks of silence and returns every MIDI event that came
        out, in order. Sample positions continue across calls. */
    std::vector<TimedMidiEvent> runBlocks (int numBlocks);

private:
    static juce::PluginDescription scan (juce::VST3PluginFormat& format, const juce::File& bundle);
    void runBlock (std::vector<TimedMidiEvent>& eventsOut);

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    HostPlayHead playHead;
    std::unique_ptr<juce::AudioPluginInstance> plugin;

    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double sampleRate = 0.0;
    int blockSize = 0;
    bool prepared = false;
    juce::int64 samplesProcessed = 0;

    JUCE_DECLARE_NON_COPYABLE (TestHost)
};
