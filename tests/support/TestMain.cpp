/*
 * Runs the tests with HOME already pointing at a temporary folder before JUCE starts, and removes
 * it after JUCE has shut down.
 */
#include "TemporaryHome.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    const TemporaryHome home;

    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    return result;
}
