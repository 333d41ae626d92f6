#pragma once

#include "editor/widgets/DrawState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The round undo and redo buttons, and what the like and dislike buttons share with
    them: a dark disc face, a grey ring, a white veil while the mouse is over it or
    presses it, and an icon that lightens under the mouse. A release inside calls
    `onClick`.

    Of the draw states it uses offNormal, offOver and offDown while enabled and
    onNormal while disabled.
*/
class UndoRedoButton : public juce::Component, public juce::TooltipClient
{
public:
    /** "icon_undo.svg" or "icon_redo.svg" choose the icon; any other name gives none. */
    UndoRedoButton (const juce::String& iconName, const juce::String& tooltipText);
    ~UndoRedoButton() override;

    /** Enables the button (offNormal) or disables it (onNormal, the mouse ignored).
        Setting the state it already has changes nothing, so a hovered button stays
        hovered. This hides juce::Component::setEnabled and leaves the component's own
        enablement alone: call it through this class or FeedbackButton. */
    void setEnabled (bool shouldBeEnabled);

    juce::String getTooltip() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    int drawState = DrawState::offNormal;
    bool enabled = true;
    juce::String tooltip;
    juce::Image faceImage;
    std::unique_ptr<juce::Drawable> ring;
    std::unique_ptr<juce::Drawable> disc;
    std::unique_ptr<juce::Drawable> icon;

protected:
    struct IconChoice
    {
        const char* name;
        const char* data;
        int size;
    };

    UndoRedoButton (const juce::String& iconName,
                    const juce::String& tooltipText,
                    std::initializer_list<IconChoice> icons,
                    juce::RectanglePlacement placement);

    /** Where the icon is drawn. */
    virtual juce::Rectangle<float> iconArea (float w, float h) const;

    /** How the face fills the bounds, the disc its image, and the ring and veil
        images their square. */
    juce::RectanglePlacement placement;

private:
    void setDrawState (int newState);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoRedoButton)
};
