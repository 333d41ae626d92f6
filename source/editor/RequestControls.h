#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

class Editor;
class MidiUpdater;
class PowerButton;

/** Knows which of the window's controls make up a generation request: the option
    buttons (each named "key__value"), the feature switches and the hidden combo
    boxes, each with its request key. It points to controls that the window owns and
    fills in while it builds them; the window empties it before they go. */
class RequestControls
{
public:
    RequestControls (MidiUpdater* updater, Editor* owner);

    void addOptionButton (juce::Button* button);
    void addDropdown (juce::ComboBox* comboBox, const juce::String& key);
    void addFeatureToggle (PowerButton* toggle, const juce::String& key);
    void clear();

    /** The GENERATE button's click. */
    void generate();

    MidiUpdater* midiUpdater;
    Editor* editor;
    std::vector<juce::Button*> optionButtons;
    std::vector<std::pair<PowerButton*, juce::String>> featureToggles;
    std::vector<std::pair<juce::ComboBox*, juce::String>> dropdowns;

private:
    JUCE_DECLARE_NON_COPYABLE (RequestControls)
};
