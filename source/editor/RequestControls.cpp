#include "editor/RequestControls.h"

RequestControls::RequestControls (MidiUpdater* updater, Editor* owner)
    : midiUpdater (updater),
      editor (owner)
{
}

void RequestControls::addOptionButton (juce::Button* button)
{
    optionButtons.push_back (button);
}

void RequestControls::addDropdown (juce::ComboBox* comboBox, const juce::String& key)
{
    dropdowns.emplace_back (comboBox, key);
}

void RequestControls::addFeatureToggle (PowerButton* toggle, const juce::String& key)
{
    featureToggles.emplace_back (toggle, key);
}

void RequestControls::clear()
{
    optionButtons.clear();
    featureToggles.clear();
    dropdowns.clear();
}

void RequestControls::generate()
{
}
