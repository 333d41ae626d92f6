#pragma once

#include "editor/HouseTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MelodyModel;

/** The round DRAG / TO DAW button: pressing on it and dragging 5 pixels writes the
    current bass line as a MIDI file (MidiExport) and hands that file to the
    operating system as an external file drag, which a host takes like a file
    from the desktop. At most one export per press; nothing without notes, and no
    drag when the file could not be written. Message thread only.
*/
class DragAndDropButton : public juce::Component
{
public:
    /** The export needs a drag of at least this many pixels from the press. */
    static constexpr int dragThreshold = 5;

    /** `model` must outlive the button. */
    DragAndDropButton (const juce::String& buttonText, MelodyModel* model);

    /** Reads the glow, ring, disc and icon pictures from the embedded resources;
        a picture that is missing is not drawn. */
    void loadAssets();

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** Names the file (local time, to the second). Tests set a fixed time. */
    std::function<juce::Time()> clock = []
    { return juce::Time::getCurrentTime(); };

    /** Starts the external drag of the written file, which the host may move
        rather than copy. Tests put a recorder in its place. */
    std::function<void (const juce::StringArray& files)> startExternalDrag = [this] (const juce::StringArray& files)
    { juce::DragAndDropContainer::performExternalDragDropOfFiles (files, true, this); };

    int drawState = 0; // 0 idle, 1 hovered, 2 pressed; derived at each paint
    bool isDown = false;
    bool isOver = false;
    MelodyModel* sourceModel = nullptr;
    bool dragStarted = false;

    juce::Image glowImage;
    std::unique_ptr<juce::Drawable> ringDrawable, veilDrawable, iconDrawable;

private:
    void paintRing (juce::Graphics& g, juce::Rectangle<float> square) const;
    void paintVeil (juce::Graphics& g, juce::Rectangle<float> square) const;
    void paintText (juce::Graphics& g) const;
    void paintIcon (juce::Graphics& g) const;

    juce::SharedResourcePointer<HouseTypeface> houseTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragAndDropButton)
};
