/*
 * Runs a round push button whose look is a DrawState number, borrowing the off states for normal,
 * hovered and pressed. The button has no on state, so onNormal stands for disabled. setEnabled and
 * the mouse handlers choose the number, setDrawState repaints on a change, and paint derives all
 * strengths and colours from it. onClick runs only for a release over the enabled button.
 */
#include "editor/widgets/UndoRedoButton.h"

#include "editor/widgets/HouseColours.h"
#include "editor/widgets/ReleasePoint.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

// Passes its two icons to the general constructor, which picks one by name.
UndoRedoButton::UndoRedoButton (const juce::String& iconName, const juce::String& tooltipText)
    : UndoRedoButton (iconName,
                      tooltipText,
                      { { "icon_undo.svg", BinaryData::icon_undo_svg, BinaryData::icon_undo_svgSize },
                        { "icon_redo.svg", BinaryData::icon_redo_svg, BinaryData::icon_redo_svgSize } },
                      juce::RectanglePlacement::stretchToFit)
{
}

UndoRedoButton::UndoRedoButton (const juce::String& iconName,
                                const juce::String& tooltipText,
                                std::initializer_list<IconChoice> icons,
                                juce::RectanglePlacement shapePlacement)
    : tooltip (tooltipText),
      faceImage (WidgetAssets::image (BinaryData::face_disc_dark_png, BinaryData::face_disc_dark_pngSize)),
      ring (WidgetAssets::shape (BinaryData::ring_svg, BinaryData::ring_svgSize)),
      disc (WidgetAssets::shape (BinaryData::disc_svg, BinaryData::disc_svgSize)),
      placement (shapePlacement)
{
    // If two entries share the name, the later one wins. With no match `icon` stays empty and
    // paint leaves it out.
    for (const auto& choice : icons)
        if (iconName == choice.name)
            icon = WidgetAssets::shape (choice.data, choice.size);

    setSize (35, 35);
}

UndoRedoButton::~UndoRedoButton() = default;

void UndoRedoButton::setEnabled (bool shouldBeEnabled)
{
    // Returning early keeps the current look: enabling a button that is already enabled and
    // hovered must not reset it to offNormal.
    if (enabled == shouldBeEnabled)
        return;

    enabled = shouldBeEnabled;
    // An enabled button starts from the resting look even with the mouse over it; the next mouse
    // event brings the hovered or pressed look.
    setDrawState (shouldBeEnabled ? DrawState::offNormal : DrawState::onNormal);
}

juce::String UndoRedoButton::getTooltip()
{
    return tooltip;
}

void UndoRedoButton::mouseEnter (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::offOver);
}

void UndoRedoButton::mouseExit (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::offNormal);
}

void UndoRedoButton::mouseDown (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::offDown);
}

void UndoRedoButton::mouseUp (const juce::MouseEvent& e)
{
    // A button disabled during a press ignores the release, so it keeps its disabled look and
    // onClick does not run.
    if (! enabled)
        return;

    const auto inside = ReleasePoint::liesOver (*this, e.getPosition());
    // The look is settled before the handler, so a handler that disables the button has the last
    // word on it.
    setDrawState (inside ? DrawState::offOver : DrawState::offNormal);

    if (inside)
        if (auto handler = onClick)
            handler();
}

void UndoRedoButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Sizes follow the width: 35 gives a side of 26.25, a ring image of 26 x 26, a disc image of
    // 52 x 52, and a square starting at 17.5 - 13.125 = 4.375.
    const auto side = 0.75f * w;
    const auto imageSide = (int) side;
    const juce::Rectangle<float> square (w / 2 - side / 2, h / 2 - side / 2, side, side);
    const auto disabled = drawState == DrawState::onNormal;

    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.reduceClipRegion (getLocalBounds());

    if (faceImage.isValid())
        g.drawImage (faceImage, getLocalBounds().toFloat(), placement);

    // The ring is faintest when disabled, half strength at rest and full when hovered or pressed.
    const auto strength = disabled ? 0.25f : drawState == DrawState::offNormal ? 0.5f
                                                                               : 1.0f;
    const auto gradient = ShapeMask::diagonal (HouseColours::offOutlineStart, HouseColours::offOutlineEnd, w, h, strength);
    // The ring image is rendered with the default centred placement; `placement` affects only how
    // it is drawn into the square.
    ShapeMask::fill (g, ShapeMask::render (ring.get(), imageSide, imageSide), square, gradient, placement);

    if (const auto opacity = DrawState::veilOpacity (drawState); opacity > 0.0f)
        ShapeMask::fill (g, ShapeMask::render (disc.get(), 2 * imageSide, 2 * imageSide, placement), square, ShapeMask::veil (opacity), placement);

    if (icon != nullptr)
    {
        const auto colour = disabled ? HouseColours::faintWhite : drawState == DrawState::offNormal ? HouseColours::restingText
                                                                                                    : juce::Colours::white;
        // Undoes the opacity that the ring or veil fill left on g.
        g.setOpacity (1.0f);
        ShapeMask::recoloured (*icon, colour)->drawWithin (g, iconArea (w, h), juce::RectanglePlacement::centred, 1.0f);
    }
}

// A centred square of 0.35 times the width: at 35 x 35 its side is 12.25 and its corner is at
// 11.375.
juce::Rectangle<float> UndoRedoButton::iconArea (float w, float h) const
{
    const auto side = 0.35f * w;
    return { w / 2 - side / 2, h / 2 - side / 2, side, side };
}

void UndoRedoButton::setDrawState (int newState)
{
    if (drawState != newState)
    {
        drawState = newState;
        repaint();
    }
}
