#pragma once

#include "support/SyntheticMouse.h"

#include "editor/LinkLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrelune_test
{
/** Records what reaches the link launcher instead of starting a browser. */
struct RecordingLauncher
{
    juce::StringArray opened;
    bool succeeds = true;
    LinkLauncher::ScopedReplacement replacement { [this] (const juce::String& address)
                                                  {
                                                      opened.add (address);
                                                      return succeeds;
                                                  } };
};

/** A mouse event at a position in the component, with no button held. */
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<int> position)
{
    const auto where = position.toFloat();
    return mouseEvent (component, where, where, {}, 1, false);
}

/** Runs the message loop until the condition holds, for a few seconds at most. */
inline bool pumpUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 500 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return condition();
}

/** True when every channel lies within the tolerance. */
inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

/** Pixels of the area close to the colour. */
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 6)
{
    int count = 0;
    const auto clipped = area.getIntersection (image.getBounds());

    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            count += isNear (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;

    return count;
}
} // namespace ombrelune_test
