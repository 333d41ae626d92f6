#pragma once

#include <juce_core/juce_core.h>

/** The names of the state elements and of the settings in the UIState tree,
    shared by the processor, the editor and the generation code. */
namespace PropertyNames
{
static const juce::Identifier pluginState { "PluginState" };
static const juce::Identifier uiState { "UIState" };

static const juce::Identifier algorithm { "algorithm" };
static const juce::Identifier bars { "bars" };
static const juce::Identifier key { "key" };
static const juce::Identifier mode { "mode" };
static const juce::Identifier octave { "octave" };
static const juce::Identifier position { "position" };
static const juce::Identifier complexity { "complexity" };
static const juce::Identifier lockRoot { "lockRoot" };
static const juce::Identifier humanization { "humanization" };
static const juce::Identifier bends { "bends" };
static const juce::Identifier createSimilar { "createSimilar" };
static const juce::Identifier createExperimental { "createExperimental" };
static const juce::Identifier justForMe { "justForMe" };
static const juce::Identifier soundPreviewOn { "soundPreviewOn" };
static const juce::Identifier sawWaveOn { "sawWaveOn" };
static const juce::Identifier sineWaveOn { "sineWaveOn" };
static const juce::Identifier userInputAware { "userInputAware" };
} // namespace PropertyNames
