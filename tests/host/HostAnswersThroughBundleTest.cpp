/*
 * Asks a hosted instance of the plug-in what a host would ask: its description, buses, MIDI use,
 * programs, tail and accepted bus layouts. Each test creates a TestHost of its own, so a layout
 * set or a prepare call in one cannot affect another. The layout cases come from a table whose
 * names also become the test names.
 */
#include "CaseName.h"
#include "TestHost.h"
#include "Vst3ProgramList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (PluginDescriptionThroughBundle, IdentifiesTheProductAndItsMaker)
{
    TestHost host;
    const auto& description = host.getDescription();

    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "Tavrenholm Ombrelune");
    EXPECT_EQ (description.manufacturerName, "Tavrenholm");
    EXPECT_EQ (description.version, "1.5");
}

TEST (PluginDescriptionThroughBundle, IsFiledAsAnEffectThatGenerates)
{
    TestHost host;
    // The category is one string with parts divided by "|". Splitting it makes each check match a
    // whole part and not a piece of a longer word.
    const auto categories = juce::StringArray::fromTokens (host.getDescription().category, "|", {});

    EXPECT_TRUE (categories.contains ("Fx")) << host.getDescription().category;
    EXPECT_TRUE (categories.contains ("Generator")) << host.getDescription().category;
    EXPECT_FALSE (host.getDescription().isInstrument);
}

TEST (HostedInstance, HasOneStereoInputAndOneStereoOutputBus)
{
    TestHost host;
    auto& plugin = host.getPlugin();

    // The counts are asserted first because getBus gives a null pointer for a missing bus, and the
    // lines below dereference it. True means input, false output.
    ASSERT_EQ (plugin.getBusCount (true), 1);
    ASSERT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin.getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (HostedInstance, TakesAndSendsMidi)
{
    TestHost host;

    EXPECT_TRUE (host.getPlugin().acceptsMidi());
    EXPECT_TRUE (host.getPlugin().producesMidi());
}

TEST (HostedInstance, ListsOneDefaultProgram)
{
    TestHost host;

    EXPECT_EQ (Vst3ProgramList::read (host.getPlugin()), juce::StringArray ("Default Program"));
}

TEST (HostedInstance, ReportsAnInfiniteTailOncePrepared)
{
    TestHost host;
    host.prepare (48000.0, 512);

    // Anything but the VST3 infinite tail reaches the host as a finite number.
    const auto tail = host.getPlugin().getTailLengthSeconds();
    // isinf also accepts negative infinity, hence the second condition.
    EXPECT_TRUE (std::isinf (tail) && tail > 0.0) << tail;
}

//==============================================================================
struct LayoutCase
{
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    bool supported;

    // Lets CTest's discovered test names stay the same from one build to the next.
    friend void PrintTo (const LayoutCase& layoutCase, std::ostream* os) { *os << layoutCase.name; }
};

class HostedLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

juce::AudioProcessor::BusesLayout makeLayout (const LayoutCase& layoutCase)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (layoutCase.input);
    layout.outputBuses.add (layoutCase.output);
    return layout;
}

// The hosted instance asks the plug-in only while it is inactive; once prepared
// it accepts any non-discrete layout on its own, so these run unprepared.
TEST_P (HostedLayoutTest, IsAskedOfThePlugin)
{
    TestHost host;
    auto& plugin = host.getPlugin();
    const auto layout = makeLayout (GetParam());
    // Kept to show that a refused layout leaves the current one in place.
    const auto before = plugin.getBusesLayout();

    // The query and the actual change must agree. For "MonoInStereoOut" both return false and the
    // layout still equals the one read before.
    EXPECT_EQ (plugin.checkBusesLayoutSupported (layout), GetParam().supported);
    EXPECT_EQ (plugin.setBusesLayout (layout), GetParam().supported);
    EXPECT_TRUE (plugin.getBusesLayout() == (GetParam().supported ? layout : before));
}

// Only stereo on both sides is accepted; the other rows put mono on the input, on the output and
// on both, so each side is seen to matter by itself.
INSTANTIATE_TEST_SUITE_P (
    Layouts,
    HostedLayoutTest,
    ::testing::Values (
        LayoutCase { "StereoInStereoOut", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
        LayoutCase { "MonoInStereoOut", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
        LayoutCase { "StereoInMonoOut", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
        LayoutCase { "MonoInMonoOut", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), false }),
    CaseName {});
} // namespace
