#pragma once

#include "support/SyntheticMouse.h"

#include "editor/MelodyView.h"
#include "model/MelodyModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ombrelune_test
{
constexpr int viewWidth = 816;
constexpr int viewHeight = 237;

/** A model, the beat position the processor would publish, and a view of the size
    the editor gives it, with the key at 0 so that numbers are sounding pitches. */
struct ViewRig
{
    explicit ViewRig (int bars = 1)
    {
        model.setBars (bars);
        model.setScaleTransposition (0);
        view.setSize (viewWidth, viewHeight);
    }

    /** Puts notes into the table as a generation would leave them (no undo entry),
        then refits the view. */
    void setLine (const std::vector<Note>& notes)
    {
        model.numNotes = 0;

        for (const auto& n : notes)
            model.notes[static_cast<size_t> (model.numNotes++)] = n;

        view.fitPitchRange();
    }

    juce::Image render() { return view.createComponentSnapshot (view.getLocalBounds(), true, 1.0f); }

    int undoEntries() const { return static_cast<int> (model.undoStack.size()); }

    /** A whole pixel at a beat, in the middle of the row of a sounding pitch. */
    juce::Point<int> pointAt (double beat, int pitch) const
    {
        const auto g = view.geometry();
        return { static_cast<int> (std::lround (g.beatToX (beat))),
                 static_cast<int> (g.pitchToY (pitch) + g.rowHeight() / 2.0f) };
    }

    std::vector<Note> table() const
    {
        return { model.notes.begin(), model.notes.begin() + model.numNotes };
    }

    MelodyModel model;
    std::atomic<double> playhead { 0.0 };
    MelodyView view { model, model, playhead };
};

inline Note note (double pos, double len, int number, int velocity = 100)
{
    return { pos, len, number, static_cast<uint8_t> (velocity) };
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys leftWithAlt { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier };
inline const juce::ModifierKeys leftWithCtrl { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

/** An event of the desktop's main mouse source, which exists headless too. */
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods, juce::Point<int> downAt, int clicks = 1)
{
    return mouseEvent (c, at.toFloat(), downAt.toFloat(), mods, clicks);
}

/** One press, its drags and its release, delivered as JUCE delivers them. */
inline void pressDragRelease (juce::Component& c, juce::Point<int> pressAt, juce::ModifierKeys mods, const std::vector<juce::Point<int>>& dragOffsets, juce::Point<int> releaseOffset)
{
    c.mouseDown (mouseEvent (c, pressAt, mods, pressAt));

    for (const auto& offset : dragOffsets)
        c.mouseDrag (mouseEvent (c, pressAt + offset, mods, pressAt));

    c.mouseUp (mouseEvent (c, pressAt + releaseOffset, juce::ModifierKeys(), pressAt));
}

inline void click (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods = leftButton)
{
    pressDragRelease (c, at, mods, {}, {});
}

/** The sequence JUCE delivers for a double click: press, release, press, release,
    then the double click, after the second release. */
inline void doubleClick (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods = leftButton)
{
    click (c, at, mods);
    c.mouseDown (mouseEvent (c, at, mods, at, 2));
    c.mouseUp (mouseEvent (c, at, juce::ModifierKeys(), at, 2));
    c.mouseDoubleClick (mouseEvent (c, at, mods, at, 2));
}

inline ::testing::AssertionResult colourNear (const juce::Image& image, juce::Point<int> at, juce::Colour expected, int tolerance = 2)
{
    const auto actual = image.getPixelAt (at.x, at.y);
    const auto off = [&] (juce::uint8 a, juce::uint8 b)
    { return std::abs (static_cast<int> (a) - static_cast<int> (b)) > tolerance; };

    if (off (actual.getAlpha(), expected.getAlpha()) || off (actual.getRed(), expected.getRed())
        || off (actual.getGreen(), expected.getGreen()) || off (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionFailure() << "pixel (" << at.x << ", " << at.y << ") is " << actual.toDisplayString (true)
                                             << ", expected " << expected.toDisplayString (true);

    return ::testing::AssertionSuccess();
}
} // namespace ombrelune_test
