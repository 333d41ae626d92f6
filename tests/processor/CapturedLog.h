#pragma once

#include <juce_core/juce_core.h>

/** Takes the place of the current logger while it lives and keeps every line. */
class CapturedLog : private juce::Logger
{
public:
    CapturedLog() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger (previous); }

    juce::StringArray lines;

private:
    void logMessage (const juce::String& message) override { lines.add (message); }

    juce::Logger* previous;

    JUCE_DECLARE_NON_COPYABLE (CapturedLog)
};
