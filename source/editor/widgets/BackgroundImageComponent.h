#pragma once

#include "editor/widgets/ColouredRect.h"

/** The window's background picture, stretched over the whole component, or its
    colour where there is no picture.

    The picture is larger than the window. It is scaled down once for the
    component's size at the display's pixel density and kept: every later paint,
    such as the one under each repaint of the piano roll, copies pixels of that
    copy instead of resampling the whole picture again. */
class BackgroundImageComponent : public ColouredRect
{
public:
    /** `picture` is not copied: it must outlive the component. */
    BackgroundImageComponent (juce::Colour fillColour, const juce::Image& picture);
    ~BackgroundImageComponent() override;

    void paint (juce::Graphics& g) override;

    const juce::Image& image;

    /** How often the picture has been scaled, for tests and benchmarks. */
    int getScaleCount() const noexcept { return scaleCount; }

private:
    const juce::Image& scaledFor (int physicalWidth, int physicalHeight);

    juce::Image scaled;
    int scaleCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundImageComponent)
};
