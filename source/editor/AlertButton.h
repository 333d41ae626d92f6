#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** One button of an alert: its text and what a click does before the alert
    closes. An empty action only closes it. */
struct AlertButton
{
    juce::String label;
    std::function<void()> onClick;
};
