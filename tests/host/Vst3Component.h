#pragma once

#include "Vst3Interfaces.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The VST3 component behind a hosted instance, for the calls that JUCE's hosting
    does not pass through as a VST3 host makes them; null for other formats. */
Steinberg::Vst::IComponent* findVst3Component (juce::AudioPluginInstance& plugin);
