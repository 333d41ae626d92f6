/*
 * Checks a freshly built Processor and its reactions to settings: the defaults in the state tree,
 * the default bass line, the answers given to the host, the supported bus layouts and the editor
 * hooks. A setting goes through setUIStateProperty, which writes the tree and, for some
 * properties, also a plain flag on the processor or its generation client. The tests look at both
 * sides, since tree and flags must agree. Each test builds its own Processor, so no setting
 * carries over.
 */
#include "processor/Processor.h"
#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct Default
{
    const juce::Identifier& name;
    juce::var value;
};

using Layout = juce::AudioProcessor::BusesLayout;

Layout makeLayout (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    Layout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (Processor, StartsWithTheSettingsDefaultsInTheirOrder)
{
    Processor processor;
    const Default defaults[] {
        { PropertyNames::algorithm, "riff" },
        { PropertyNames::bars, 1 },
        { PropertyNames::key, 8 },
        { PropertyNames::mode, 2 },
        { PropertyNames::octave, 0 },
        { PropertyNames::position, "any" },
        { PropertyNames::complexity, "any" },
        { PropertyNames::lockRoot, false },
        { PropertyNames::humanization, false },
        { PropertyNames::bends, false },
        { PropertyNames::createSimilar, false },
        { PropertyNames::createExperimental, false },
        { PropertyNames::justForMe, false },
        { PropertyNames::soundPreviewOn, false },
        { PropertyNames::sawWaveOn, true },
        { PropertyNames::sineWaveOn, false },
        { PropertyNames::userInputAware, true },
    };

    ASSERT_EQ (processor.uiState.getType(), PropertyNames::uiState);
    // The count must match before the loop, which uses the property's index to read the table.
    ASSERT_EQ (processor.uiState.getNumProperties(), static_cast<int> (std::size (defaults)));

    for (int i = 0; i < processor.uiState.getNumProperties(); ++i)
    {
        const auto& expected = defaults[static_cast<size_t> (i)];
        EXPECT_EQ (processor.uiState.getPropertyName (i), expected.name);
        const auto& actual = processor.uiState[expected.name];
        // A plain comparison would let the number 1 stand for true; this one also requires the
        // same type.
        EXPECT_TRUE (actual.equalsWithSameType (expected.value)) << expected.name.toString() << " = " << actual.toString();
    }

    // The flags must start in step with the tree, though no property has been set yet.
    EXPECT_FALSE (processor.soundPreviewOn);
    EXPECT_TRUE (processor.sawWaveOn);
    EXPECT_FALSE (processor.sineWaveOn);
}

TEST (Processor, StartsWithTheDefaultBassLineAndItsHistory)
{
    Processor processor;
    auto& model = processor.melodyModel;

    EXPECT_EQ (model.getScaleTransposition(), -5);
    // The model's own mode is 1 while the tree's default is 2, so the two numbers cannot be
    // compared directly.
    EXPECT_EQ (model.mode, 1);
    EXPECT_EQ (model.bars, 1);
    // The result of getNote is dereferenced below, so the test stops here if a note is missing.
    ASSERT_EQ (model.numNotes, 3);

    const Note expected[] { { 0.0, 0.9, 36, 127 }, { 1.5, 0.65, 36, 127 }, { 3.0, 0.8, 36, 127 } };

    for (int i = 0; i < 3; ++i)
    {
        const auto& note = *model.getNote (i);
        EXPECT_EQ (note.pos, expected[i].pos);
        EXPECT_EQ (note.len, expected[i].len);
        EXPECT_EQ (note.number, 36);
        EXPECT_EQ (note.velocity, 127);
    }

    // The empty line and one snapshot after each default note.
    EXPECT_EQ (model.undoStack.size(), 4u);
    EXPECT_TRUE (model.redoStack.empty());
}

TEST (Processor, AnswersTheHost)
{
    Processor processor;

    EXPECT_EQ (processor.getName(), "Tavrenholm Ombrelune");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default Program");
    EXPECT_EQ (processor.getProgramName (5), "Default Program");

    // The bass line loops for as long as the host plays.
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    // isinf also accepts minus infinity, so the sign needs its own check.
    EXPECT_GT (processor.getTailLengthSeconds(), 0.0);

    juce::MemoryBlock programState;
    processor.getCurrentProgramStateInformation (programState);
    EXPECT_EQ (programState.getSize(), 0u);

    // true asks for inputs and false for outputs; the counts are asserted because bus 0 is
    // dereferenced next.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (Processor, SupportsOnlyStereoInAndStereoOut)
{
    Processor processor;
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    // Asking leaves the processor's current layout as it is, so the cases do not affect each
    // other.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (makeLayout (stereo, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (makeLayout (mono, stereo)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (makeLayout (stereo, mono)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (makeLayout (mono, mono)));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (makeLayout (juce::AudioChannelSet::create5point1(), stereo)));
}

TEST (Processor, SettingAPropertyUpdatesTheTreeAndOnlyItsOwnMirror)
{
    Processor processor;

    processor.setUIStateProperty (PropertyNames::sawWaveOn, false);
    EXPECT_FALSE (static_cast<bool> (processor.uiState[PropertyNames::sawWaveOn]));
    EXPECT_FALSE (processor.sawWaveOn);

    processor.setUIStateProperty (PropertyNames::soundPreviewOn, true);
    processor.setUIStateProperty (PropertyNames::sineWaveOn, true);
    EXPECT_TRUE (processor.soundPreviewOn);
    EXPECT_TRUE (processor.sineWaveOn);

    // lockRoot is set to true while sawWaveOn is false, so a value that leaked into that flag
    // would show.
    processor.setUIStateProperty (PropertyNames::lockRoot, true);
    EXPECT_TRUE (static_cast<bool> (processor.uiState[PropertyNames::lockRoot]));
    EXPECT_FALSE (processor.sawWaveOn);
    EXPECT_TRUE (processor.soundPreviewOn);
}

TEST (Processor, ItsGenerationClientWritesIntoItsModelWithClashHandlingOn)
{
    Processor processor;

    // The addresses are compared: generated notes must land in this very model, not in a copy.
    EXPECT_EQ (processor.midiUpdater.model, &processor.melodyModel);
    EXPECT_TRUE (processor.midiUpdater.userInputAware);
    EXPECT_FALSE (processor.midiUpdater.offlineMode);
}

TEST (Processor, TheUserInputAwareSettingSwitchesTheClientsClashHandling)
{
    Processor processor;

    processor.setUIStateProperty (PropertyNames::userInputAware, false);
    EXPECT_FALSE (static_cast<bool> (processor.uiState[PropertyNames::userInputAware]));
    EXPECT_FALSE (processor.midiUpdater.userInputAware);

    // A restored state holds the value as text.
    processor.setUIStateProperty (PropertyNames::userInputAware, "1");
    EXPECT_TRUE (processor.midiUpdater.userInputAware);

    // Sent as false while the flag is true, so a client that took over any property's value would
    // be caught.
    processor.setUIStateProperty (PropertyNames::lockRoot, false);
    EXPECT_TRUE (processor.midiUpdater.userInputAware);
}

TEST (Processor, DropsTheEditorsHooksBeforeAnythingOfItIsTornDown)
{
    // Each hook holds a probe that, when the hook is released, notes whether the
    // processor was still whole; nothing calls a hook while the processor goes.
    struct Probe
    {
        Probe (Processor& owner, int& count) : processor (&owner), releasedWhole (count) {}

        // Turns null once the processor clears its weak references during destruction, so a
        // non-null pointer in ~Probe means that the hook was released before that point.
        juce::WeakReference<Processor> processor;
        int& releasedWhole;

        ~Probe()
        {
            if (processor != nullptr)
                ++releasedWhole;
        }
    };

    // Declared outside the block because the probes still write here while the processor is being
    // destroyed.
    int calls = 0;
    int releasedWhole = 0;
    {
        Processor processor;
        // Being declared after the processor, these local copies go first at the end of the block,
        // which leaves the hooks as the last owners. Declared before it, they would keep the
        // probes alive past the processor and releasedWhole would stay 0.
        auto libraryProbe = std::make_shared<Probe> (processor, releasedWhole);
        auto restoreProbe = std::make_shared<Probe> (processor, releasedWhole);
        processor.libraryChangedCallback = [&calls, libraryProbe]
        {
            ++calls;
            return LibrarySaveResult {};
        };
        processor.onStateRestored = [&calls, restoreProbe]
        { ++calls; };
    }

    EXPECT_EQ (calls, 0);
    EXPECT_EQ (releasedWhole, 2);
}
