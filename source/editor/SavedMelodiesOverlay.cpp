#include "editor/SavedMelodiesOverlay.h"

SavedMelodiesOverlay::SavedMelodiesOverlay (Editor& owner, const juce::Font& tableFont)
    : editor (owner),
      font (tableFont)
{
    setOpaque (false);
}

SavedMelodiesOverlay::~SavedMelodiesOverlay() = default;
