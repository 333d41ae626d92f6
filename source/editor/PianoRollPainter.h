#pragma once

#include "editor/PianoRollGeometry.h"
#include "editor/PianoRollScene.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The drawing of the piano roll, layer by layer, from a scene and its geometry.
    The first five layers change rarely and are cached (PianoRollLayers): grid,
    keyboard and user-input bands as the background, notes and locked regions as
    the line over it. The rest is drawn over the cache on every paint.
*/
struct PianoRollPainter
{
    /** One stretch of time in which a pitch class sounds in the user-input notes. */
    struct UserNoteBand
    {
        int pitchClass = 0;
        double start = 0.0;
        double end = 0.0;
    };

    /** The spans of the user-input notes that begin before the loop's end and end
        after its start, merged per pitch class where they touch or overlap; in
        ascending pitch class, each class's bands in time order. Not yet cut to the
        loop. */
    static std::vector<UserNoteBand> userNoteBands (const std::vector<Note>& userNotes, int loopBeats);

    /** Where the button that clears the user-input notes sits in a view of this size. */
    static juce::Rectangle<float> clearButtonArea (int width, int height) noexcept;

    /** Grid, keyboard and, with a loop, the user-input bands. */
    static void drawBackground (juce::Graphics& g, const PianoRollGeometry& geometry, const PianoRollScene& scene, const juce::Font& font);
    /** Notes and locked regions; nothing without a loop. */
    static void drawLine (juce::Graphics& g, const PianoRollGeometry& geometry, const PianoRollScene& scene);

    static void drawGrid (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<int>& scalePitches);
    static void drawKeyboard (juce::Graphics& g, const PianoRollGeometry& geometry, const juce::Font& font);
    static void drawUserNotes (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<Note>& userNotes);
    static void drawNotes (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<Note>& notes, int transposition);
    static void drawLockedRegions (juce::Graphics& g, const PianoRollGeometry& geometry, const std::vector<LockedRegion>& regions);

    static void drawSelection (juce::Graphics& g, juce::Rectangle<float> noteArea);
    static void drawPlayhead (juce::Graphics& g, float x, int height);
    static void drawClearButton (juce::Graphics& g, juce::Rectangle<float> area, bool hovered);
    static void drawDropHint (juce::Graphics& g, juce::Rectangle<int> area, const juce::Font& font);

    static constexpr float messageFontHeight = 17.9f;
    /** The drop hint's and the error label's panel and text. */
    static const juce::Colour panelColour;
    static const juce::Colour textColour;
    static const char* const dropHintText;

    PianoRollPainter() = delete;
};
