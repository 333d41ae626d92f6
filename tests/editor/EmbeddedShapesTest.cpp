// The embedded SVG shapes and icons: each parses, is drawn in the black that the
// widgets recolour, has its view box, and covers the area its widget is laid out for.
// JUCE fits a drawable by the bounds of its ink, not by its view box, so the ink
// extents decide how large a shape shows in its square.

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace
{
// One row of the table below. A row without ink still has its parsing, view box, containment and
// black checked, but not where its ink lies.
struct Shape
{
    // The resource name as BinaryData spells it, with an underscore where the file name has its
    // dot.
    const char* name;
    float viewWidth, viewHeight;
    std::optional<juce::Rectangle<float>> ink; // left, top, width, height
};

// Takes the right and bottom edges, not a width and height: span (5, 4.5f, 70, 30.5f) is 65 wide
// and 26 high.
juce::Rectangle<float> span (float left, float top, float right, float bottom)
{
    return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom);
}

// Null both when no resource has the name and when its data cannot be parsed, so one null check in
// the test covers either failure.
std::unique_ptr<juce::Drawable> load (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return data != nullptr ? juce::Drawable::createFromImageData (data, (size_t) size) : nullptr;
}

// Built on the first call and shared afterwards. A new shape joins the test by getting a row here,
// with {} for the ink when its extents are not to be checked.
const std::vector<Shape>& shapes()
{
    // clang-format off
    static const std::vector<Shape> all {
        { "pill_outline_svg",            75,  35,  span (5, 4.5f, 70, 30.5f) },
        { "pill_veil_svg",               75,  35,  span (6, 5.5f, 69, 29.5f) },
        { "pill_wide_outline_svg",       82,  35,  span (5, 4.5f, 77, 30.5f) },
        { "pill_wide_veil_svg",          82,  35,  span (6, 5.5f, 76, 29.5f) },
        { "ring_svg",                    35,  35,  span (4.5f, 4.5f, 30.5f, 30.5f) },
        { "disc_svg",                    35,  35,  span (5.5f, 5.5f, 29.5f, 29.5f) },
        { "ring_large_svg",              178, 178, span (21, 21, 157, 157) },
        { "disc_large_svg",              178, 178, span (22, 22, 156, 156) },
        { "dropdown_key_outline_svg",    65,  35,  span (5, 5, 60, 31) },
        { "dropdown_mode_outline_svg",   75,  35,  span (5, 4.5f, 70, 30.5f) },
        { "dropdown_octave_outline_svg", 82,  35,  span (5, 4.5f, 77, 30.5f) },
        { "dropdown_key_veil_svg",       65,  35,  span (6, 5.5f, 59, 29.5f) },
        { "grip_key_svg",                65,  35,  span (29.75f, 27.5f, 35.25f, 32.5f) },
        { "grip_mode_svg",               75,  35,  span (34.75f, 27.5f, 40.25f, 32.5f) },
        { "grip_octave_svg",             82,  35,  span (38.25f, 27.5f, 43.75f, 32.5f) },
        { "icon_power_svg",              35,  35,  span (11, 10.55f, 24, 24) },
        { "icon_edgy_svg",               35,  35,  span (9.5f, 12.2f, 25.6f, 22.8f) },
        { "icon_smooth_svg",             35,  35,  span (9.9f, 14.3f, 25, 19.8f) },
        { "icon_menu_svg",               35,  35,  span (9.5f, 11, 25.5f, 24) },
        { "icon_music_svg",              35,  35,  span (7.5f, 9.9f, 25.6f, 24.1f) },
        { "chevron_left_svg",            23,  35,  span (10, 14.2f, 13.5f, 20.8f) },
        { "chevron_right_svg",           23,  35,  span (9.5f, 14.2f, 13, 20.8f) },
        { "icon_heart_svg",              35,  35,  span (10.2f, 10.9f, 24.8f, 24.1f) },
        { "icon_undo_svg",               35,  35,  {} },
        { "icon_redo_svg",               35,  35,  {} },
        { "icon_like_svg",               35,  35,  {} },
        { "icon_dislike_svg",            35,  35,  {} },
        { "icon_drag_svg",               35,  35,  {} },
        { "logo_tavrenholm_svg",         132, 19,  {} },
        { "wordmark_ombrelune_svg",      287, 29,  {} },
    };
    // clang-format on
    return all;
}
} // namespace

// A failed ASSERT ends the loop and leaves the later shapes unchecked, while a failed EXPECT lets
// it go on to the next shape.
TEST (EmbeddedShapes, ParseInBlackWithTheirViewBoxAndInk)
{
    for (const auto& shape : shapes())
    {
        // Adds the resource name to failures in this pass, which would otherwise look alike for
        // each row.
        SCOPED_TRACE (shape.name);
        const auto drawable = load (shape.name);
        ASSERT_NE (drawable, nullptr);

        // JUCE parses an SVG into a composite, whereas bitmap data would give another kind of
        // drawable. The cast therefore also proves the resource was read as an SVG.
        const auto* composite = dynamic_cast<const juce::DrawableComposite*> (drawable.get());
        ASSERT_NE (composite, nullptr);
        // The content area comes from the view box and starts at the origin, so the row needs to
        // give a size alone.
        EXPECT_EQ (composite->getContentArea(), (juce::Rectangle<float> (shape.viewWidth, shape.viewHeight)));

        const auto ink = drawable->getDrawableBounds();
        // Ink may touch the edge of the view box but not cross it.
        EXPECT_TRUE (juce::Rectangle<float> (shape.viewWidth, shape.viewHeight).contains (ink));

        if (shape.ink.has_value())
        {
            // The extents are known to a tenth of a unit.
            constexpr float tolerance = 0.1f;
            // Edges are compared rather than sizes, so a shape of the right size that has shifted
            // fails too. For grip_key_svg the left edge may lie between 29.65 and 29.85.
            EXPECT_NEAR (ink.getX(), shape.ink->getX(), tolerance);
            EXPECT_NEAR (ink.getY(), shape.ink->getY(), tolerance);
            EXPECT_NEAR (ink.getRight(), shape.ink->getRight(), tolerance);
            EXPECT_NEAR (ink.getBottom(), shape.ink->getBottom(), tolerance);
        }

        // The widgets recolour by replacing black: every shape must have some.
        EXPECT_TRUE (drawable->createCopy()->replaceColour (juce::Colours::black, juce::Colours::white));
    }
}

// Flipping within a view box 35 high maps y to 35 - y and leaves x alone.
TEST (EmbeddedShapes, DislikeIsTheLikeHandUpsideDown)
{
    // The bounds are returned by value, so they outlast the temporary drawable.
    const auto like = load ("icon_like_svg")->getDrawableBounds();
    const auto dislike = load ("icon_dislike_svg")->getDrawableBounds();

    EXPECT_NEAR (dislike.getX(), like.getX(), 0.01f);
    EXPECT_NEAR (dislike.getWidth(), like.getWidth(), 0.01f);
    // The flip swaps top and bottom: a like hand from 11 to 23 would give a dislike hand from 12
    // to 24, its top being 35 - 23.
    EXPECT_NEAR (dislike.getY(), 35.0f - like.getBottom(), 0.01f);
    EXPECT_NEAR (dislike.getHeight(), like.getHeight(), 0.01f);
}
