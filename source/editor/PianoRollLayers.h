#pragma once

#include "editor/PianoRollGeometry.h"
#include "editor/PianoRollScene.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** The cached image of what changes rarely in the piano roll, in two stages: the
    background (grid, keyboard, user-input bands) and, over a copy of it, the line
    (notes, locked regions). An edit of the line redraws only the second stage; an
    idle paint redraws neither. Message thread only.
*/
class PianoRollLayers
{
public:
    /** The image for this scene, redrawn where the scene, the geometry or the pixel
        scale differ from those it was drawn for. */
    const juce::Image& update (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale, const juce::Font& font);

    int getBackgroundRedrawCount() const noexcept { return backgroundRedraws; }
    int getLineRedrawCount() const noexcept { return lineRedraws; }

private:
    bool backgroundIsCurrent (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale) const;
    bool lineIsCurrent (const PianoRollScene& scene) const;
    void drawBackground (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale, const juce::Font& font);
    void drawLine (const PianoRollScene& scene, const PianoRollGeometry& geometry, float scale);

    PianoRollScene drawnScene;
    std::optional<PianoRollGeometry> drawnGeometry;
    float drawnScale = 0.0f;
    juce::Image background;
    juce::Image line;
    int backgroundRedraws = 0;
    int lineRedraws = 0;
};
