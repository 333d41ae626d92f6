// The window rendered headless, as a producer sees it: every child draws in its
// place, the background is scaled once for the window's size and density, and the
// piano roll's repaints copy it instead of resampling the picture.
//
// With OMBRELUNE_WINDOW_PNG set to a file name, the window is also written there
// (scripts/render-window.sh makes docs/window.png so).

#include "EditorFixture.h"
#include "EditorTestSupport.h"

#include "processor/PropertyNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using ombrelune_test::EditorFixture;

/** A two-bar line in G minor as a producer might have it, the playhead in bar two. */
void showALine (EditorFixture& fixture)
{
    auto& model = fixture.processor.melodyModel;
    fixture.setSetting (PropertyNames::bars, 2);
    model.setBars (2);
    model.replaceNotes ({ { 0.0, 0.75, 36, 110 }, { 0.75, 0.25, 36, 90 }, { 1.5, 0.5, 39, 100 }, { 2.0, 1.0, 43, 110 }, { 3.5, 0.5, 41, 90 }, { 4.0, 0.75, 36, 110 }, { 5.0, 0.5, 34, 100 }, { 5.5, 0.5, 36, 90 }, { 6.0, 1.5, 46, 110 }, { 7.5, 0.5, 43, 90 } });
    fixture.processor.playheadBeats = 5.25;
}

juce::Image render (Editor& editor, float scale = 1.0f)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
}

/** Pixels of the area whose colour differs between the two pictures. */
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += ombrelune_test::isNear (a.getPixelAt (x, y), b.getPixelAt (x, y), 4) ? 0 : 1;

    return count;
}

void saveIfAsked (const juce::Image& image)
{
    const auto fileName = juce::SystemStats::getEnvironmentVariable ("OMBRELUNE_WINDOW_PNG", {});

    if (fileName.isEmpty())
        return;

    const juce::File file (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

TEST (EditorRendering, EveryVisibleChildDrawsInItsPlace)
{
    EditorFixture fixture;
    showALine (fixture);
    auto& editor = fixture.open();
    const auto window = render (editor);
    saveIfAsked (render (editor, 2.0f));

    // Each child's area changes when the child is hidden, so it was drawn there.
    for (auto* child : editor.getChildren())
    {
        if (! child->isVisible() || child == editor.backgroundComponent.get()
            || child == editor.topBarRect.get() || child == editor.viewBackdropRect.get() || child == editor.bandRect.get())
            continue;

        SCOPED_TRACE (child->getName().isNotEmpty() ? child->getName() : juce::String (typeid (*child).name()));
        child->setVisible (false);
        const auto without = render (editor);
        child->setVisible (true);

        const auto area = child->getBounds();
        EXPECT_GE (differingPixels (window, without, area), std::min (12, area.getWidth() * area.getHeight() / 4)) << area.toString();
    }
}

TEST (EditorRendering, ShowsTheBackgroundTheLogoTheWordmarkAndTheLine)
{
    EditorFixture fixture;
    showALine (fixture);
    auto& editor = fixture.open();
    const auto window = render (editor);

    // The background's grey bar behind the top controls, its darker panel of the
    // lower area, and nothing brighter than a dark grey where no control is.
    const auto barColour = window.getPixelAt (200, 15);
    EXPECT_LT (barColour.getBrightness(), 0.2f);
    EXPECT_GT (barColour.getBrightness(), 0.08f);
    EXPECT_LT (window.getPixelAt (250, 360).getBrightness(), 0.2f);

    // The maker's wordmark: diagonal greys between 0x5f and 0x74; the product's: 0x80.
    const auto logoInk = ombrelune_test::countNear (window, editor.logoButton->getBounds(), juce::Colour (0xff6a6a6a), 12);
    EXPECT_GT (logoInk, 40);
    EXPECT_GT (ombrelune_test::countNear (window, editor.wordmarkComponent->getBounds(), juce::Colour (0xff808080), 10), 150);

    // A note of the line in orange, and the playhead's grey in the middle of the roll.
    const auto& view = *editor.melodyView;
    const auto geometry = view.geometry();
    const auto noteCentre = view.getPosition() + juce::Point<int> ((int) geometry.beatToX (2.5), (int) (geometry.pitchToY (50) + geometry.rowHeight() / 2.0f));
    const auto orange = window.getPixelAt (noteCentre.x, noteCentre.y);
    EXPECT_GT ((int) orange.getRed() - (int) orange.getBlue(), 150) << orange.toDisplayString (true);

    const auto playheadX = view.getX() + (int) std::lround (geometry.beatToX (5.25));
    const juce::Rectangle<int> aroundPlayhead (playheadX - 2, view.getY() + view.getHeight() / 2 - 4, 5, 9);
    EXPECT_GE (ombrelune_test::countNear (window, aroundPlayhead, juce::Colour (0xff999999), 12), 9);
}

TEST (EditorRendering, ScalesTheBackgroundOnceForEachDensityAndNeverForThePianoRoll)
{
    EditorFixture fixture;
    auto& editor = fixture.open();
    auto& background = *editor.backgroundComponent;

    render (editor);
    EXPECT_EQ (background.getScaleCount(), 1);

    // The piano roll's repaints take the part of the background under it, as copied
    // pixels of the scaled picture.
    for (int i = 0; i < 5; ++i)
        editor.createComponentSnapshot (editor.melodyView->getBounds(), true, 1.0f);

    render (editor);
    EXPECT_EQ (background.getScaleCount(), 1);

    // A display of twice the density gets a picture of twice the pixels, once.
    const auto sharp = render (editor, 2.0f);
    render (editor, 2.0f);
    EXPECT_EQ (background.getScaleCount(), 2);
    EXPECT_EQ (sharp.getWidth(), 2 * 816);
}
} // namespace
