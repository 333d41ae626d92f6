#pragma once

#include "support/SyntheticMouse.h"

// Driving and looking at the window's widgets headless: synthetic mouse events from
// the desktop's main mouse source, a count of the repaints that reach a component,
// and renders sampled pixel by pixel.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace widget_test
{
/** Installed on a component, counts every repaint that reaches it (headless, a
    repaint otherwise goes nowhere). The component owns it. */
class RepaintCounter : public juce::CachedComponentImage
{
public:
    explicit RepaintCounter (juce::Component& c) : component (c) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override { return ++count, false; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, false; }
    void releaseResources() override {}

    int count = 0;

private:
    juce::Component& component;
};

/** Shows `component` (a repaint of a hidden component goes nowhere) and counts its
    repaints from now on. */
inline RepaintCounter& countRepaints (juce::Component& component)
{
    component.setVisible (true);
    auto* counter = new RepaintCounter (component);
    component.setCachedComponentImage (counter);
    counter->count = 0; // installing it repaints
    return *counter;
}

/** A mouse event with no button held, pressed (if at all) at the component's centre. */
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, bool dragged = false)
{
    return ombrelune_test::mouseEvent (component, position, component.getLocalBounds().getCentre().toFloat(), {}, 1, dragged);
}

inline juce::Point<float> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }
inline juce::Point<float> outside (juce::Component& c) { return { (float) c.getWidth() + 10.0f, (float) c.getHeight() / 2.0f }; }

inline void enter (juce::Component& c) { c.mouseEnter (mouseEvent (c, centreOf (c))); }
inline void leave (juce::Component& c) { c.mouseExit (mouseEvent (c, outside (c))); }
inline void press (juce::Component& c) { c.mouseDown (mouseEvent (c, centreOf (c))); }
inline void dragOut (juce::Component& c) { c.mouseDrag (mouseEvent (c, outside (c), true)); }
inline void releaseInside (juce::Component& c) { c.mouseUp (mouseEvent (c, centreOf (c))); }
inline void releaseOutside (juce::Component& c) { c.mouseUp (mouseEvent (c, outside (c), true)); }

/** How an option button or a switch shows one draw state, written out here rather
    than asked of the widgets' own tables, so that a wrong value there is seen. */
struct StateLook
{
    int drawState;
    float outlineStrength; // of the outline or ring
    bool orange; // the outline or ring in the accent, else grey
    float veilOpacity;
    juce::Colour text; // of the text or icon
};

inline const std::vector<StateLook>& stateLooks()
{
    // clang-format off
    static const std::vector<StateLook> looks {
        { 0, 0.5f,  false, 0.0f, juce::Colour (0xffb3b3b3) }, // offNormal
        { 1, 1.0f,  false, 0.1f, juce::Colour (0xffffffff) }, // offOver
        { 2, 1.0f,  false, 0.2f, juce::Colour (0xffffffff) }, // offDown
        { 3, 1.0f,  true,  0.0f, juce::Colour (0xffe6e6e6) }, // onNormal
        { 4, 1.0f,  true,  0.1f, juce::Colour (0xffffffff) }, // onOver
        { 5, 1.0f,  true,  0.2f, juce::Colour (0xffffffff) }, // onDown
        { 6, 0.25f, false, 0.0f, juce::Colour (0x1affffff) }, // disabledOff
        { 7, 0.25f, true,  0.0f, juce::Colour (0x1affffff) }, // disabledOn
    };
    // clang-format on
    return looks;
}

/** The outline's gradient ends: the orange accent, or the grey of a button that is off. */
inline std::pair<juce::Colour, juce::Colour> outlineEnds (bool orange)
{
    return orange ? std::make_pair (juce::Colour (0xfffb960b), juce::Colour (0xffffc20f))
                  : std::make_pair (juce::Colour (0xff666666), juce::Colour (0xff999999));
}

/** One step of a state table: what is done, and what the widget shows after it. */
template <typename Widget>
struct Step
{
    std::string what;
    std::function<void (Widget&)> action;
    int drawState;
    int clicks;
};

/** Runs the steps on `widget`, whose onClick must count into `clicks`, checking after
    each its drawState, the clicks so far, and that it repainted exactly when its
    drawState changed. */
template <typename Widget, typename Check>
void runSteps (Widget& widget, const int& clicks, const std::vector<Step<Widget>>& steps, Check&& alsoCheck)
{
    auto& repaints = countRepaints (widget);

    for (const auto& step : steps)
    {
        const auto before = widget.drawState;
        repaints.count = 0;
        step.action (widget);

        EXPECT_EQ (widget.drawState, step.drawState) << step.what;
        EXPECT_EQ (clicks, step.clicks) << step.what;
        EXPECT_EQ (repaints.count > 0, before != widget.drawState) << step.what << ": repaint";
        alsoCheck (step.what);
    }
}

template <typename Widget>
void runSteps (Widget& widget, const int& clicks, const std::vector<Step<Widget>>& steps)
{
    runSteps (widget, clicks, steps, [] (const std::string&) {});
}

/** The component drawn on its own into a transparent image at the given scale. */
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

/** Straight (not premultiplied) colour of a pixel. */
inline juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

/** The pixel with the highest alpha in `area`. */
inline juce::Point<int> strongestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Point<int> best = area.getPosition();
    int bestAlpha = -1;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto a = (int) image.getPixelAt (x, y).getAlpha(); a > bestAlpha)
                bestAlpha = a, best = { x, y };

    return best;
}

/** The bounds of the pixels in `area` whose alpha exceeds `threshold`. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, int threshold = 40)
{
    juce::Rectangle<int> ink;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if ((int) image.getPixelAt (x, y).getAlpha() > threshold)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });

    return ink;
}

/** Whether two colours' channels (alpha included) differ by at most `tolerance`. */
inline bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    const auto close = [tolerance] (int u, int v)
    { return std::abs (u - v) <= tolerance; };
    return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed())
           && close (a.getGreen(), b.getGreen()) && close (a.getBlue(), b.getBlue());
}

/** Whether the red, green and blue channels differ by at most `tolerance`. */
inline bool nearRgb (juce::Colour a, juce::Colour b, int tolerance)
{
    return near (a.withAlpha ((juce::uint8) 255), b.withAlpha ((juce::uint8) 255), tolerance);
}

/** Whether `seen` shows the colour of `expected` at `seen`'s own alpha, comparing the
    premultiplied channels as stored (a faint pixel's straight colour is known only
    roughly). */
inline bool nearAtItsAlpha (juce::Colour seen, juce::Colour expected, int tolerance)
{
    const auto stored = seen.getPixelARGB();
    const auto wanted = expected.withAlpha (seen.getAlpha()).getPixelARGB();
    const auto close = [tolerance] (int u, int v)
    { return std::abs (u - v) <= tolerance; };
    return close (stored.getRed(), wanted.getRed()) && close (stored.getGreen(), wanted.getGreen())
           && close (stored.getBlue(), wanted.getBlue());
}

inline std::string describe (juce::Colour c)
{
    return c.toDisplayString (true).toStdString();
}
} // namespace widget_test
