/*
 * Implements a dropdown's mouse handling and painting once, for three dropdowns that differ in
 * sizes and pictures. The mouse handlers move drawState between normal, over and down, and
 * setDrawState repaints on a change. Painting reads drawState, the text and the sizes in look, and
 * layers face, outline, veil, text and grip. The menu itself belongs to the owner, reached through
 * onClick.
 */
#include "editor/widgets/KeyDropdownButton.h"

#include "editor/widgets/HouseColours.h"
#include "editor/widgets/ShapeMask.h"
#include "editor/widgets/WidgetAssets.h"

#include <BinaryData.h>

// The sizes follow the field order of Look. The veil mask has 92 pixels for a square of 46, two
// per unit. At a height of 40 the text is 18 high and the grip strip 5.6.
KeyDropdownButton::KeyDropdownButton()
    : KeyDropdownButton ("C",
                         { 46, 46.1f, 92, 46.0f, 0.45f, 0.0f, 0.14f, 4.0f },
                         { WidgetAssets::image (BinaryData::face_key_png, BinaryData::face_key_pngSize),
                           WidgetAssets::shape (BinaryData::dropdown_key_outline_svg, BinaryData::dropdown_key_outline_svgSize),
                           WidgetAssets::shape (BinaryData::dropdown_key_veil_svg, BinaryData::dropdown_key_veil_svgSize),
                           WidgetAssets::shape (BinaryData::grip_key_svg, BinaryData::grip_key_svgSize) })
{
}

// Assets is taken by value because its drawables are unique_ptrs: the caller gives them up, and
// they are moved into the members that own them from here on.
KeyDropdownButton::KeyDropdownButton (const juce::String& initialText, const Look& dropdownLook, Assets assets)
    : text (initialText),
      faceImage (assets.face),
      outline (std::move (assets.outline)),
      veil (std::move (assets.veil)),
      grip (std::move (assets.grip)),
      look (dropdownLook)
{
}

KeyDropdownButton::~KeyDropdownButton() = default;

void KeyDropdownButton::setText (const juce::String& newText)
{
    if (text != newText)
    {
        text = newText;
        repaint();
    }
}

void KeyDropdownButton::setDrawState (int newState)
{
    if (drawState != newState)
    {
        drawState = newState;
        repaint();
    }
}

void KeyDropdownButton::setEnabled (bool shouldBeEnabled)
{
    const auto wasEnabled = enabled;
    enabled = shouldBeEnabled;

    // Only the step from disabled to enabled resets the look. Enabling a dropdown that is already
    // enabled leaves a hovered or pressed look in place.
    if (shouldBeEnabled && ! wasEnabled)
        setDrawState (DrawState::onNormal);
}

void KeyDropdownButton::mouseEnter (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::onOver);
}

void KeyDropdownButton::mouseExit (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::onNormal);
}

void KeyDropdownButton::mouseDown (const juce::MouseEvent&)
{
    if (enabled)
        setDrawState (DrawState::onDown);
}

void KeyDropdownButton::mouseUp (const juce::MouseEvent& e)
{
    if (! enabled)
        return;

    // JUCE sends the release to the component that was pressed, even when the mouse has left it,
    // so the position decides whether this was a click. The far edges are outside: at a width of
    // 50, x = 49 counts and x = 50 does not.
    const auto position = e.getPosition();
    const auto inside = position.x >= 0 && position.x < getWidth() && position.y >= 0 && position.y < getHeight();
    // The look is set before the handler runs, so a state that the handler sets is not overwritten
    // here.
    setDrawState (inside ? DrawState::onOver : DrawState::onNormal);

    // The handler is a copy, so it may replace or clear onClick while it runs.
    if (inside)
        if (auto handler = onClick)
            handler();
}

void KeyDropdownButton::paint (juce::Graphics& g)
{
    // Until the layout gives it a size there is nothing to draw into (and the grip's
    // image would have no pixels).
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.reduceClipRegion (getLocalBounds());

    if (faceImage.isValid())
        g.drawImage (faceImage, getLocalBounds().toFloat(), juce::RectanglePlacement::centred);

    // Order matters: the text and grip are drawn after the veil and so are not lightened by it.
    paintOutline (g, w, h);
    paintVeil (g, w, h);
    paintText (g, w, h);
    paintGrip (g, w, h);
}

void KeyDropdownButton::paintOutline (juce::Graphics& g, float w, float h) const
{
    const auto side = look.outlineImageSide;
    const auto square = look.outlineSquare;
    const auto gradient = ShapeMask::diagonal (HouseColours::accentStart, HouseColours::accentEnd, w, h);
    g.setOpacity (1.0f);
    // The square is centred and has a fixed size, so a change of the component's size moves the
    // outline without scaling it.
    ShapeMask::fill (g, ShapeMask::render (outline.get(), side, side), { w / 2 - square / 2, h / 2 - square / 2, square, square }, gradient);
}

void KeyDropdownButton::paintVeil (juce::Graphics& g, float w, float h) const
{
    // These match DrawState::veilOpacity for the two states; onNormal has no veil.
    const auto opacity = drawState == DrawState::onOver ? 0.1f : drawState == DrawState::onDown ? 0.2f
                                                                                                : 0.0f;

    if (opacity <= 0.0f)
        return;

    const auto side = look.veilImageSide;
    const auto square = look.veilSquare;
    ShapeMask::fill (g, ShapeMask::render (veil.get(), side, side), { w / 2 - square / 2, h / 2 - square / 2, square, square }, ShapeMask::veil (opacity));
}

void KeyDropdownButton::paintText (juce::Graphics& g, float w, float h) const
{
    if (text.isEmpty())
        return;

    // The inset is taken from both ends: 15 at a width of 100 leaves 70 for the text, starting at
    // 15. jmax stops the width at 0 when the insets meet.
    const auto area = juce::Rectangle<float> (look.textInset, 0.0f, juce::jmax (0.0f, w - 2.0f * look.textInset), h).toNearestInt();
    g.setFont (houseTypeface->font (look.textHeight * h));
    g.setColour (drawState == DrawState::onNormal ? HouseColours::litText : juce::Colours::white);
    g.drawFittedText (text, area, juce::Justification::centred, 1);
}

void KeyDropdownButton::paintGrip (juce::Graphics& g, float w, float h) const
{
    const auto stripHeight = look.gripHeight * h;
    // The casts come before the doubling, so a strip 5.6 high gets a mask of 5 x 2 = 10 rows.
    const auto mask = ShapeMask::render (grip.get(), (int) w * 2, (int) stripHeight * 2);
    // With a height of 40, a strip of 5.6 and a raise of 4, the strip starts at 30.4.
    const auto top = h - stripHeight - look.gripRaise;
    // Both ends share the same y, so the grey runs purely from left to right.
    const juce::ColourGradient gradient (HouseColours::offOutlineStart, 0.0f, top, HouseColours::offOutlineEnd, w, top, false);

    ShapeMask::fill (g, mask, { 0.0f, top, w, stripHeight }, gradient);
}
