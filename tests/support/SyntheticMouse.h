#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ombrelune_test
{
/** A mouse event for direct calls of a component's handlers, from the desktop's
    main mouse source (which works headless): the mouse at `position`, pressed at
    `downPosition`, both in the component's own coordinates; dragged, unless said
    otherwise, when the two differ. */
inline juce::MouseEvent mouseEvent (juce::Component& component,
                                    juce::Point<float> position,
                                    juce::Point<float> downPosition,
                                    juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                    int numberOfClicks = 1,
                                    std::optional<bool> dragged = std::nullopt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             modifiers,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             downPosition,
                             now,
                             numberOfClicks,
                             dragged.value_or (position != downPosition));
}
} // namespace ombrelune_test
