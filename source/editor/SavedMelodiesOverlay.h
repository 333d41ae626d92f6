#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Editor;

/** The Bassline Library browser, laid over the whole window above every control and
    hidden until the library button shows it. */
class SavedMelodiesOverlay : public juce::Component
{
public:
    SavedMelodiesOverlay (Editor& owner, const juce::Font& tableFont);
    ~SavedMelodiesOverlay() override;

    Editor& editor;
    const juce::Font font;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SavedMelodiesOverlay)
};
