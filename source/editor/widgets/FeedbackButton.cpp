/*
 * Supplies the two thumb icons and their placement to UndoRedoButton, which receives the rest of
 * the setup through its constructor.
 */
#include "editor/widgets/FeedbackButton.h"

#include <BinaryData.h>

FeedbackButton::FeedbackButton (const juce::String& iconName, const juce::String& tooltipText)
    : UndoRedoButton (iconName,
                      tooltipText,
                      { { "icon_like.svg", BinaryData::icon_like_svg, BinaryData::icon_like_svgSize },
                        { "icon_dislike.svg", BinaryData::icon_dislike_svg, BinaryData::icon_dislike_svgSize } },
                      juce::RectanglePlacement::centred)
{
}

FeedbackButton::~FeedbackButton() = default;

juce::Rectangle<float> FeedbackButton::iconArea (float w, float h) const
{
    // Both sides come from the width, so a taller button keeps a square icon: 100 by 120 gives
    // side 39 at (30.5, 40.5), before the offset.
    const auto side = 0.39f * w;
    return juce::Rectangle<float> (w / 2 - side / 2, h / 2 - side / 2, side, side) + iconOffset.toFloat();
}
