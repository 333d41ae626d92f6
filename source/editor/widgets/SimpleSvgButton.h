#pragma once

#include "editor/widgets/SvgIconButton.h"

/** A push button showing a one-colour SVG icon: the main-menu, music, library browse
    and octave arrow buttons. */
class SimpleSvgButton : public SvgIconButton
{
public:
    SimpleSvgButton (const void* svgData, size_t svgSize);
    ~SimpleSvgButton() override;

    /** How many times oversampled the icon is rendered; below 1 gives 1. */
    void setRenderScale (float scale);

    float renderScale = 4.0f;

private:
    juce::Colour currentColour() const override;
    float imageScale() const override;
};
