/*
 * Drives a hosted VST3 instance from loading to playback. The constructor scans the bundle and
 * creates the instance, prepare() sizes the buffers, and runBlocks() then renders block after
 * block into one shared audio and MIDI buffer. Each block's events get a running sample position
 * before the play head moves on. The state calls go straight to the VST3 component and do not need
 * prepare().
 */
#include "TestHost.h"

#include "Vst3Component.h"

#include <stdexcept>

namespace
{
// Creation needs a sample rate and block size; prepare() sets the real ones.
constexpr double creationSampleRate = 44100.0;
constexpr int creationBlockSize = 512;

[[noreturn]] void fail (const juce::String& reason)
{
    throw std::runtime_error (reason.toStdString());
}
} // namespace

TestHost::TestHost() : TestHost (getBuiltBundle()) {}

// scan() already uses format here, so format must stay declared before description.
TestHost::TestHost (const juce::File& bundle)
    : description (scan (format, bundle))
{
    juce::String error;
    plugin = format.createInstanceFromDescription (description, creationSampleRate, creationBlockSize, error);

    if (plugin == nullptr)
        fail ("Could not instantiate " + bundle.getFullPathName() + ": " + error);

    // The plug-in is handed a plain pointer; playHead is declared before plugin, so it is
    // destroyed after it.
    plugin->setPlayHead (&playHead);
}

TestHost::~TestHost()
{
    if (prepared)
        plugin->releaseResources();
}

juce::File TestHost::getBuiltBundle()
{
    return juce::File (OMBRELUNE_VST3_BUNDLE_PATH);
}

juce::PluginDescription TestHost::scan (juce::VST3PluginFormat& format, const juce::File& bundle)
{
    if (! bundle.isDirectory())
        fail ("No VST3 bundle at " + bundle.getFullPathName());

    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.size() != 1)
        fail ("Expected one plug-in in " + bundle.getFullPathName() + ", found " + juce::String (found.size()));

    // Returns a copy, because the array deletes its descriptions when it goes out of scope.
    return *found.getFirst();
}

void TestHost::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    plugin->prepareToPlay (sampleRate, blockSize);
    prepared = true;

    // Input and output share one buffer, so it needs the larger of the two channel counts.
    buffer.setSize (juce::jmax (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()), blockSize);
    midi.ensureSize (4096);
}

juce::MemoryBlock TestHost::getComponentState()
{
    auto* component = findVst3Component (*plugin);

    if (component == nullptr)
        fail ("No VST3 component");

    Steinberg::MemoryStream stream;

    if (component->getState (&stream) != Steinberg::kResultOk)
        fail ("The component refused to give its state");

    // The bytes are copied into the returned block before the stream and its memory go away.
    return { stream.getData(), static_cast<size_t> (stream.getSize()) };
}

bool TestHost::setComponentState (const juce::MemoryBlock& state)
{
    auto* component = findVst3Component (*plugin);

    if (component == nullptr)
        fail ("No VST3 component");

    // The stream only reads from the copy; it neither owns nor changes it.
    auto copy = state;
    Steinberg::MemoryStream stream (copy.getData(), static_cast<Steinberg::TSize> (copy.getSize()));
    // A refused state gives false for the test to check, whereas a missing component throws.
    return component->setState (&stream) == Steinberg::kResultOk;
}

std::vector<TimedMidiEvent> TestHost::runBlocks (int numBlocks)
{
    if (! prepared)
        fail ("runBlocks called before prepare");

    std::vector<TimedMidiEvent> events;

    for (int i = 0; i < numBlocks; ++i)
        runBlock (events);

    return events;
}

void TestHost::runBlock (std::vector<TimedMidiEvent>& eventsOut)
{
    buffer.clear();
    midi.clear();

    plugin->processBlock (buffer, midi);

    // Event positions count from the block's start: offset 10 in the third block of 512 becomes
    // 1024 + 10 = 1034.
    for (const auto metadata : midi)
        eventsOut.push_back ({ metadata.getMessage(), samplesProcessed + metadata.samplePosition });

    // This counter also grows while the transport is stopped, so events sent after a stop still
    // get later positions.
    samplesProcessed += blockSize;
    playHead.advance (blockSize, sampleRate);
}
