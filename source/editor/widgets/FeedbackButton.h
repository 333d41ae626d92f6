#pragma once

#include "editor/widgets/UndoRedoButton.h"

/** The like and dislike buttons: the undo button's behaviour with a thumb icon, and
    face, ring and veil kept circular and centred in a button taller than it is wide. */
class FeedbackButton : public UndoRedoButton
{
public:
    /** "icon_like.svg" or "icon_dislike.svg" choose the icon; any other name gives none. */
    FeedbackButton (const juce::String& iconName, const juce::String& tooltipText);
    ~FeedbackButton() override;

    /** Moves the icon from the centre; the owner repaints after setting it. */
    juce::Point<int> iconOffset;

private:
    juce::Rectangle<float> iconArea (float w, float h) const override;
};
